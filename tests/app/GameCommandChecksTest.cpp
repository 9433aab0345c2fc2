// The game commands' parse-time checks, in the process: what each refuses and with which words,
// and how many frames each counts towards the script's day-long bound.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/GameCommands.h"
#include "app/ScriptDriver.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine/Engine.h"

namespace {

// Parsing only: no scene, and nothing here runs a frame.
class GameCommandChecksTest : public ::testing::Test {
 protected:
  GameCommandChecksTest() { app::RegisterGameCommands(mDriver); }
  bool Parse(const std::string& pText) {
    mErr.str("");
    return mDriver.Parse(pText, "s.txt");
  }
  std::string Error() const { return mErr.str(); }

  mf::Engine mEngine{1};
  mf::HeadlessBackend mBackend{mEngine};
  std::ostringstream mOut, mErr;
  app::ScriptDriver mDriver{mBackend, mOut, mErr};
};

TEST_F(GameCommandChecksTest, BadArgumentsAreRefusedWithTheirLineAndReason) {
  struct Case {
    const char* line;
    const char* message;
  };
  const Case cases[] = {
      {"click PanelMain", "click needs PANEL/NAME, got \"PanelMain\""},
      {"click PanelMain//mBtnHuman", "click needs PANEL/NAME with no empty name"},
      {"click", "usage: click PANEL/NAME[/NAME...]"},
      {"press 15", "a slot is a number from 0 to 14, got \"15\""},
      {"press sell", "a slot is a number from 0 to 14, got \"sell\""},
      {"hover x", "a slot is a number from 0 to 14 or \"sell\", got \"x\""},
      {"release 1", "usage: release"},
      {"drag 3", "usage: drag FROM TO|sell"},
      {"drag sell 3", "a slot is a number from 0 to 14, got \"sell\""},
      {"set gems 5",
       "set knows coins, level, humanBought, monsterBought, autoMergeCount and finishedGuides, "
       "not \"gems\""},
      {"set coins lots", "coins needs a whole number, got \"lots\""},
      {"set finishedGuides 1,,2", "finishedGuides needs indexes like 0,1,2, got \"1,,2\""},
      {"expect coins", "usage: expect PATH VALUE"},
      {"until 5 coins", "usage: until SECONDS PATH VALUE"},
      {"until 0 coins 5",
       "until needs a time limit of more than 0 and at most 86400 seconds, got \"0\""},
      {"until 86400.5 coins 5", "until needs a time limit"},
      {"until nan coins 5", "until needs a time limit"},
      {"expect-less coins 1 2", "usage: expect-less PATH NUMBER"},
      {"expect-more coins inf", "expect-more needs a number to compare with, got \"inf\""},
      {"until-less 1 coins", "usage: until-less SECONDS PATH NUMBER"},
      {"until-more -1 coins 5", "until needs a time limit"},
      {"until-more 1 coins x", "until-more needs a number to compare with, got \"x\""},
      {"reload now", "usage: reload"},
      {"board 1 2", "usage: board [ARMY]"},
      {"enemy 1 2", "usage: enemy [ARMY]"},
      {"focus", "usage: focus lost|gained"},
      {"focus away", "usage: focus lost|gained"},
      {"focus lost gained", "usage: focus lost|gained"},
      {"clock", "usage: clock yyyy-MM-ddTHH:mm:ss"},
      {"clock 2026-01-02 23:30:00", "usage: clock yyyy-MM-ddTHH:mm:ss"},
      {"clock 2026-01-02",
       "clock needs a local date and time as yyyy-MM-ddTHH:mm:ss, got \"2026-01-02\""},
      {"clock 2026-01-02T23:30", "clock needs a local date and time"},
      {"clock 2026-01-02T23:30:00Z", "clock needs a local date and time"},
      {"clock 2026-02-30T10:00:00", "clock needs a local date and time"},
      {"clock 2026-01-02T24:00:00", "clock needs a local date and time"},
      {"clock 2026-1-2T23:30:00", "clock needs a local date and time"},
      {"clock 0000-12-31T00:00:00", "clock needs a local date and time"},
      {"debug", "usage: debug LABEL [VALUE]"},
      {"debug 关卡 1 2", "usage: debug LABEL [VALUE]"},
      // A label is matched exactly, as the console shows it; the message lists them all.
      {"debug 钻石 5", "debug knows no option \"钻石\"; it knows 关卡, 金币, 战力开关, "},
      {"debug 人lv5", "debug knows no option \"人lv5\"; it knows "},
      {"debug 人Lv1", "debug knows no option \"人Lv1\""},
      {"debug 关卡", "关卡 is a number: debug 关卡 N"},
      {"debug 金币 lots", "金币 needs a whole number, got \"lots\""},
      {"debug 金币 1e3", "金币 needs a whole number, got \"1e3\""},
      {"debug 暂停游戏", "暂停游戏 is a tick box: debug 暂停游戏 on|off"},
      {"debug 屏蔽所有广告 true", "屏蔽所有广告 needs on or off, got \"true\""},
      {"debug 清空阵型 now", "清空阵型 is an action and takes no value, got \"now\""},
      {"debug 镜头2 1", "镜头2 is an action and takes no value, got \"1\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_FALSE(Parse(std::string("wait 1\n") + c.line + "\n"));
    EXPECT_NE(Error().find(std::string("s.txt:2: ") + c.message), std::string::npos) << Error();
  }
  // The same commands with good arguments pass.
  EXPECT_TRUE(
      Parse("click PanelMain/mBtnHuman\npress 0\nhover sell\nrelease\ndrag 3 sell\n"
            "set finishedGuides -\nset coins 5\nexpect army 12_0_1\nuntil 1 battle.phase result\n"
            "expect-less coins 1e3\nuntil-more 0.5 frame 40\nreload\nboard\nenemy 2_0_1\n"
            "focus lost\nfocus gained\nclock 2026-01-02T23:30:00\nclock 2028-02-29T00:00:00\n"
            "debug 关卡 0\ndebug 金币 -5\ndebug 暂停游戏 on\ndebug 去掉勾编辑敌人 off\n"
            "debug 怪Lv10\ndebug 默认镜头\n"))
      << Error();
}

TEST_F(GameCommandChecksTest, EveryCommandCountsTheFramesItWillRun) {
  // A day is 5,184,000 frames; each command is followed by the frames left of the day, which
  // fit, and then by one frame more, which does not.
  struct Case {
    const char* line;
    long frames;
  };
  const Case cases[] = {
      {"click PanelMain/mBtnHuman", 2},
      {"press 0", 1},
      {"hover sell", 1},
      {"release", 1},
      {"drag 3 sell", 18},  // a press, fifteen frames of moving, the target and the release
      {"until 1 coins 5", 60},
      {"until 0.01 coins 5", 1},  // whole frames, rounded up
      {"until-less 86400 coins 5", 5184000},
      {"until-more 2.5 coins 5", 150},
      {"set coins 5", 0},
      {"expect coins 5", 0},
      {"expect-less coins 5", 0},
      {"reload", 0},
      {"board 12_0_1", 0},
      {"focus lost", 0},
      {"clock 2026-01-02T23:30:00", 0},
      {"debug 暂停游戏 on", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const std::string rest = std::to_string(app::ScriptDriver::kMaxFrames - c.frames);
    EXPECT_TRUE(Parse(std::string(c.line) + "\nframes " + rest + "\n")) << Error();
    EXPECT_FALSE(Parse(std::string(c.line) + "\nframes " + rest + "\nframes 1\n"));
    EXPECT_NE(Error().find("s.txt:3: the script would run more than a day"), std::string::npos)
        << Error();
  }
}

}  // namespace
