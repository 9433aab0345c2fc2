// Kills a process in the middle of writing its save file and preferences, over and over, and
// checks that what it leaves behind always loads: the last record written or the one before,
// never a torn file.
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>

#include "platform/storage/DataDir.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/SaveFile.h"
#include "tests/platform/storage/StorageWriterRecord.h"
#include "tests/support/TestSupport.h"

#ifndef MF_STORAGE_WRITER_PATH
#error "MF_STORAGE_WRITER_PATH must name the storage_writer executable"
#endif

extern char** environ;

namespace mf {
namespace {

using test::LogCapture;
using test::TempDir;
namespace fs = std::filesystem;

struct Leftovers {
  int damaged = 0;
  int temporary = 0;
};

Leftovers CountLeftovers(const fs::path& pDir) {
  Leftovers found;
  for (const auto& entry : fs::recursive_directory_iterator(pDir)) {
    const std::string name = entry.path().filename().string();
    if (name.find(".damaged-") != std::string::npos) {
      ++found.damaged;
    }
    if (name.find(".tmp-") != std::string::npos) {
      ++found.temporary;
    }
  }
  return found;
}

std::string DescribeExit(int pStatus) {
  if (WIFEXITED(pStatus)) {
    return "the writer exited by itself with status " + std::to_string(WEXITSTATUS(pStatus));
  }
  if (WIFSIGNALED(pStatus)) {
    return "the writer died of signal " + std::to_string(WTERMSIG(pStatus));
  }
  return "the writer stopped with wait status " + std::to_string(pStatus);
}

TEST(StorageKillTest, KilledWriterAlwaysLeavesAWholeRecord) {
  constexpr uint32_t kSeed = 20240917;
  constexpr int kRuns = 60;
  std::mt19937 random(kSeed);
  std::uniform_int_distribution<int> delayMicros(1000, 30000);

  TempDir dir;
  LogCapture log;
  const std::string writer = MF_STORAGE_WRITER_PATH;
  const std::string dataDir = dir.Path().string();
  int64_t lastRecord = 0;
  int lastPref = 0;
  int interruptedWrites = 0;
  int previousTemporary = 0;

  for (int run = 0; run < kRuns; ++run) {
    const int delay = delayMicros(random);
    SCOPED_TRACE("seed " + std::to_string(kSeed) + ", run " + std::to_string(run) +
                 ", killed after " + std::to_string(delay) + " us");

    char* argv[] = {const_cast<char*>(writer.c_str()), const_cast<char*>(dataDir.c_str()), nullptr};
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, ready[1], STDOUT_FILENO);
    ::posix_spawn_file_actions_addclose(&actions, ready[0]);
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, writer.c_str(), &actions, nullptr, argv, environ);
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(ready[1]);
    ASSERT_EQ(spawned, 0) << "could not start " << writer;
    // Wait (at most 30 s) for the writer to reach its loop, then let it write for the delay.
    pollfd waitReady{ready[0], POLLIN, 0};
    const bool started = ::poll(&waitReady, 1, 30000) == 1;
    ::close(ready[0]);
    if (!started) ::kill(pid, SIGKILL);
    ASSERT_TRUE(started) << "the writer never reached its loop";
    std::this_thread::sleep_for(std::chrono::microseconds(delay));
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << DescribeExit(status);

    SaveFile save(dir.Path());
    nlohmann::json record;
    const SaveFile::LoadStatus loaded = save.Load(storage_test::kWriterRecordKey, record);
    ASSERT_NE(loaded, SaveFile::LoadStatus::Damaged) << "the writer left a torn record";
    int64_t counter = 0;
    if (loaded == SaveFile::LoadStatus::Missing) {
      ASSERT_EQ(lastRecord, 0) << "the record vanished";
    } else {
      ASSERT_TRUE(record.contains("counter") && record["counter"].is_number_integer())
          << record.dump();
      counter = record["counter"].get<int64_t>();
      ASSERT_GE(counter, lastRecord) << "the record went back in time";
      ASSERT_TRUE(record.contains("payload") && record["payload"].is_string());
      // Whole and belonging to this very counter, not a mix of two writes.
      ASSERT_EQ(record["payload"].get<std::string>(), storage_test::WriterPayload(counter));
    }

    Preferences prefs(dir.Path());
    ASSERT_TRUE(prefs.Open());
    const int pref = prefs.GetInt(storage_test::kWriterPrefKey, 0);
    ASSERT_GE(pref, lastPref) << "the preference went back in time";
    // Each preference is written right after its record.
    ASSERT_TRUE(pref == counter || pref == counter - 1)
        << "record " << counter << ", preference " << pref;

    const Leftovers leftovers = CountLeftovers(dir.Path());
    ASSERT_EQ(leftovers.damaged, 0);
    if (leftovers.temporary > previousTemporary) {
      ++interruptedWrites;
    }
    previousTemporary = leftovers.temporary;
    lastRecord = counter;
    lastPref = pref;
  }

  SCOPED_TRACE("seed " + std::to_string(kSeed));
  EXPECT_TRUE(log.Empty()) << "loading what the writer left should need no repairs";
  // Otherwise the runs above proved nothing.
  EXPECT_GT(lastRecord, 0) << "the writer never got a record written";
  EXPECT_GT(interruptedWrites, 0) << "no kill landed in the middle of a write";

  // A clean start opens the data directory: it removes what the killed writes left behind (up
  // to a whole record each, piling up with every kill), and nothing of what they finished.
  const int leftBehind = CountLeftovers(dir.Path()).temporary;
  EXPECT_GT(leftBehind, 0);
  DataDirLock lock;
  std::string error;
  ASSERT_TRUE(lock.Open(dir.Path(), error)) << error;
  EXPECT_EQ(lock.RemovedTemporaryFiles(), leftBehind);
  EXPECT_EQ(CountLeftovers(dir.Path()).temporary, 0) << "a temporary file is left";
  nlohmann::json record;
  ASSERT_EQ(SaveFile(dir.Path()).Load(storage_test::kWriterRecordKey, record),
            SaveFile::LoadStatus::Ok);
  EXPECT_EQ(record["counter"], lastRecord);
  Preferences prefs(dir.Path());
  ASSERT_TRUE(prefs.Open());
  EXPECT_EQ(prefs.GetInt(storage_test::kWriterPrefKey, 0), lastPref);
}

}  // namespace
}  // namespace mf
