#pragma once
// The game's executable under test, for the binaries that are given its path
// (MF_MERGEFRONT_PATH).
#include <string>

namespace mf::test {

inline const std::string kGame = MF_MERGEFRONT_PATH;

}  // namespace mf::test
