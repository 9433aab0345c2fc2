// Opening the data directory, as the real executable does it: one instance per directory, a save
// folder that is a folder, and no leftovers of interrupted writes.
#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/GamePath.h"
#include "tests/support/RunProcess.h"
#include "tests/support/TestSupport.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using mf::test::ReadBytes;
using mf::test::RunProcess;
using mf::test::TempDir;
using mf::test::WriteBytes;

using mf::test::kGame;

mf::test::ProcessResult Start(const fs::path& pDataDir) {
  return RunProcess(kGame, {"--headless", "--data-dir", pDataDir.string(), "--frames", "5"});
}

using mf::test::Count;

int LoginCount(const fs::path& pDataDir) {
  auto record =
      nlohmann::json::parse(ReadBytes(pDataDir / "save" / "PlayerData.json"), nullptr, false);
  return record.is_object() && record.contains("mLoginCount") ? record["mLoginCount"].get<int>()
                                                              : -1;
}

// Before: every run logged the record as damaged and kept no progress, silently.
TEST(DataDirRunTest, SaveFolderThatIsAFileStopsTheGameSayingSo) {
  TempDir dir;
  WriteBytes(dir.Path() / "save", "not a folder");
  auto run = Start(dir.Path());
  EXPECT_EQ(run.exitCode, 1) << run.err;
  EXPECT_EQ(Count(run.err, (dir.Path() / "save").string()), 1u) << run.err;
  EXPECT_NE(run.err.find("is a file, not a directory"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("damaged"), std::string::npos) << run.err;
  EXPECT_EQ(ReadBytes(dir.Path() / "save"), "not a folder");
}

TEST(DataDirRunTest, DataDirectoryThatIsAFileStopsTheGame) {
  TempDir dir;
  WriteBytes(dir.Path() / "data", "not a folder");
  auto run = Start(dir.Path() / "data");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find((dir.Path() / "data").string()), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("is a file, not a directory"), std::string::npos) << run.err;
}

// The lock is flock() on <dir>/.lock, held for the whole run; here the test holds it, as a
// running game would.
TEST(DataDirRunTest, SecondInstanceOnOneDataDirectoryStops) {
  TempDir dir;
  int fd = ::open((dir.Path() / ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
  auto second = Start(dir.Path());
  EXPECT_EQ(second.exitCode, 1) << second.err;
  EXPECT_NE(second.err.find("in use"), std::string::npos) << second.err;
  EXPECT_NE(second.err.find(dir.Path().string()), std::string::npos) << second.err;
  EXPECT_FALSE(fs::exists(dir.Path() / "prefs.json")) << "the second instance wrote nothing";
  EXPECT_FALSE(fs::exists(dir.Path() / "save" / "PlayerData.json"));
  ::close(fd);

  auto later = Start(dir.Path());
  EXPECT_EQ(later.exitCode, 0) << later.err;
  EXPECT_EQ(LoginCount(dir.Path()), 1);
}

// Before the lock, twelve parallel starts on one directory ended with a login count of 4: each
// read the record, counted its login and wrote the record back over the others'.
TEST(DataDirRunTest, ParallelStartsLoseNoLogin) {
  TempDir dir;
  constexpr int kStarts = 12;
  const std::string dataDir = dir.Path().string();
  std::vector<pid_t> pids;
  for (int i = 0; i < kStarts; ++i) {
    const std::string errFile = (dir.Path() / ("err-" + std::to_string(i))).string();
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    ::posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(),
                                       O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> args = {kGame, "--headless", "--data-dir", dataDir, "--frames", "20"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, kGame.c_str(), &actions, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    ASSERT_EQ(spawned, 0);
    pids.push_back(pid);
  }
  int played = 0;
  for (int i = 0; i < kStarts; ++i) {
    int status = 0;
    ASSERT_EQ(::waitpid(pids[i], &status, 0), pids[i]);
    ASSERT_TRUE(WIFEXITED(status));
    const std::string err = ReadBytes(dir.Path() / ("err-" + std::to_string(i)));
    if (WEXITSTATUS(status) == 0) {
      ++played;
    } else {
      EXPECT_EQ(WEXITSTATUS(status), 1) << err;
      EXPECT_NE(err.find("in use"), std::string::npos) << err;
    }
  }
  EXPECT_GE(played, 1);
  EXPECT_EQ(LoginCount(dir.Path()), played) << "every start that played counted its login";
}

}  // namespace
