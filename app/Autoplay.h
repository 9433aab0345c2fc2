#pragma once
// The autoplay: a player model (app/Autoplayer) that plays N levels headless through the game's
// real inputs and prints one JSON line per level.
#include <iosfwd>

#include "app/Autoplayer.h"

namespace mf {
class FrameRunner;
}

namespace app {

// Plays pLevels levels: 0 when all ended, 1 with the reason on pErr otherwise. A run asked to
// quit (a signal, or the game) stops where it is, reports no failure, and returns the quit's
// code.
int RunAutoplay(mf::FrameRunner& pBackend, int pLevels, const PlayerSettings& pSettings,
                std::ostream& pOut, std::ostream& pErr);

}  // namespace app
