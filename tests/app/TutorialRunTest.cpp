// The tutorial across runs of the real executable: a guide left by quitting the game runs again
// from its first step at the next start, and --skip-tutorial starts without guides.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/support/RunScript.h"
#include "tests/support/TestSupport.h"

namespace {

TEST(TutorialRunTest, AGuideLeftByQuittingRunsAgainFromItsFirstStep) {
  mf::test::TempDir dir;
  auto first = mf::test::RunScript(
      "set finishedGuides 0\nwait 1\nclick PanelGuide/Guide1/Step0/mBtnOp\ndrag 12 2\ndump\nquit\n",
      1, {.dataDir = dir.Path()});
  ASSERT_EQ(first.exitCode, 0) << first.err;
  nlohmann::json left = first.LastDump();
  EXPECT_EQ(left["guide"], (nlohmann::json{{"index", 1}, {"step", 2}}));

  auto second = mf::test::RunScript("wait 1\ndump\n", 1, {.dataDir = dir.Path()});
  ASSERT_EQ(second.exitCode, 0) << second.err;
  nlohmann::json d = second.LastDump();
  EXPECT_EQ(d["guide"], (nlohmann::json{{"index", 1}, {"step", 0}}));
  EXPECT_EQ(d["finishedGuides"], nlohmann::json::array({0}));
  EXPECT_EQ(d["army"], "2_0_1;11_1_1") << "what the steps did stays done";
  EXPECT_EQ(d["humanBought"], 1);
  EXPECT_EQ(d["board"]["interactable"], false);
}

TEST(TutorialRunTest, SkipTutorialStartsWithoutGuides) {
  auto run = mf::test::RunScript("wait 1\ndump\n", 1, {.extraArgs = {"--skip-tutorial"}});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  nlohmann::json d = run.LastDump();
  EXPECT_TRUE(d["guide"].is_null());
  EXPECT_EQ(d["finishedGuides"], nlohmann::json::array({0, 1, 2}));
  EXPECT_EQ(d["board"]["interactable"], true);
  EXPECT_EQ(d["main"]["humanButton"], true);
  EXPECT_EQ(d["main"]["monsterButton"], true);
}

}  // namespace
