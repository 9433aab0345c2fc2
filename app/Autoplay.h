#pragma once
// The autoplay: a simple player that plays N levels headless through the game's real inputs
// and prints one JSON line per level.
#include <iosfwd>

namespace mf {
class FrameRunner;
}

namespace app {

// A level that has not reached its result after this much game time is an error.
constexpr double kAutoplayLevelCapSeconds = 30 * 60;

// Plays pLevels levels: 0 when all ended, 1 with the reason on pErr otherwise. A run asked to
// quit (a signal, or the game) stops where it is, reports no failure, and returns the quit's
// code.
int RunAutoplay(mf::FrameRunner& pBackend, int pLevels, std::ostream& pOut, std::ostream& pErr);

}  // namespace app
