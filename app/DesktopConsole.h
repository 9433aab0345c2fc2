#pragma once
// The debug console's contents on the desktop (drawn with ImGui each frame while shown).
namespace app {

void DrawDesktopConsole();

}  // namespace app
