#include "platform/engine/LogText.h"

#include <cstdio>

namespace mf {

std::string LogSafeText(std::string_view pText) {
  std::string out;
  for (size_t i = 0; i < pText.size() && i < kMaxLogTextBytes; ++i) {
    const unsigned char c = static_cast<unsigned char>(pText[i]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7f) {
      out += static_cast<char>(c);
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    }
  }
  if (pText.size() > kMaxLogTextBytes) out += "...";
  return out;
}

std::string QuoteForLog(std::string_view pText) { return "\"" + LogSafeText(pText) + "\""; }

}  // namespace mf
