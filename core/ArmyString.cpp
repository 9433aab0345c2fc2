#include "core/ArmyString.h"

#include <algorithm>
#include <charconv>
#include <sstream>

namespace {
// Plain decimal digits only: no sign ("-0" is not a slot), no spaces; a value past 32 bits is
// refused by from_chars.
bool ParseInt(const std::string& s, int& out) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}
std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : s) {
    if (c == sep) {
      out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  out.push_back(cur);
  return out;
}
}  // namespace

std::optional<std::vector<ArmyEntry>> ArmyString::Parse(const std::string& pText, int pMaxLevel,
                                                        std::string* pError) {
  auto fail = [&](const std::string& why) -> std::optional<std::vector<ArmyEntry>> {
    if (pError) *pError = why;
    return std::nullopt;
  };
  std::vector<ArmyEntry> out;
  if (pText.empty()) return out;
  bool used[kSlotCount] = {};
  for (const std::string& piece : Split(pText, ';')) {
    auto parts = Split(piece, '_');
    int slot, type, level;
    if (parts.size() != 3 || !ParseInt(parts[0], slot) || !ParseInt(parts[1], type) ||
        !ParseInt(parts[2], level))
      return fail("entry \"" + piece + "\" is not slot_type_level");
    if (slot < 0 || slot >= kSlotCount) return fail("entry \"" + piece + "\": slot out of 0..14");
    if (used[slot]) return fail("entry \"" + piece + "\": slot used twice");
    if (type != 0 && type != 1) return fail("entry \"" + piece + "\": type is not 0 or 1");
    if (level < 1 || level > pMaxLevel)
      return fail("entry \"" + piece + "\": level out of 1.." + std::to_string(pMaxLevel));
    used[slot] = true;
    out.push_back({slot, static_cast<BlockType>(type), level});
  }
  return out;
}

std::string ArmyString::Format(const std::vector<ArmyEntry>& pEntries) {
  std::vector<ArmyEntry> sorted = pEntries;
  std::sort(sorted.begin(), sorted.end(),
            [](const ArmyEntry& a, const ArmyEntry& b) { return a.slot < b.slot; });
  std::string out;
  for (size_t i = 0; i < sorted.size(); ++i) {
    if (i) out += ';';
    out += std::to_string(sorted[i].slot) + "_" + std::to_string(static_cast<int>(sorted[i].type)) +
           "_" + std::to_string(sorted[i].level);
  }
  return out;
}
