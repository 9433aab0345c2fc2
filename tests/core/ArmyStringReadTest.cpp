// The boards' lenient reader of army strings: good entries in text order, every bad piece
// reported with its reason, and the slot left for the board to judge.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ArmyString.h"

namespace {

using Entries = std::vector<ArmyEntry>;
using R = ArmySkipReason;
constexpr BlockType M = BlockType::Monster;
constexpr BlockType H = BlockType::Human;

struct Skip {
  std::string piece;
  ArmySkipReason reason;
};

struct Case {
  std::string text;
  Entries entries;
  std::vector<Skip> skipped;
};

TEST(ArmyStringReadTest, ReadsGoodEntriesInTextOrderAndReportsEachBadPiece) {
  const std::vector<Case> cases = {
      {"", {}, {}},
      {"12_0_1", {{12, M, 1}}, {}},
      // Empty pieces are no entries and nothing to report.
      {"12_0_1;;", {{12, M, 1}}, {}},
      {";12_0_1", {{12, M, 1}}, {}},
      {";;;", {}, {}},
      // Text order, not slot order; the board keeps the first of two entries for one slot.
      {"11_1_3;10_1_3", {{11, H, 3}, {10, H, 3}}, {}},
      {"3_0_2;3_1_5", {{3, M, 2}, {3, H, 5}}, {}},
      // Fields after the third are ignored, whatever they hold.
      {"4_1_2_x_9", {{4, H, 2}}, {}},
      {"4_1_2_", {{4, H, 2}}, {}},
      // The slot's range is the board's business.
      {"15_0_1", {{15, M, 1}}, {}},
      {"-1_0_1", {{-1, M, 1}}, {}},
      {"2147483647_0_1", {{2147483647, M, 1}}, {}},
      {"01_0_02", {{1, M, 2}}, {}},
      // Fewer than three fields.
      {"1_0", {}, {{"1_0", R::TooFewFields}}},
      {"7", {}, {{"7", R::TooFewFields}}},
      {"_", {}, {{"_", R::TooFewFields}}},
      // Not decimal numbers: letters, empty fields, "+", spaces, a lone "-", past 32 bits.
      {"a_0_1", {}, {{"a_0_1", R::NotANumber}}},
      {"1__0_1", {}, {{"1__0_1", R::NotANumber}}},
      {"1_0_+1", {}, {{"1_0_+1", R::NotANumber}}},
      {" 1_0_1", {}, {{" 1_0_1", R::NotANumber}}},
      {"1_0_1 ", {}, {{"1_0_1 ", R::NotANumber}}},
      {"-_0_1", {}, {{"-_0_1", R::NotANumber}}},
      {"--1_0_1", {}, {{"--1_0_1", R::NotANumber}}},
      {"2147483648_0_1", {}, {{"2147483648_0_1", R::NotANumber}}},
      {"1_0_0x1", {}, {{"1_0_0x1", R::NotANumber}}},
      // Only 0 and 1 are types ("-0" is the number 0).
      {"1_2_1", {}, {{"1_2_1", R::BadType}}},
      {"1_-1_1", {}, {{"1_-1_1", R::BadType}}},
      {"1_-0_1", {{1, M, 1}}, {}},
      // Levels 1..the highest level (10 here).
      {"1_0_0", {}, {{"1_0_0", R::BadLevel}}},
      {"1_0_11", {}, {{"1_0_11", R::BadLevel}}},
      {"1_0_-3", {}, {{"1_0_-3", R::BadLevel}}},
      {"1_0_10", {{1, M, 10}}, {}},
      // The checks come in field order: a bad number wins over a bad type.
      {"x_7_99", {}, {{"x_7_99", R::NotANumber}}},
      {"1_7_99", {}, {{"1_7_99", R::BadType}}},
      // A mix: the good ones survive around the bad ones, both lists in text order.
      {"0_0_1;oops;5_1_12;6_1_2;7_9_1;;8_0_3",
       {{0, M, 1}, {6, H, 2}, {8, M, 3}},
       {{"oops", R::TooFewFields}, {"5_1_12", R::BadLevel}, {"7_9_1", R::BadType}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("text \"" + c.text + "\"");
    const ArmyReadResult got = ArmyString::ReadEntries(c.text, 10);
    EXPECT_EQ(got.entries, c.entries);
    ASSERT_EQ(got.skipped.size(), c.skipped.size());
    for (size_t i = 0; i < c.skipped.size(); ++i) {
      EXPECT_EQ(got.skipped[i].piece, c.skipped[i].piece);
      EXPECT_EQ(got.skipped[i].reason, c.skipped[i].reason)
          << ToString(got.skipped[i].reason) << ": " << got.skipped[i].message;
      // The log line names the piece.
      EXPECT_NE(got.skipped[i].message.find("\"" + c.skipped[i].piece + "\""), std::string::npos)
          << got.skipped[i].message;
    }
  }
}

TEST(ArmyStringReadTest, MessagesNameTheFieldAndTheLimit) {
  const ArmyReadResult got = ArmyString::ReadEntries("1_x_1;1_0_4", 3);
  ASSERT_EQ(got.skipped.size(), 2u);
  EXPECT_EQ(got.skipped[0].message, "entry \"1_x_1\": type \"x\" is not a 32-bit decimal number");
  EXPECT_EQ(got.skipped[1].message, "entry \"1_0_4\": level 4 is out of 1..3");
}

TEST(ArmyStringReadTest, AgreesWithTheStrictParserOnEveryTextItAccepts) {
  for (const char* text : {"", "10_1_3;11_1_3;12_0_1", "0_0_1", "14_1_10;0_0_10", "01_0_02"}) {
    auto strict = ArmyString::Parse(text, 10);
    ASSERT_TRUE(strict.has_value()) << text;
    const ArmyReadResult lenient = ArmyString::ReadEntries(text, 10);
    EXPECT_EQ(lenient.entries, *strict) << text;
    EXPECT_TRUE(lenient.skipped.empty()) << text;
  }
  // A highest level below 1 leaves no legal level.
  EXPECT_EQ(ArmyString::ReadEntries("1_0_1", 0).skipped.size(), 1u);
}

}  // namespace
