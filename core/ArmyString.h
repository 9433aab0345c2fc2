#pragma once
// The army string: a board's units as text, "slot_type_level" entries in ascending slot order
// joined by ";" ("10_1_3;11_1_3;12_0_1"); an empty board is "".
#include <optional>
#include <string>
#include <vector>

#include "core/BlockType.h"

struct ArmyEntry {
  int slot = 0;
  BlockType type = BlockType::Monster;
  int level = 1;
  bool operator==(const ArmyEntry&) const = default;
};

struct ArmyString {
  static constexpr int kSlotCount = 15;
  // Every entry must have three decimal numbers, a slot 0..14 used once, a type 0 or 1 and a
  // level 1..pMaxLevel; nullopt (and the reason in pError) otherwise.
  static std::optional<std::vector<ArmyEntry>> Parse(const std::string& pText, int pMaxLevel,
                                                     std::string* pError = nullptr);
  static std::string Format(const std::vector<ArmyEntry>& pEntries);
};
