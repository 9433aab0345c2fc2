#pragma once
// Text from outside (an address, a stored preference, a remote parameter's value) as it may go
// into one log line: such text can hold line breaks, terminal control sequences or megabytes,
// and a log line must stay one readable line whatever it holds.
#include <cstddef>
#include <string>
#include <string_view>

namespace mf {

// How much of a text a log line shows; the rest is cut and marked with "...".
inline constexpr size_t kMaxLogTextBytes = 200;

// Printable ASCII stays (with '"' and '\' escaped), every other byte becomes \xNN, and a text
// longer than kMaxLogTextBytes is cut there, followed by "...". Text that needs none of this
// comes back as it was.
std::string LogSafeText(std::string_view pText);
// The same between double quotes.
std::string QuoteForLog(std::string_view pText);

}  // namespace mf
