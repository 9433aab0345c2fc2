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

// Why the lenient reader left a piece of an army string out.
enum class ArmySkipReason {
  TooFewFields,  // fewer than three "_"-separated fields
  NotANumber,    // one of the three fields is not a 32-bit decimal number
  BadType,       // the type is neither 0 (monster) nor 1 (human)
  BadLevel,      // the level is outside 1..the highest level
};

const char* ToString(ArmySkipReason pReason);

struct ArmySkippedEntry {
  std::string piece;  // the ";"-separated piece as it stood in the text
  ArmySkipReason reason = ArmySkipReason::TooFewFields;
  std::string message;  // one line for the log: the piece, the field and what is wrong
  bool operator==(const ArmySkippedEntry&) const = default;
};

struct ArmyReadResult {
  std::vector<ArmyEntry> entries;  // the good entries, in text order
  std::vector<ArmySkippedEntry> skipped;
};

struct ArmyString {
  static constexpr int kSlotCount = 15;
  // Strict, for the authored level layouts (a broken layout stops the game): every entry must
  // have three decimal numbers, a slot 0..14 used once, a type 0 or 1 and a level
  // 1..pMaxLevel; nullopt (and the reason in pError) otherwise.
  static std::optional<std::vector<ArmyEntry>> Parse(const std::string& pText, int pMaxLevel,
                                                     std::string* pError = nullptr);
  // Lenient, for the boards (the player's saved army must never stop the game): split on ";",
  // empty pieces skipped silently; each piece split on "_", fields after the third ignored.
  // A piece is skipped, with its reason, when it has fewer than three fields, a field that is
  // not a decimal number (an optional "-" and digits, within 32 bits; no "+", no spaces), a
  // type other than 0 or 1, or a level outside 1..pMaxLevel. The slot is not checked here:
  // "-1_0_1", "15_0_1" and a slot given twice reach the board, whose CreateBlock skips them.
  static ArmyReadResult ReadEntries(const std::string& pText, int pMaxLevel);
  static std::string Format(const std::vector<ArmyEntry>& pEntries);
};
