#pragma once
// A fault the engine cannot go on from (no engine where one is needed, a module used on an
// engine it was never installed on). Every build stops the same way: one line on standard
// error saying what was asked for and why it cannot be had, then abort. An assert alone would
// leave a release build running on into undefined behaviour.
#include <string_view>

namespace mf {

// Writes "[fatal] " + pWhy on standard error, whatever the log's echo settings, and aborts.
[[noreturn]] void FatalError(std::string_view pWhy);

}  // namespace mf
