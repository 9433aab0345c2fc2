// Army strings come from the configuration's level layouts and from the player's save, so both
// can hold anything. Each input is read under several highest levels; what must hold:
//  - a refusal always says why;
//  - an accepted board is a legal one: at most 15 entries, slots 0..14 once each, type 0 or 1,
//    levels 1..the highest level, one entry per ";"-separated piece, "" for an empty board;
//  - raising the highest level never refuses a board a lower one accepted, nor reads it
//    differently;
//  - writing an accepted board and reading it back gives the same units in slot order, and
//    writing that again gives the same text.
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t pSize) {
  const std::string text(reinterpret_cast<const char*>(pData), pSize);
  const std::vector<ArmyEntry>* accepted = nullptr;
  std::vector<ArmyEntry> first;
  for (int maxLevel : kMaxLevels) {
    std::string error;
    auto board = ArmyString::Parse(text, maxLevel, &error);
    if (!board) {
      MF_FUZZ_CHECK(!error.empty(), "a refusal without a reason, text \"" + text + "\"");
      MF_FUZZ_CHECK(accepted == nullptr, "max level " + std::to_string(maxLevel) +
                                             " refuses what a lower one accepted: " + error);
      continue;
    }
    CheckBoard(text, maxLevel, *board);
    if (accepted != nullptr) {
      MF_FUZZ_CHECK(*board == *accepted, "a higher max level reads \"" + text + "\" differently");
    } else {
      first = std::move(*board);
      accepted = &first;
    }
  }
  // A highest level below 1 leaves no legal unit: only the empty board passes.
  auto none = ArmyString::Parse(text, 0);
  MF_FUZZ_CHECK(none.has_value() == text.empty(), "max level 0, text \"" + text + "\"");
  return 0;
}
