#pragma once
// The observable state of a running game as one JSON object on one line (the driver's "dump").
// Keys only ever grow; a landed key keeps its name and meaning.
#include <string>

namespace app {

std::string DumpState();

// The current level's phase as the dump's battle.phase names it ("preparation", "fighting",
// ...); empty while no level runs.
std::string CurrentPhaseName();

}  // namespace app
