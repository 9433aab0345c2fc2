#pragma once
// Numbers read from text the way the usual number readers do: white space (ASCII) around the
// number is allowed, then an optional '+' or '-', then the number and nothing else. Used
// wherever a number arrives as text from outside the program's own writers (remote
// parameters, cached preference texts), so that every such reader agrees on what a number is.
// No locale is consulted: "1,5" is not a number anywhere.
#include <cstdint>
#include <optional>
#include <string_view>

namespace mf {

// A whole number that fits 64 bits ("30", " -7 ", "+12"); not "1.0", "1e3", "0x10" or "".
std::optional<int64_t> ParseInt64(std::string_view pText);
// The same, within 32 bits.
std::optional<int32_t> ParseInt32(std::string_view pText);
// A finite decimal number ("2.5", "-1e-3", "7"); not "inf", "nan", hexadecimal or "".
std::optional<double> ParseDouble(std::string_view pText);
// The same as a float: finite after rounding to single precision.
std::optional<float> ParseFloat(std::string_view pText);

}  // namespace mf
