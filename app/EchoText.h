#pragma once
// Text from a script or the command line, made safe to quote in a message. Such text can hold
// anything: terminal control sequences, bytes that are not UTF-8, a token megabytes long. A
// message that echoes it must not drive the terminal, break a log line in two or flood it.
#include <cstddef>
#include <string>
#include <string_view>

namespace app {

// How much of a token a message shows; the rest is cut and marked with "...".
inline constexpr size_t kMaxEchoChars = 60;

// pText with printable ASCII and well-formed UTF-8 kept; `\` and `"` escaped so the result can
// sit between quotes; newline, carriage return and tab as \n, \r, \t; other control bytes and
// bytes that are not UTF-8 as \xNN; C1 controls and the invisible Unicode controls that reorder
// or break lines (U+2028, U+2029, U+202A..U+202E, U+2066..U+2069) as \uXXXX. At most
// kMaxEchoChars characters of output are kept (an escape is never split), then "...".
std::string EchoText(std::string_view pText);

}  // namespace app
