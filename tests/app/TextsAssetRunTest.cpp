// The game refuses to start on a texts asset it cannot use, naming the file and the field.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/RunScript.h"
#include "tests/support/TestSupport.h"

namespace {

TEST(TextsAssetRunTest, ABrokenTextsAssetStopsTheGameWithAClearMessage) {
  mf::test::TempDir dir;
  const auto config = dir.Path() / "content" / "Config";
  std::filesystem::create_directories(config);
  std::filesystem::copy_file(std::filesystem::path(MF_CONTENT_DIR) / "Config" / "GameConfig.json",
                             config / "GameConfig.json");
  mf::test::WriteBytes(config / "LanguageConfig.json",
                       R"({"DefaultLang": "English", "Items": [{"Key": "Sell", "LangStrs": [)"
                       R"({"LangType": "English", "LString": 12}]}]})");
  auto run =
      mf::test::RunScriptFile(std::string(MF_SCENARIO_DIR) + "/first_start.txt", 1,
                              {.env = {{"MF_CONTENT_DIR", (dir.Path() / "content").string()}}});
  EXPECT_EQ(run.exitCode, 1) << run.err;
  EXPECT_NE(run.err.find((config / "LanguageConfig.json").string() +
                         ": field Items[0] (Sell).LangStrs[0].LString must be a text"),
            std::string::npos)
      << run.err;
  EXPECT_TRUE(run.out.empty());
}

}  // namespace
