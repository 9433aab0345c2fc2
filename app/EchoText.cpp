#include "app/EchoText.h"

#include <cstdint>
#include <cstdio>

namespace app {

namespace {

// The length of the well-formed UTF-8 sequence at the start of pText (overlong forms,
// surrogates and code points above U+10FFFF are not well-formed), or 0; its code point goes
// to pCode.
size_t Utf8Sequence(std::string_view pText, uint32_t& pCode) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(pText[i]); };
  const unsigned char lead = byte(0);
  size_t length;
  uint32_t min;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, min = 0x80, pCode = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, min = 0x800, pCode = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, min = 0x10000, pCode = lead & 0x07;
  } else {
    return 0;
  }
  if (pText.size() < length) return 0;
  for (size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    pCode = (pCode << 6) | (byte(i) & 0x3F);
  }
  if (pCode < min || pCode > 0x10FFFF || (pCode >= 0xD800 && pCode <= 0xDFFF)) return 0;
  return length;
}

// Code points that are valid text but act on the terminal or on how a line reads.
bool IsInvisibleControl(uint32_t pCode) {
  return (pCode >= 0x80 && pCode <= 0x9F) || pCode == 0x2028 || pCode == 0x2029 ||
         (pCode >= 0x202A && pCode <= 0x202E) || (pCode >= 0x2066 && pCode <= 0x2069);
}

std::string Hex(const char* pFormat, unsigned pValue) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, pFormat, pValue);
  return buffer;
}

}  // namespace

std::string EchoText(std::string_view pText) {
  std::string out;
  size_t shown = 0;  // characters of output, an escape or a UTF-8 character counting as its width
  size_t i = 0;
  while (i < pText.size()) {
    const unsigned char c = static_cast<unsigned char>(pText[i]);
    std::string piece;
    size_t width;
    size_t used = 1;
    if (c == '\\' || c == '"') {
      piece = std::string("\\") + static_cast<char>(c);
    } else if (c == '\n') {
      piece = "\\n";
    } else if (c == '\r') {
      piece = "\\r";
    } else if (c == '\t') {
      piece = "\\t";
    } else if (c >= 0x20 && c < 0x7F) {
      piece = std::string(1, static_cast<char>(c));
    } else if (c < 0x80) {
      piece = Hex("\\x%02X", c);
    } else {
      uint32_t code = 0;
      used = Utf8Sequence(pText.substr(i), code);
      if (used == 0) {
        used = 1;
        piece = Hex("\\x%02X", c);
      } else if (IsInvisibleControl(code)) {
        piece = Hex("\\u%04X", code);
      } else {
        piece = std::string(pText.substr(i, used));
      }
    }
    // A UTF-8 character shows as one.
    width = piece.size() > 1 && static_cast<unsigned char>(piece[0]) >= 0x80 ? 1 : piece.size();
    if (shown + width > kMaxEchoChars) {
      out += "...";
      return out;
    }
    out += piece;
    shown += width;
    i += used;
  }
  return out;
}

}  // namespace app
