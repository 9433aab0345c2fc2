// The build's credentials stay out of everything a run leaves behind: a long autoplay that
// watches rewarded ads writes its saves, preferences and analytics files and its log, and none
// of them holds a service key, the mediation SDK key or the ad unit identifier.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "sdk/SdkBuildSettings.h"
#include "tests/support/GamePath.h"
#include "tests/support/RunProcess.h"
#include "tests/support/TestSupport.h"

namespace {

using mf::test::kGame;

std::string ReadWhole(const std::filesystem::path& pPath) {
  std::ifstream in(pPath, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(SecretsRunTest, ALongRunWithAdsWritesNoCredentialAnywhere) {
  mf::test::TempDir dir;
  auto run = mf::test::RunProcess(
      kGame, {"--autoplay", "30", "--data-dir", dir.Path().string(), "--seed", "5"}, {}, 240);
  ASSERT_EQ(run.exitCode, 0) << run.err;

  // What there is to search: every file of the data directory, the output and the log.
  std::vector<std::pair<std::string, std::string>> texts = {{"stdout", run.out},
                                                            {"stderr", run.err}};
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.Path()))
    if (entry.is_regular_file()) texts.emplace_back(entry.path().string(), ReadWhole(entry.path()));

  // The run did what the search is about: ads shown and paid, events written.
  const std::string regional = ReadWhole(dir.Path() / "analytics" / "regional.jsonl");
  const std::string main = ReadWhole(dir.Path() / "analytics" / "main.jsonl");
  EXPECT_NE(regional.find("\"rv_ad_show\""), std::string::npos) << "no ad was shown";
  EXPECT_NE(main.find("Single_Ads_Revenue"), std::string::npos) << "no ad revenue was sent";
  EXPECT_NE(run.err.find("[AdNetwork] rewarded ad displayed"), std::string::npos);

  for (const char* secret : {kRewardVideoUnitId, kAdMediationSdkKey, kRegionalAnalyticsAppKey,
                             kGameAnalyticsGameKey, kGameAnalyticsSecretKey, kAttributionApiKey}) {
    ASSERT_GE(std::string(secret).size(), 16u);
    for (const auto& [name, text] : texts)
      EXPECT_EQ(text.find(secret), std::string::npos) << name << " holds a credential";
  }
}

}  // namespace
