// The remote parameters' local defaults answer from the very first read, before the SDK (or
// anything else) has initialised.
#include <gtest/gtest.h>

#include "core/PlayerData.h"
#include "platform/engine/Log.h"
#include "sdk/RemoteServiceTool.h"
#include "sdk/ZebParams.h"
#include "sdk/ZebSDKManager.h"
#include "tests/support/GameFixture.h"

namespace {

using mf::test::GameTest;
using RemoteDefaultsTest = GameTest;

// Reads remote parameters without initialising first and checks that the built-in tables, not the
// default passed at the call, decide a known key. ZebSDKManager and RemoteServiceTool are asked
// for the same keys and must agree, while PlayerData shows the effect one layer up. A key in
// neither table falls back to the caller's default and leaves an error line.
TEST_F(RemoteDefaultsTest, AutoMergeStaysClosedOnLevelTwoBeforeAnythingInitialises) {
  // Secures the premise: with a tool already initialised, the checks below would say nothing about
  // the first read.
  ASSERT_FALSE(RemoteServiceToolSingleton::Instance()->IsInitialized());
  PlayerData* p = PlayerData::Instance();
  p->SetCurrentLevel(2);
  EXPECT_FALSE(p->IsAutoMergeEnabled()) << "AutoMergeOpenLv is 20 from the first read";
  p->SetCurrentLevel(21);
  EXPECT_TRUE(p->IsAutoMergeEnabled());
}

TEST_F(RemoteDefaultsTest, EveryTableKeyReadsItsTableValueWhateverTheCallerPasses) {
  ZebSDKManager* sdk = ZebSDKManager::Instance();
  RemoteServiceTool* tool = RemoteServiceToolSingleton::Instance();
  mf::test::LogCapture log;
  for (const ParamTable* table : {&ZebParams::Table(), &QirvoInnerParams::Table()}) {
    for (const auto& [key, value] : *table) {
      SCOPED_TRACE(key);
      const std::string text = ParamValueToString(value);
      EXPECT_EQ(sdk->GetConfigStr(key, "caller's"), text);
      EXPECT_EQ(tool->GetString(key, "caller's"), text);
      // Null when the value is not an int, so the number and bool reads are skipped for those
      // keys.
      if (const int* number = std::get_if<int>(&value)) {
        EXPECT_EQ(sdk->GetConfigInt(key, -7), *number);
        EXPECT_EQ(tool->GetInt(key, -7), *number);
        // The default passed is the opposite of the expected answer: a value of 1 passes false, a
        // value of 20 passes true. A read that fell back to its default would fail.
        EXPECT_EQ(sdk->GetConfigBool(key, *number != 1), *number == 1) << "only 1 is true";
      }
    }
  }
  EXPECT_TRUE(log.At(mf::LogLevel::Error).empty());
  // A key lost in the merge, or one table's entry replacing the other's, would make this come out
  // short.
  EXPECT_EQ(tool->ConfigDic().size(), ZebParams::Table().size() + QirvoInnerParams::Table().size());
}

TEST_F(RemoteDefaultsTest, AnUnknownKeyGivesTheReadsOwnDefaultWithAnErrorLine) {
  ZebSDKManager* sdk = ZebSDKManager::Instance();
  RemoteServiceTool* tool = RemoteServiceToolSingleton::Instance();
  mf::test::LogCapture log;
  EXPECT_EQ(tool->GetInt("NoSuchKey", 5), 5);
  EXPECT_EQ(tool->GetString("NoSuchKey", "x"), "x");
  EXPECT_EQ(tool->GetDouble("NoSuchKey", 2.5), 2.5);
  EXPECT_TRUE(tool->GetBool("NoSuchKey", true));
  EXPECT_EQ(sdk->GetConfigInt("NoSuchKey", 9), 9);
  EXPECT_EQ(sdk->GetConfigStr("NoSuchKey", "y"), "y");
  EXPECT_TRUE(sdk->GetConfigBool("NoSuchKey", true));
  EXPECT_FALSE(sdk->GetConfigBool("NoSuchKey", false));
  const auto errors = log.At(mf::LogLevel::Error);
  // One line for each of the eight reads above, four through each object.
  ASSERT_EQ(errors.size(), 8u);
  for (const std::string& line : errors) EXPECT_NE(line.find("NoSuchKey"), std::string::npos);
}

TEST_F(RemoteDefaultsTest, InitialisingKeepsTheSameAnswers) {
  RemoteServiceTool* tool = RemoteServiceToolSingleton::Instance();
  const int before = tool->GetInt("SellWarningLevel", 0);
  tool->Initialize();
  EXPECT_TRUE(tool->IsInitialized());
  EXPECT_EQ(tool->GetInt("SellWarningLevel", 0), before);
  // Both reads pass 0 as default, so two fallbacks would also agree with each other. Only the
  // comparison with 4 shows that the table answered.
  EXPECT_EQ(before, 4);
}

}  // namespace
