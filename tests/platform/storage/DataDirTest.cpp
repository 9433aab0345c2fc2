/*
 * Checks how the data directory is chosen from the environment and how one instance claims it. The
 * first part sets XDG_DATA_HOME and HOME for each case and restores them afterwards, since the
 * environment belongs to the whole test process. The second part opens locks on temporary
 * directories and looks at the folders created, the message on a conflict, paths blocked by a
 * file, and the leftover temporaries that opening removes. The last test pins which names count as
 * such leftovers.
 */
#include "platform/storage/DataDir.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/storage/AtomicFile.h"
#include "tests/support/TestSupport.h"

namespace mf {
namespace {

// For both variables nullopt means unset, which is a different case from being set to an empty
// string.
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
    // Copied at once, because a later setenv or unsetenv may invalidate the pointer from getenv.
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
  }
  // An empty optional removes the variable, so one that was unset before the test is unset again
  // after it.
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

// XDG_DATA_HOME counts when it is absolute; "rel/data" and the empty string fall through to HOME.
// With no usable HOME either, the result is a folder under the current directory. EmptyHome
// rejects both at once: a relative XDG path and an empty HOME.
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

namespace fs = std::filesystem;
using test::ListTree;
using test::LogCapture;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

TEST(DataDirLockTest, OpensAMissingDirectoryWithItsSaveFolder) {
  TempDir dir;
  const fs::path data = dir.Path() / "a" / "b" / "mergefront";
  DataDirLock lock;
  std::string error;
  ASSERT_TRUE(lock.Open(data, error)) << error;
  EXPECT_TRUE(lock.IsOpen());
  EXPECT_TRUE(fs::is_directory(data / "save"));
  // This is all that opening creates: the lock file and the save folder.
  EXPECT_EQ(ListTree(data), (std::vector<std::string>{".lock", "save"}));
}

// flock locks belong to an open file description, so two locks in one process conflict just
// as two processes do.
TEST(DataDirLockTest, SecondLockOnOneDirectoryWaitsForTheFirst) {
  TempDir dir;
  std::string error;
  {
    DataDirLock first;
    ASSERT_TRUE(first.Open(dir.Path(), error)) << error;
    DataDirLock second;
    EXPECT_FALSE(second.Open(dir.Path(), error));
    EXPECT_FALSE(second.IsOpen());
    EXPECT_NE(error.find(dir.Path().string()), std::string::npos) << error;
    EXPECT_NE(error.find("in use by another instance"), std::string::npos) << error;
    // Both locks live in this process, so the holder named in the message is the test itself.
    EXPECT_NE(error.find("(process " + std::to_string(::getpid()) + ")"), std::string::npos)
        << error;
    // Closing releases the lock while the object lives on, and the second lock can be opened
    // although its first attempt failed.
    first.Close();
    EXPECT_TRUE(second.Open(dir.Path(), error)) << error;
  }
  // Leaving the block destroyed a lock that was still open; this one succeeds only if the
  // destructor released it.
  DataDirLock afterBoth;
  EXPECT_TRUE(afterBoth.Open(dir.Path(), error)) << "the destructors let go: " << error;
}

TEST(DataDirLockTest, APathThatIsAFileIsRefusedAndLeftAlone) {
  struct Case {
    const char* name;
    const char* file;  // relative to the data directory's parent
    const char* dataDir;
  };
  const Case cases[] = {
      {"the data directory", "data", "data"},
      {"the save folder", "data/save", "data"},
      {"a parent", "up", "up/data"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    // Creates the parents it needs, so "data/save" gives a real data directory whose save entry is
    // a file.
    WriteBytes(dir.Path() / c.file, "in the way");
    DataDirLock lock;
    std::string error;
    EXPECT_FALSE(lock.Open(dir.Path() / c.dataDir, error));
    EXPECT_FALSE(lock.IsOpen());
    // The message names the entry that is in the way, not the directory asked for: in the last
    // case that is "up" and not "up/data".
    EXPECT_NE(error.find((dir.Path() / c.file).string() + " is a file, not a directory"),
              std::string::npos)
        << error;
    EXPECT_EQ(ReadBytes(dir.Path() / c.file), "in the way");
  }
}

TEST(DataDirLockTest, RemovesOnlyOurLeftoverTemporaryFiles) {
  TempDir dir;
  const fs::path data = dir.Path();
  // The third name contains ".tmp-" twice; the last one, followed by 1-2, is what makes it a
  // leftover.
  const std::vector<std::string> leftovers = {
      ".prefs.json.tmp-4242-1", "save/.PlayerData.json.tmp-77-123", "save/.a.tmp-b.json.tmp-1-2"};
  const std::vector<std::string> others = {
      "prefs.json",
      "save/PlayerData.json",
      "save/PlayerData.json.damaged-1",
      ".prefs.json.tmp-4242-x",             // not a counter
      ".prefs.json.tmp-4242",               // no counter
      "prefs.json.tmp-1-2",                 // no leading dot
      ".tmp-1-2",                           // no name
      "save/old/.PlayerData.json.tmp-1-2",  // below the save folder: not ours to judge
      "notes/.x.tmp-1-2",
  };
  for (const auto& name : leftovers) WriteBytes(data / name, "{\"half\":");
  for (const auto& name : others) WriteBytes(data / name, "keep");
  fs::create_directories(data / "save" / ".dir.tmp-1-2");  // a directory is never ours
  LogCapture log;
  DataDirLock lock;
  std::string error;
  // Opening the directory does the removal, so all files have to be in place before this line.
  ASSERT_TRUE(lock.Open(data, error)) << error;
  EXPECT_EQ(lock.RemovedTemporaryFiles(), 3);
  for (const auto& name : leftovers) EXPECT_FALSE(fs::exists(data / name)) << name;
  // Compares the content too, so a file that was emptied or rewritten would not pass.
  for (const auto& name : others) EXPECT_EQ(ReadBytes(data / name), "keep") << name;
  EXPECT_TRUE(fs::is_directory(data / "save" / ".dir.tmp-1-2"));
  // One summary line for the whole removal, not one per file.
  ASSERT_EQ(log.At(LogLevel::Info).size(), 1u);
  EXPECT_NE(log.At(LogLevel::Info)[0].find("removed 3 temporary file"), std::string::npos);
}

TEST(DataDirLockTest, TemporaryFileNamesAreExactlyTheWritersOwn) {
  // The pattern is a dot, a name, ".tmp-", digits, a dash and digits to the very end. In the third
  // name the first ".tmp-" belongs to the name itself.
  for (const char* name : {".prefs.json.tmp-1-1", ".a.tmp-123456-7890", ".x.tmp-y.tmp-1-2"})
    EXPECT_TRUE(IsTemporaryFileName(name)) << name;
  // Each name breaks one piece of the pattern: no leading dot, an empty name, a missing or
  // non-numeric number, or extra text after the second number.
  for (const char* name : {"", ".", ".tmp-1-2", "a.tmp-1-2", ".a.tmp-1", ".a.tmp--2", ".a.tmp-1-",
                           ".a.tmp-1-2x", ".a.tmp-x-2", ".a.damaged-1", ".a.tmp-1-2-3"})
    EXPECT_FALSE(IsTemporaryFileName(name)) << name;
}

}  // namespace
}  // namespace mf
