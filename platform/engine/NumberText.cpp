#include "platform/engine/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "platform/engine/CharConv.h"

namespace mf {

namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// The text without its surrounding white space and without a leading '+' (from_chars takes
// only '-'); false when nothing that could be a number is left.
bool Trim(std::string_view& pText) {
  while (!pText.empty() && IsSpace(pText.front())) pText.remove_prefix(1);
  while (!pText.empty() && IsSpace(pText.back())) pText.remove_suffix(1);
  if (!pText.empty() && pText.front() == '+') {
    pText.remove_prefix(1);
    // "+-5" is not a number.
    if (!pText.empty() && pText.front() == '-') return false;
  }
  return !pText.empty();
}

}  // namespace

std::optional<int64_t> ParseInt64(std::string_view pText) {
  if (!Trim(pText)) return std::nullopt;
  int64_t value = 0;
  auto [end, ec] = std::from_chars(pText.data(), pText.data() + pText.size(), value);
  if (ec != std::errc() || end != pText.data() + pText.size()) return std::nullopt;
  return value;
}

std::optional<int32_t> ParseInt32(std::string_view pText) {
  std::optional<int64_t> wide = ParseInt64(pText);
  if (!wide || *wide < std::numeric_limits<int32_t>::min() ||
      *wide > std::numeric_limits<int32_t>::max())
    return std::nullopt;
  return static_cast<int32_t>(*wide);
}

std::optional<double> ParseDouble(std::string_view pText) {
  if (!Trim(pText)) return std::nullopt;
  // from_chars would take "inf" and "nan": no tuning value is either.
  for (char c : pText)
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == 'e' || c == 'E' || c == '+'))
      return std::nullopt;
  double value = 0;
  auto [end, ec] =
      FromChars(pText.data(), pText.data() + pText.size(), value, std::chars_format::general);
  if (ec != std::errc() || end != pText.data() + pText.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::optional<float> ParseFloat(std::string_view pText) {
  std::optional<double> wide = ParseDouble(pText);
  if (!wide) return std::nullopt;
  const float narrow = static_cast<float>(*wide);
  if (!std::isfinite(narrow)) return std::nullopt;
  return narrow;
}

}  // namespace mf
