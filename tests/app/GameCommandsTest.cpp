// The driver's game commands, run the way tools run them: the real executable, headless.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/RunScript.h"

namespace {

using mf::test::ScriptRun;

ScriptRun RunText(const std::string& pScript) { return mf::test::RunScript(pScript, 1); }

const std::string kReady = "set finishedGuides 0,1,2\nwait 0.5\n";

TEST(GameCommandsTest, ClickRefusesMissingHiddenAndSwitchedOffButtonsNamingTheLine) {
  struct Case {
    const char* name;
    std::string script;
    const char* message;  // the error names the line and says this
  };
  const Case cases[] = {
      {"no such panel", kReady + "click PanelNope/mBtnHuman\n", "no panel of type"},
      {"no such object", kReady + "click PanelMain/mBtnNope\n", "no object named"},
      {"not a button", kReady + "click PanelMain/mRctBottom\n", "is not a button"},
      {"panel closed", kReady + "click PanelBook/mBtnClose\n", "is hidden"},
      // While an automatic merge glides the buy buttons are switched off.
      {"switched off",
       kReady + "set level 21\nreload\nwait 0.5\nboard 0_0_2;1_0_2\nwait 0.6\n"
                "click PanelMain/mBtnHuman\nclick PanelMain/mBtnHuman\n",
       "is not interactable"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptRun r = RunText(c.script);
    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_NE(r.err.find("click failed"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

TEST(GameCommandsTest, ACoveredButtonGetsNoClick) {
  // The settings sheet covers the main panel: a click on the buy button lands on the sheet's
  // dimmed background, which closes the sheet; nothing is bought.
  ScriptRun r = RunText(kReady +
                        "click PanelMain/mBtnSettings\nwait 0.5\nclick PanelMain/mBtnHuman\n"
                        "wait 0.5\ndump\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  nlohmann::json d = r.LastDump();
  EXPECT_EQ(d["humanBought"], 0);
  EXPECT_EQ(d["army"], "12_0_1");
  EXPECT_EQ(d["panels"]["stack"], nlohmann::json::array({"PanelMain"}));
}

TEST(GameCommandsTest, BadArgumentsAreRefusedBeforeTheFirstFrame) {
  const char* lines[] = {"press 15",
                         "press sell",
                         "hover -1",
                         "drag 3",
                         "drag 3 x",
                         "set gems 5",
                         "set coins lots",
                         "set finishedGuides a",
                         "click PanelMain",
                         "click /mBtnHuman",
                         "board 1 2",
                         "expect coins",
                         "expect-less coins",
                         "expect-more coins lots",
                         "expect-less coins 1 2",
                         "until-less 0 coins 5",
                         "until-more 1 coins",
                         "until-more 1 coins nan"};
  for (const char* line : lines) {
    SCOPED_TRACE(line);
    ScriptRun r = RunText(std::string("dump\n") + line + "\n");
    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_NE(r.err.find(":2:"), std::string::npos) << r.err;
    // Refused at parse time: not even the first line ran.
    EXPECT_EQ(r.out.find("{"), std::string::npos) << r.out;
  }
}

TEST(GameCommandsTest, SetGoesThroughTheRecordAndLasts) {
  ScriptRun r = RunText(
      "set coins 5000\nset level 7\nset humanBought 3\nset monsterBought 2\n"
      "set autoMergeCount 4\nset finishedGuides 2,0\nwait 0.3\nreload\nwait 0.3\ndump\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  nlohmann::json d = r.LastDump();
  EXPECT_EQ(d["coins"], 5000);
  EXPECT_EQ(d["level"], 7);
  EXPECT_EQ(d["humanBought"], 3);
  EXPECT_EQ(d["monsterBought"], 2);
  EXPECT_EQ(d["humanPrice"], 600);
  EXPECT_EQ(d["autoMergeCount"], 4);
  EXPECT_EQ(d["finishedGuides"], nlohmann::json::array({2, 0}));
  EXPECT_EQ(d["main"]["humanPriceText"], "600");
}

TEST(GameCommandsTest, ExpectStopsTheRunOnAMismatchWithBothValues) {
  ScriptRun r = RunText(kReady + "expect coins 0\nexpect army 12_0_1\nexpect coins 7\ndump\n");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find(":5: expect failed: coins is 0, expected 7"), std::string::npos) << r.err;
  EXPECT_EQ(r.out.find("{"), std::string::npos) << r.out;
}

TEST(GameCommandsTest, ComparisonsPassOnTheRightSideOfTheBoundAndStopTheRunOtherwise) {
  struct Case {
    const char* line;
    const char* failure;  // null: the line passes
  };
  const Case cases[] = {
      {"expect-less coins 5001", nullptr},
      {"expect-more coins 4999.5", nullptr},
      {"expect-less coins 5000", "expect-less failed: coins is 5000, expected less than 5000.0"},
      {"expect-more coins 5000", "expect-more failed: coins is 5000, expected more than 5000.0"},
      {"expect-less army 5", "army is \\\"12_0_1\\\", not a number"},
      {"expect-more battle.nothing 1", "the dump has no battle.nothing"},
      {"until-less 0.1 coins 10", "coins is 5000, expected less than 10.0 after 0.1 s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ScriptRun r = RunText(kReady + "set coins 5000\n" + c.line + "\ndump\n");
    if (!c.failure) {
      EXPECT_EQ(r.exitCode, 0) << r.err;
      continue;
    }
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find(":4: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.failure), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("{"), std::string::npos) << r.out;
  }
}

TEST(GameCommandsTest, UntilComparisonsRunFramesUntilTheValuePassesTheBound) {
  // The frame counter passes 40 on the 41st frame of the run: the until stops there, not at
  // its limit.
  ScriptRun r = RunText("until-more 5 frame 40\ndump\nuntil-less 1 frame 100\ndump\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.LastDump()["frame"], 41);
}

// From the fight on the boards' units are the battle's soldiers; replacing them would leave the
// battle waiting for ever. board and enemy are refused outside the preparation, naming the
// phase; in the preparation they work.
TEST(GameCommandsTest, BoardAndEnemyWorkOnlyInThePreparation) {
  const std::string fight = kReady + "board 12_0_3\nenemy 2_0_1\nclick PanelMain/mBtnStart\n";
  struct Case {
    const char* name;
    std::string script;
    const char* failure;  // null: the run passes
  };
  const Case cases[] = {
      {"board in the preparation", kReady + "board 12_0_3\nenemy 2_0_1\nexpect army 12_0_3\n",
       nullptr},
      {"board in the fight", fight + "frames 2\nboard 12_0_1\n",
       "board failed: board works only in the preparation; the level is in its \"fighting\" phase"},
      {"enemy in the fight", fight + "frames 2\nenemy\n",
       "enemy failed: enemy works only in the preparation; the level is in its \"fighting\" "
       "phase"},
      {"board at the result", fight + "until 60 battle.phase result\nboard\n",
       "board failed: board works only in the preparation; the level is in its \"result\" phase"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptRun r = RunText(c.script);
    if (!c.failure) {
      EXPECT_EQ(r.exitCode, 0) << r.err;
      continue;
    }
    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_NE(r.err.find(c.failure), std::string::npos) << r.err;
  }
}

}  // namespace
