// Army strings come from the configuration's level layouts and from the player's save, so both
// can hold anything. Each input is read under several highest levels; what must hold:
//  - a refusal always says why;
//  - an accepted board is a legal one: at most 15 entries, slots 0..14 once each, type 0 or 1,
//    levels 1..the highest level, one entry per ";"-separated piece, "" for an empty board;
//  - raising the highest level never refuses a board a lower one accepted, nor reads it
//    differently;
//  - writing an accepted board and reading it back gives the same units in slot order, and
//    writing that again gives the same text.
// The boards' lenient reader, under the same highest levels and 0:
//  - every non-empty piece becomes exactly one entry or one skip, in text order, and every
//    skip names its piece;
//  - an entry has type 0 or 1 and a level 1..the highest level; its slot is anything;
//  - a text the strict parser accepts reads as the same entries with nothing skipped;
//  - raising the highest level only turns level skips into entries;
//  - the entries that a board would keep (slots 0..14, first of each), written and read
//    again, come back the same.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/ArmyString.h"
#include "fuzz/FuzzSupport.h"

namespace {

// 10 is the shipped configuration's; 1 and INT_MAX are the extremes a configuration may set.
constexpr int kMaxLevels[] = {1, 10, INT_MAX};

std::vector<ArmyEntry> BySlot(std::vector<ArmyEntry> pEntries) {
  std::sort(pEntries.begin(), pEntries.end(),
            [](const ArmyEntry& a, const ArmyEntry& b) { return a.slot < b.slot; });
  return pEntries;
}

void CheckBoard(const std::string& pText, int pMaxLevel, const std::vector<ArmyEntry>& pBoard) {
  const std::string what = "max level " + std::to_string(pMaxLevel) + ", text \"" + pText + "\"";
  MF_FUZZ_CHECK(pBoard.size() <= static_cast<size_t>(ArmyString::kSlotCount), what);
  size_t pieces = pText.empty() ? 0 : std::count(pText.begin(), pText.end(), ';') + 1;
  MF_FUZZ_CHECK(pBoard.size() == pieces, what);
  bool used[ArmyString::kSlotCount] = {};
  for (const ArmyEntry& e : pBoard) {
    MF_FUZZ_CHECK(e.slot >= 0 && e.slot < ArmyString::kSlotCount, what);
    MF_FUZZ_CHECK(!used[e.slot], what);
    used[e.slot] = true;
    MF_FUZZ_CHECK(e.type == BlockType::Monster || e.type == BlockType::Human, what);
    MF_FUZZ_CHECK(e.level >= 1 && e.level <= pMaxLevel, what);
  }

  const std::string written = ArmyString::Format(pBoard);
  std::string error;
  auto again = ArmyString::Parse(written, pMaxLevel, &error);
  MF_FUZZ_CHECK(again.has_value(),
                what + ": its own text \"" + written + "\" is refused: " + error);
  MF_FUZZ_CHECK(*again == BySlot(pBoard), what + ": read back from \"" + written + "\"");
  MF_FUZZ_CHECK(ArmyString::Format(*again) == written, what);
}

std::vector<std::string> Pieces(const std::string& pText) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    size_t end = pText.find(';', start);
    std::string piece = pText.substr(start, end == std::string::npos ? end : end - start);
    if (!piece.empty()) out.push_back(std::move(piece));
    if (end == std::string::npos) return out;
    start = end + 1;
  }
}

