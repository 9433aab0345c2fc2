/*
 * Formats the float itself rather than its double widening, so no binary noise enters the text,
 * and can parse that text back into a double.
 */
#include "platform/engine/FloatText.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace mf {

std::string FloatToShortestText(float pValue) {
  char buffer[64];
  auto written = std::to_chars(buffer, buffer + sizeof buffer, pValue);
  if (written.ec != std::errc()) return std::to_string(pValue);
  return std::string(buffer, written.ptr);
}

double FloatAsShortestDouble(float pValue) {
  if (!std::isfinite(pValue)) return static_cast<double>(pValue);
  char buffer[64];
  auto written = std::to_chars(buffer, buffer + sizeof buffer, pValue);
  if (written.ec == std::errc()) {
    double decimal = 0.0;
    auto read = std::from_chars(buffer, written.ptr, decimal);
    // 0.02f passes through "0.02" to the double 0.02, accepted only if it narrows back to the same
    // float.
    if (read.ec == std::errc() && static_cast<float>(decimal) == pValue) return decimal;
  }
  return static_cast<double>(pValue);
}

}  // namespace mf
