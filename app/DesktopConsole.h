#pragma once
// The head of the debug console's window on the desktop: the run's state in a few lines, drawn
// with ImGui each frame while the console is shown, above the options the backend lists.
namespace app {

void DrawDesktopConsole();

}  // namespace app
