#pragma once
// The observable state of a running game as one JSON object on one line (the driver's "dump").
// Keys only ever grow; a landed key keeps its name and meaning.
#include <string>

namespace app {

std::string DumpState();

}  // namespace app
