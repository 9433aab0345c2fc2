#pragma once
// The whole program behind main(): parse the command line, open the player's data, set up the
// engine and the content, then run desktop, headless or the script driver.
namespace app {

int Main(int argc, const char* const* argv);

}  // namespace app
