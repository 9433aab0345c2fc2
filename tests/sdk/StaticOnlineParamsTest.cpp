// The SDK layer's older per-key cache of the remote parameters: its list, the cached values it
// loads from the preferences, its typed reads, and the native online configuration's values.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "sdk/QirvoUtils.h"
#include "sdk/StaticOnlineParams.h"
#include "tests/support/GameFixture.h"
#include "tests/ui/PanelTestSupport.h"

namespace {

using mf::test::GameTest;
using StaticOnlineParamsTest = GameTest;
using Lines = std::vector<std::string>;

TEST_F(StaticOnlineParamsTest, TheListHoldsTheSdkKeysThenTheGamesWithTheirDefaults) {
  StaticOnlineParams* params = StaticOnlineParams::Instance();
  params->InitData();
  params->InitData();  // a second fill starts the list again
  Lines keys;
  for (Qirvo::QirvoOnlineParam& p : params->onlineParamsList) {
    keys.push_back(p.Key + "=" + p.DefaultValue());
    EXPECT_TRUE(p.needUploadDirectly) << p.Key;
  }
  EXPECT_EQ(keys, (Lines{"NewUserRVCount=6", "NewUserAdsCount=10", "NewUserPassXLevel=15",
                         "IsShowAuthView=1", "UserGroup=Default", "AutoMergeOpenLv=20",
                         "AutoMergeAddCount=20", "SellWarningLevel=4"}));
}

TEST_F(StaticOnlineParamsTest, CachedValuesLoadAndTheTypedReadsParseThem) {
  mPrefs->SetString(QirvoUtils::PrefKey("AutoMergeOpenLv"), "30");
  mPrefs->SetString(QirvoUtils::PrefKey("SellWarningLevel"), "four");
  mPrefs->SetString(QirvoUtils::PrefKey("IsShowAuthView"), "2");
  mPrefs->SetString(QirvoUtils::PrefKey("NewUserAdsCount"), "2.5");
  StaticOnlineParams* params = StaticOnlineParams::Instance();
  params->InitData();
  mf::test::LogCapture log;
  params->Init();
  EXPECT_EQ(params->GetOnlineValue("AutoMergeOpenLv"), "30");
  EXPECT_EQ(params->GetOnlineInt("AutoMergeOpenLv"), 30);
  EXPECT_EQ(params->GetOnlineInt("SellWarningLevel"), 0) << "text that is no number reads 0";
  EXPECT_FALSE(params->GetOnlineBool("IsShowAuthView")) << "only 1 is true";
  EXPECT_FLOAT_EQ(params->GetOnlineFloat("NewUserAdsCount"), 2.5f);
  EXPECT_EQ(params->GetOnlineInt("NewUserAdsCount"), 0);
  EXPECT_EQ(params->GetOnlineValue("NewUserRVCount"), "6") << "no cached value: the default";
  EXPECT_EQ(params->GetOnlineValue("autoMergeOpenLv"), "") << "keys compare exactly";
  EXPECT_EQ(params->GetOnlineValue("NoSuchKey"), "");
  EXPECT_EQ(params->GetOnlineFloat("NoSuchKey"), 0.0f);
  const Lines info = log.At(mf::LogLevel::Info);
  EXPECT_NE(std::find(info.begin(), info.end(), "[StaticOnlineParams] AutoMergeOpenLv : 30"),
            info.end());
  // Loading a cached value reports nothing and stores nothing new.
  EXPECT_FALSE(mPrefs->HasKey(QirvoUtils::PrefKey("NewUserRVCount")));
}

TEST_F(StaticOnlineParamsTest, NativeValuesAreTakenReportedAndCached) {
  auto record = std::make_shared<mf::test::SdkRecord>();
  ZebSDKManager::Instance()->AttachImplementation(std::make_unique<mf::test::RecordingSdk>(record));
  std::map<std::string, std::string> native = {{"SellWarningLevel", "6"}};
  QirvoUtils::Services().DelConfigValueForKey = [&](const std::string& pKey) {
    auto it = native.find(pKey);
    return it == native.end() ? std::string() : it->second;
  };
  StaticOnlineParams* params = StaticOnlineParams::Instance();
  params->InitData();
  mf::test::LogCapture log;
  params->parseGameOnlineConfig();
  EXPECT_EQ(record->events, Lines{"SellWarningLevel_6"});
  EXPECT_EQ(mPrefs->GetString(QirvoUtils::PrefKey("SellWarningLevel"), ""), "6");
  EXPECT_EQ(params->GetOnlineInt("SellWarningLevel"), 6);
  EXPECT_EQ(record->events.size(), 1u) << "the same native value read again is no new change";
  const Lines info = log.At(mf::LogLevel::Info);
  EXPECT_NE(std::find(info.begin(), info.end(), "value ----- tempOnlineValue : 6"), info.end());

  // A value that changes on the native side is taken at the next read.
  native["SellWarningLevel"] = "7";
  EXPECT_EQ(params->GetOnlineValue("SellWarningLevel"), "7");
  EXPECT_EQ(record->events, (Lines{"SellWarningLevel_6", "SellWarningLevel_7"}));
}

}  // namespace
