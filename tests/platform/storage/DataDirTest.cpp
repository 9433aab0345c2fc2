#include "platform/storage/DataDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace mf {
namespace {

struct DataDirCase {
  const char* name;
  std::optional<std::string> xdgDataHome;
  std::optional<std::string> home;
  std::string expected;
};

// Puts the two variables back as they were, whatever the test did to them.
class DataDirTest : public ::testing::TestWithParam<DataDirCase> {
 protected:
  void SetUp() override {
    mSavedXdg = Get("XDG_DATA_HOME");
    mSavedHome = Get("HOME");
  }
  void TearDown() override {
    Put("XDG_DATA_HOME", mSavedXdg);
    Put("HOME", mSavedHome);
  }
  static std::optional<std::string> Get(const char* pName) {
    const char* value = std::getenv(pName);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
  }
  static void Put(const char* pName, const std::optional<std::string>& pValue) {
    if (pValue) {
      ::setenv(pName, pValue->c_str(), 1);
    } else {
      ::unsetenv(pName);
    }
  }

 private:
  std::optional<std::string> mSavedXdg;
  std::optional<std::string> mSavedHome;
};

TEST_P(DataDirTest, FollowsTheEnvironment) {
  Put("XDG_DATA_HOME", GetParam().xdgDataHome);
  Put("HOME", GetParam().home);
  EXPECT_EQ(DefaultDataDir(), std::filesystem::path(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Environments, DataDirTest,
    ::testing::Values(
        DataDirCase{"XdgWins", "/xdg/data", "/home/p", "/xdg/data/mergefront"},
        DataDirCase{"XdgWithoutHome", "/xdg/data", std::nullopt, "/xdg/data/mergefront"},
        DataDirCase{"RelativeXdgIsIgnored", "rel/data", "/home/p",
                    "/home/p/.local/share/mergefront"},
        DataDirCase{"EmptyXdgIsIgnored", "", "/home/p", "/home/p/.local/share/mergefront"},
        DataDirCase{"HomeOnly", std::nullopt, "/home/p", "/home/p/.local/share/mergefront"},
        DataDirCase{"NoHome", std::nullopt, std::nullopt, "./mergefront-data"},
        DataDirCase{"EmptyHome", "relative", "", "./mergefront-data"}),
    [](const auto& pInfo) { return std::string(pInfo.param.name); });

}  // namespace
}  // namespace mf