ArmyReadResult CheckLenient(const std::string& pText, int pMaxLevel) {
  const std::string what =
      "lenient, max level " + std::to_string(pMaxLevel) + ", text \"" + pText + "\"";
  ArmyReadResult read = ArmyString::ReadEntries(pText, pMaxLevel);
  const std::vector<std::string> pieces = Pieces(pText);
  MF_FUZZ_CHECK(read.entries.size() + read.skipped.size() == pieces.size(), what);
  // Walk the pieces in order: each is the next skip (same text) or the next entry.
  size_t entry = 0, skip = 0;
  for (const std::string& piece : pieces) {
    if (skip < read.skipped.size() && read.skipped[skip].piece == piece) {
      MF_FUZZ_CHECK(read.skipped[skip].message.find(piece) != std::string::npos, what);
      ++skip;
      continue;
    }
    MF_FUZZ_CHECK(entry < read.entries.size(), what + ": piece \"" + piece + "\" is lost");
    const ArmyEntry& e = read.entries[entry++];
    MF_FUZZ_CHECK(e.type == BlockType::Monster || e.type == BlockType::Human, what);
    MF_FUZZ_CHECK(e.level >= 1 && e.level <= pMaxLevel, what);
    // Read alone, the piece gives the same entry: nothing outside it changed how it reads.
    const ArmyReadResult again = ArmyString::ReadEntries(piece, pMaxLevel);
    MF_FUZZ_CHECK(again.entries.size() == 1 && again.entries[0] == e,
                  what + ": piece \"" + piece + "\" reads differently alone");
  }
  MF_FUZZ_CHECK(entry == read.entries.size() && skip == read.skipped.size(), what);

  // What a board keeps: slots in range, the first entry of each slot.
  std::vector<ArmyEntry> kept;
  bool used[ArmyString::kSlotCount] = {};
  for (const ArmyEntry& e : read.entries) {
    if (e.slot < 0 || e.slot >= ArmyString::kSlotCount || used[e.slot]) continue;
    used[e.slot] = true;
    kept.push_back(e);
  }
  const std::string written = ArmyString::Format(kept);
  const ArmyReadResult back = ArmyString::ReadEntries(written, pMaxLevel);
  MF_FUZZ_CHECK(back.skipped.empty() && back.entries == BySlot(kept),
                what + ": the kept board \"" + written + "\" reads back differently");
  return read;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t pSize) {
  const std::string text(reinterpret_cast<const char*>(pData), pSize);
  const std::vector<ArmyEntry>* accepted = nullptr;
  std::vector<ArmyEntry> first;
  // Level 0 leaves the lenient reader no legal level at all.
  ArmyReadResult lower = CheckLenient(text, 0);
  MF_FUZZ_CHECK(lower.entries.empty(), "lenient, max level 0 kept an entry: \"" + text + "\"");
  for (int maxLevel : kMaxLevels) {
    ArmyReadResult lenient = CheckLenient(text, maxLevel);
    // A higher level keeps every entry a lower one kept; what it adds were level skips.
    MF_FUZZ_CHECK(lenient.entries.size() >= lower.entries.size(), "lenient, \"" + text + "\"");
    for (const ArmySkippedEntry& skip : lower.skipped)
      if (skip.reason != ArmySkipReason::BadLevel)
        MF_FUZZ_CHECK(std::find(lenient.skipped.begin(), lenient.skipped.end(), skip) !=
                          lenient.skipped.end(),
                      "lenient, a higher level forgot the skip of \"" + skip.piece + "\"");

    std::string error;
    auto board = ArmyString::Parse(text, maxLevel, &error);
    if (!board) {
      MF_FUZZ_CHECK(!error.empty(), "a refusal without a reason, text \"" + text + "\"");
      MF_FUZZ_CHECK(accepted == nullptr, "max level " + std::to_string(maxLevel) +
                                             " refuses what a lower one accepted: " + error);
      lower = std::move(lenient);
      continue;
    }
    CheckBoard(text, maxLevel, *board);
    MF_FUZZ_CHECK(
        lenient.skipped.empty() && lenient.entries == *board,
        "lenient and strict disagree on \"" + text + "\", max level " + std::to_string(maxLevel));
    if (accepted != nullptr) {
      MF_FUZZ_CHECK(*board == *accepted, "a higher max level reads \"" + text + "\" differently");
    } else {
      first = std::move(*board);
      accepted = &first;
    }
    lower = std::move(lenient);
  }
  // A highest level below 1 leaves no legal unit: only the empty board passes.
  auto none = ArmyString::Parse(text, 0);
  MF_FUZZ_CHECK(none.has_value() == text.empty(), "max level 0, text \"" + text + "\"");
  return 0;
}
