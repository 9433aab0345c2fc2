// The analytics files of real runs: levels played by the autoplay, then the game started again
// on the same data. Every line of every file is JSON, the levels are reported, and no file the
// runs wrote and no line they printed holds a credential or the ad unit.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "sdk/SdkBuildSettings.h"
#include "tests/support/RunProcess.h"
#include "tests/support/RunScript.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

TEST(AnalyticsRunTest, RunsReportTheirLevelsAndWriteNoCredentialAnywhere) {
  mf::test::TempDir dir;
  const fs::path data = dir.Path() / "data";
  auto play = mf::test::RunProcess(
      MF_MERGEFRONT_PATH, {"--autoplay", "3", "--data-dir", data.string(), "--seed", "5"}, {}, 240);
  ASSERT_EQ(play.exitCode, 0) << play.err;
  auto again = mf::test::RunScript("wait 0.5\n", 5, {.dataDir = data});
  ASSERT_EQ(again.exitCode, 0) << again.err;

  std::string everything = play.out + play.err + again.out + again.err;
  ASSERT_NE(everything.find("[QirvoAnalyticsManager] Init"), std::string::npos)
      << "the runs' log is in what they printed";
  int stageStarts = 0;
  for (const std::string& name : mf::test::ListTree(data)) {
    if (!fs::is_regular_file(data / name)) continue;
    const std::string bytes = mf::test::ReadBytes(data / name);
    everything += bytes;
    if (name.rfind("analytics/", 0) != 0) continue;
    std::istringstream in(bytes);
    for (std::string line; std::getline(in, line);) {
      const auto event = nlohmann::json::parse(line, nullptr, false);
      ASSERT_TRUE(event.is_object()) << name << ": " << line;
      stageStarts += event.value("event", "") == "stage_start";
    }
  }
  EXPECT_EQ(stageStarts, 3) << "one per level played";
  for (const char* secret : {kRewardVideoUnitId, kRegionalAnalyticsAppKey, kGameAnalyticsGameKey,
                             kGameAnalyticsSecretKey, kAttributionApiKey}) {
    SCOPED_TRACE(secret);
    EXPECT_EQ(everything.find(secret), std::string::npos);
  }
}

}  // namespace
