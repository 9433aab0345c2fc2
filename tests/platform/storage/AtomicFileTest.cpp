/*
 * Checks the storage helpers that write a file whole or not at all, read one back within a size
 * bound, and move a damaged one out of the way. The tests work in a temporary directory and look
 * at both the returned value and what is on disk afterwards, listed as a tree so that a stray
 * temporary shows up. The log is captured as well, because a failure is told through the caller's
 * error string or, where none is given, through the log. The set-aside tests rest on numbered
 * copies that sit beside the original file.
 */
#include "platform/storage/AtomicFile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>
#include <ostream>
#include <string>
#include <tuple>

#include "tests/support/TestSupport.h"

namespace mf {
namespace {

using test::ListTree;
using test::LogCapture;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;
namespace fs = std::filesystem;

// gtest builds a new fixture for each test, so neither files nor captured log lines carry over
// from one test to the next.
class AtomicFileTest : public ::testing::Test {
 protected:
  TempDir mDir;
  LogCapture mLog;
};

struct ContentCase {
  // Ends up in the test's name, so it must be unique and made of letters, digits and underscores.
  const char* name;
  // Carries its own length, so bytes after a NUL still count.
  std::string bytes;
};

// gtest finds this through the argument's namespace; without it a failure would show the parameter
// as raw object bytes.
void PrintTo(const ContentCase& pCase, std::ostream* pOut) { *pOut << pCase.name; }

class AtomicFileContentTest : public AtomicFileTest,
                              public ::testing::WithParamInterface<ContentCase> {};

TEST_P(AtomicFileContentTest, WritesExactlyTheBytesIntoNewDirectories) {
  // Neither "a" nor "b" exists yet, so the write has to create both parents.
  const fs::path file = mDir.Path() / "a" / "b" / "file.bin";
  std::string error;
  ASSERT_TRUE(WriteFileAtomic(file, GetParam().bytes, &error)) << error;

  std::string read;
  ASSERT_EQ(ReadWholeFile(file, read, &error), ReadStatus::Ok) << error;
  EXPECT_EQ(read, GetParam().bytes);
  // Only the file itself: no temporary left beside it.
  EXPECT_EQ(ListTree(mDir.Path()), (std::vector<std::string>{"a", "a/b", "a/b/file.bin"}));
}

std::string ManyBytes() {
  // The 17 extra bytes keep the length off any round block size, so a loop that handled only full
  // blocks would lose the tail.
  std::string bytes(3 * 1024 * 1024 + 17, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) {
    // The pattern repeats every 251 bytes (i = 2 gives 262 % 251 = 11), which fits no power-of-two
    // block, so a block that is repeated or misplaced changes the content.
    bytes[i] = static_cast<char>((i * 131) % 251);
  }
  return bytes;
}

// EmbeddedNul needs the explicit length 4, since a plain literal would end at the first NUL and
// leave just "x". The last argument turns each case's name into the suffix of its test.
INSTANTIATE_TEST_SUITE_P(Contents, AtomicFileContentTest,
                         ::testing::Values(ContentCase{"Empty", ""},
                                           ContentCase{"Text", "{\"a\": 1}\n"},
                                           ContentCase{"EmbeddedNul", std::string("x\0y\0", 4)},
                                           ContentCase{"SeveralMegabytes", ManyBytes()}),
                         [](const auto& pInfo) { return std::string(pInfo.param.name); });

TEST_F(AtomicFileTest, ReplacesAnExistingFileWholly) {
  const fs::path file = mDir.Path() / "file.txt";
  // Much longer than the new content: writing over it in place without truncating would leave 9997
  // old bytes behind "new".
  WriteBytes(file, std::string(10000, 'o'));

  ASSERT_TRUE(WriteFileAtomic(file, "new"));

  EXPECT_EQ(ReadBytes(file), "new");
  EXPECT_EQ(ListTree(mDir.Path()), std::vector<std::string>{"file.txt"});
}

TEST_F(AtomicFileTest, FailedRenameKeepsWhatWasThereAndCleansUp) {
  // A non-empty directory where the file should go: everything up to the rename succeeds.
  const fs::path target = mDir.Path() / "record.json";
  // The file inside makes record.json a directory, which a rename cannot replace with a file, and
  // it shows afterwards whether anything was lost.
  WriteBytes(target / "inside", "keep me");

  std::string error;
  EXPECT_FALSE(WriteFileAtomic(target, "new content", &error));

  // The message has to name the path the caller asked for; the name of a temporary would not help.
  EXPECT_NE(error.find(target.string()), std::string::npos) << error;
  EXPECT_EQ(ReadBytes(target / "inside"), "keep me");
  EXPECT_EQ(ListTree(mDir.Path()), (std::vector<std::string>{"record.json", "record.json/inside"}));
}

TEST_F(AtomicFileTest, ParentThatIsAFileFailsAndLogsWhenNoErrorStringIsGiven) {
  WriteBytes(mDir.Path() / "blocker", "a file, not a directory");

  EXPECT_FALSE(WriteFileAtomic(mDir.Path() / "blocker" / "sub" / "x.json", "{}"));

  const auto errors = mLog.At(LogLevel::Error);
  // Stops here on a wrong count, because the next line indexes the first entry.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find((mDir.Path() / "blocker").string()), std::string::npos) << errors[0];
  EXPECT_EQ(ReadBytes(mDir.Path() / "blocker"), "a file, not a directory");
}

TEST_F(AtomicFileTest, MissingFileIsQuietAndUnreadableOneIsReported) {
  // Starts filled, so the emptiness check below proves that a read which finds nothing clears the
  // output.
  std::string out = "stale";
  std::string error;
  EXPECT_EQ(ReadWholeFile(mDir.Path() / "nothing.json", out, &error), ReadStatus::Missing);
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(error.empty());
  // A missing parent counts as a missing file too. No error string is passed, so a complaint would
  // land in the log, which must stay empty.
  EXPECT_EQ(ReadWholeFile(mDir.Path() / "no-dir" / "nothing.json", out), ReadStatus::Missing);
  EXPECT_TRUE(mLog.Empty());

  fs::create_directories(mDir.Path() / "adir");
  EXPECT_EQ(ReadWholeFile(mDir.Path() / "adir", out, &error), ReadStatus::Unreadable);
  EXPECT_NE(error.find("adir"), std::string::npos) << error;
}

// Whatever sits where one of our files should be, a read ends at once, reads nothing, and says
// which path is wrong and how.
TEST_F(AtomicFileTest, OnlyRegularFilesUpToTheBoundAreRead) {
  struct Case {
    const char* name;
    // Builds the obstacle and returns its path. It runs inside the loop, so each obstacle appears
    // just before its own read.
    std::function<fs::path()> make;
    size_t bound;
    // A part of the expected message, not all of it.
    const char* problem;
  };
  const Case cases[] = {
      {"directory",
       [&] {
         fs::create_directories(mDir.Path() / "prefs.json");
         return mDir.Path() / "prefs.json";
       },
       kMaxReadBytes, "it is a directory"},
      // Opening a FIFO for reading would wait for a writer that never comes.
      {"fifo",
       [&] {
         const fs::path fifo = mDir.Path() / "fifo.json";
         // EXPECT and not ASSERT, because ASSERT returns without a value and this lambda returns a
         // path.
         EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
         return fifo;
       },
       kMaxReadBytes, "it is not a regular file"},
      // Endless: it would fill the memory.
      {"endless device", [] { return fs::path("/dev/zero"); }, kMaxReadBytes,
       "it is not a regular file"},
      {"one byte over a small bound",
       [&] {
         WriteBytes(mDir.Path() / "big.json", std::string(101, 'x'));
         return mDir.Path() / "big.json";
       },
       100, "it is larger than 100 bytes"},
      // Sparse, so it costs no disk.
      {"over the default bound",
       [&] {
         const fs::path big = mDir.Path() / "huge.json";
         WriteBytes(big, "{");
         fs::resize_file(big, kMaxReadBytes + 1);
         return big;
       },
       kMaxReadBytes, "larger than"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path path = c.make();
    // The read runs on its own thread so that one that hangs is noticed. The async policy matters:
    // a deferred task would not start until asked for its result. The references it captures stay
    // valid because both ways out of this pass wait for it.
    auto read = std::async(std::launch::async, [&] {
      std::string out = "stale";
      std::string error;
      ReadStatus status = ReadWholeFile(path, out, &error, c.bound);
      return std::make_tuple(status, out, error);
    });
    if (read.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
      // Let a reader stuck in a FIFO go, so that the test can end.
      int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
      // Opening and closing the write end wakes the reader and then gives it end of file. Where
      // nobody is reading, O_NONBLOCK makes the open fail instead of wait, hence the check.
      if (fd >= 0) ::close(fd);
      ADD_FAILURE() << "the read did not end";
      read.wait();
      continue;
    }
    const auto [status, out, error] = read.get();
    EXPECT_EQ(status, ReadStatus::Unreadable);
    // No partial content and no old content may be left after a refusal.
    EXPECT_TRUE(out.empty());
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;
    EXPECT_NE(error.find(c.problem), std::string::npos) << error;
  }

  // At the bound exactly, the file is read.
  WriteBytes(mDir.Path() / "fits.json", std::string(100, 'y'));
  std::string out;
  EXPECT_EQ(ReadWholeFile(mDir.Path() / "fits.json", out, nullptr, 100), ReadStatus::Ok);
  EXPECT_EQ(out, std::string(100, 'y'));
  EXPECT_TRUE(mLog.Empty());
}

TEST_F(AtomicFileTest, SetAsideTakesTheFirstFreeNumberAndSaysWhereItWent) {
  const fs::path file = mDir.Path() / "PlayerData.json";
  // Numbers 1 and 3 are taken below, so the free one is the gap at 2 and not 4, the number after
  // the highest.
  WriteBytes(file, "{broken");
  WriteBytes(mDir.Path() / "PlayerData.json.damaged-1", "older damage");
  WriteBytes(mDir.Path() / "PlayerData.json.damaged-3", "even older");

  auto kept = SetAside(file, "not JSON: test");

  const fs::path expected = mDir.Path() / "PlayerData.json.damaged-2";
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(*kept, expected);
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(ReadBytes(expected), "{broken");
  EXPECT_EQ(ReadBytes(mDir.Path() / "PlayerData.json.damaged-1"), "older damage");
  EXPECT_EQ(ReadBytes(mDir.Path() / "PlayerData.json.damaged-3"), "even older");

  const auto warnings = mLog.At(LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  // Pins the whole sentence: the damaged file by its bare name, the reason as passed in, and the
  // copy by its full path.
  EXPECT_EQ(warnings[0], "storage: PlayerData.json is damaged (not JSON: test); kept it as " +
                             expected.string() + " and starting from defaults");
  EXPECT_TRUE(mLog.At(LogLevel::Error).empty());
}

TEST_F(AtomicFileTest, SetAsideGivesUpRatherThanPilingUpCopiesForever) {
  const fs::path file = mDir.Path() / "prefs.json";
  WriteBytes(file, "damaged again");
  // Takes each number from 1 up to the limit, so no free name is left.
  for (int n = 1; n <= kMaxSetAsideCopies; ++n) {
    WriteBytes(mDir.Path() / ("prefs.json.damaged-" + std::to_string(n)), "copy");
  }

  EXPECT_FALSE(SetAside(file, "the file is empty").has_value());

  // Giving up leaves the damaged file where it was, so its content is not lost.
  EXPECT_EQ(ReadBytes(file), "damaged again");
  EXPECT_FALSE(
      fs::exists(mDir.Path() / ("prefs.json.damaged-" + std::to_string(kMaxSetAsideCopies + 1))));
  const auto errors = mLog.At(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];
  EXPECT_TRUE(mLog.At(LogLevel::Warning).empty());
}

TEST_F(AtomicFileTest, SetAsideOfAMissingFileFails) {
  EXPECT_FALSE(SetAside(mDir.Path() / "gone.json", "whatever").has_value());
  EXPECT_EQ(mLog.At(LogLevel::Error).size(), 1u);
  EXPECT_TRUE(ListTree(mDir.Path()).empty());
}

}  // namespace
}  // namespace mf
