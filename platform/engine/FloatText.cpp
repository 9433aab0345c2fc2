#include "platform/engine/FloatText.h"

#include <cmath>
#include <system_error>

#include "platform/engine/CharConv.h"

namespace mf {

std::string FloatToShortestText(float pValue) {
  char buffer[64];
  auto written = ToChars(buffer, buffer + sizeof buffer, pValue);
  if (written.ec != std::errc()) return std::to_string(pValue);
  return std::string(buffer, written.ptr);
}

double FloatAsShortestDouble(float pValue) {
  if (!std::isfinite(pValue)) return static_cast<double>(pValue);
  char buffer[64];
  auto written = ToChars(buffer, buffer + sizeof buffer, pValue);
  if (written.ec == std::errc()) {
    double decimal = 0.0;
    auto read = FromChars(buffer, written.ptr, decimal);
    if (read.ec == std::errc() && static_cast<float>(decimal) == pValue) return decimal;
  }
  return static_cast<double>(pValue);
}

}  // namespace mf
