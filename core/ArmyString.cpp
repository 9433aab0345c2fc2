/*
 * Converts a board's units between text and entries. Both readers cut the text with Split, first
 * into pieces and then into fields, but treat errors differently: Parse gives up at the first bad
 * piece and returns no entries, while ReadEntries keeps the good pieces and records a reason for
 * each one it rejects. Format goes the other way and writes entries in slot order. No state is
 * held between calls.
 */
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
  // Leading zeros pass, so "007" reads as 7.
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}
// The lenient reader's numbers: an optional "-" (so a negative slot reads as a number, which
// the board then finds out of range) and at least one digit, within 32 bits.
bool ParseSignedInt(const std::string& s, int& out) {
  // Index of the first digit, which is also the length of a text without digits: "" (0) and "-"
  // (1) are both refused below.
  const size_t digits = (!s.empty() && s[0] == '-') ? 1 : 0;
  if (s.size() == digits) return false;
  for (size_t i = digits; i < s.size(); ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}
// Gives one piece more than there are separators, empty ones included: "a;;b" yields three pieces,
// "a;" two, and "" a single empty one.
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
  // Has to come before the split, which would turn "" into one empty piece and fail it. A trailing
  // ";" does fail for that reason.
  if (pText.empty()) return out;
  bool used[kSlotCount] = {};
  for (const std::string& piece : Split(pText, ';')) {
    auto parts = Split(piece, '_');
    // Left unset on purpose of the test below: they are read only once all three fields have
    // parsed.
    int slot, type, level;
    if (parts.size() != 3 || !ParseInt(parts[0], slot) || !ParseInt(parts[1], type) ||
        !ParseInt(parts[2], level))
      return fail("entry \"" + piece + "\" is not slot_type_level");
    // This range check must stay ahead of the used[slot] lookup, which it keeps inside the array.
    if (slot < 0 || slot >= kSlotCount) return fail("entry \"" + piece + "\": slot out of 0..14");
    if (used[slot]) return fail("entry \"" + piece + "\": slot used twice");
    if (type != 0 && type != 1) return fail("entry \"" + piece + "\": type is not 0 or 1");
    if (level < 1 || level > pMaxLevel)
      return fail("entry \"" + piece + "\": level out of 1.." + std::to_string(pMaxLevel));
    used[slot] = true;
    // Entries keep the order of the text; ascending slots are not demanded, so "3_0_1;1_0_1" is
    // accepted.
    out.push_back({slot, static_cast<BlockType>(type), level});
  }
  return out;
}

const char* ToString(ArmySkipReason pReason) {
  switch (pReason) {
    case ArmySkipReason::TooFewFields: return "TooFewFields";
    case ArmySkipReason::NotANumber: return "NotANumber";
    case ArmySkipReason::BadType: return "BadType";
    case ArmySkipReason::BadLevel: return "BadLevel";
  }
  // Reached only by a value that is none of the enumerators.
  return "TooFewFields";
}

ArmyReadResult ArmyString::ReadEntries(const std::string& pText, int pMaxLevel) {
  ArmyReadResult out;
  auto skip = [&](const std::string& piece, ArmySkipReason reason, const std::string& why) {
    out.skipped.push_back({piece, reason, "entry \"" + piece + "\": " + why});
  };
  // Indexed by field position, in step with values and bad.
  static constexpr const char* kFieldNames[] = {"slot", "type", "level"};
  for (const std::string& piece : Split(pText, ';')) {
    if (piece.empty()) continue;
    const std::vector<std::string> parts = Split(piece, '_');
    if (parts.size() < 3) {
      skip(piece, ArmySkipReason::TooFewFields, "fewer than three fields (slot_type_level)");
      continue;
    }
    int values[3] = {};
    int bad = -1;
    // Stops at the first unreadable field, so a piece gets one reason: "x_y_1" is reported for its
    // slot only.
    for (int i = 0; i < 3 && bad < 0; ++i)
      if (!ParseSignedInt(parts[i], values[i])) bad = i;
    if (bad >= 0) {
      skip(
          piece, ArmySkipReason::NotANumber,
          std::string(kFieldNames[bad]) + " \"" + parts[bad] + "\" is not a 32-bit decimal number");
      continue;
    }
    // Type is tested before level, so "3_5_0" is recorded as BadType although its level is wrong
    // too.
    if (values[1] != 0 && values[1] != 1) {
      skip(piece, ArmySkipReason::BadType, "type " + std::to_string(values[1]) + " is not 0 or 1");
      continue;
    }
    if (values[2] < 1 || values[2] > pMaxLevel) {
      skip(piece, ArmySkipReason::BadLevel,
           "level " + std::to_string(values[2]) + " is out of 1.." + std::to_string(pMaxLevel));
      continue;
    }
    out.entries.push_back({values[0], static_cast<BlockType>(values[1]), values[2]});
  }
  return out;
}

std::string ArmyString::Format(const std::vector<ArmyEntry>& pEntries) {
  // Sorting a copy leaves the caller's list as it was. Entries sharing a slot may come out in
  // either order, as std::sort is not stable.
  std::vector<ArmyEntry> sorted = pEntries;
  std::sort(sorted.begin(), sorted.end(),
            [](const ArmyEntry& a, const ArmyEntry& b) { return a.slot < b.slot; });
  std::string out;
  for (size_t i = 0; i < sorted.size(); ++i) {
    // Written before every entry but the first, so there is no trailing ";" for Parse to refuse,
    // and an empty list gives "".
    if (i) out += ';';
    out += std::to_string(sorted[i].slot) + "_" + std::to_string(static_cast<int>(sorted[i].type)) +
           "_" + std::to_string(sorted[i].level);
  }
  return out;
}
