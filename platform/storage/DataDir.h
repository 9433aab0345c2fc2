#pragma once
// Where the game keeps the player's data when nothing else is asked for.
#include <filesystem>

namespace mf {

// $XDG_DATA_HOME/mergefront when XDG_DATA_HOME is set and absolute (a relative one is ignored,
// as the XDG rules say), else $HOME/.local/share/mergefront, else ./mergefront-data.
// Only computes the path; nothing is created.
std::filesystem::path DefaultDataDir();

}  // namespace mf
