#pragma once
// Helpers shared by tests: a scratch directory per test, the log lines a test
// caused, and raw file access that goes around the code under test.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

#include "platform/engine/Log.h"

namespace mf::test {

// A fresh, empty directory, removed with everything in it at the end of the test. It goes under
// $MF_TEST_TMP when the test run sets it (so scratch files stay in the build tree), else under
// the system's temporary directory.
class TempDir {
 public:
  TempDir() {
    static int sCount = 0;
    std::filesystem::path base = std::filesystem::temp_directory_path();
    if (const char* own = std::getenv("MF_TEST_TMP"); own != nullptr && *own != '\0') {
      base = own;
    }
    std::filesystem::create_directories(base);
    // mkdtemp's random part keeps apart processes that share a process id (every test binary
    // of the browser build runs as process 42 under Node, several at once).
    std::string pattern = (base / ("mf-storage-test-" + std::to_string(::getpid()) + "-" +
                                   std::to_string(++sCount) + "-XXXXXX"))
                              .string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      std::perror("TempDir: mkdtemp");
      std::abort();
    }
    mPath = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(mPath, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return mPath; }

 private:
  std::filesystem::path mPath;
};

// Collects every log line written while it lives, from any thread.
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };

  LogCapture() {
    mId = Log::AddListener([this](LogLevel pLevel, const std::string& pText) {
      std::lock_guard<std::mutex> lock(mMutex);
      mLines.push_back({pLevel, pText});
    });
  }
  ~LogCapture() { Log::RemoveListener(mId); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> At(LogLevel pLevel) const {
    std::lock_guard<std::mutex> lock(mMutex);
    std::vector<std::string> texts;
    for (const Line& line : mLines) {
      if (line.level == pLevel) {
        texts.push_back(line.text);
      }
    }
    return texts;
  }
  bool Empty() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mLines.empty();
  }
  void Clear() {
    std::lock_guard<std::mutex> lock(mMutex);
    mLines.clear();
  }

 private:
  int mId = 0;
  mutable std::mutex mMutex;
  std::vector<Line> mLines;
};

inline std::string ReadBytes(const std::filesystem::path& pPath) {
  std::ifstream in(pPath, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& pPath, const std::string& pBytes) {
  std::filesystem::create_directories(pPath.parent_path());
  std::ofstream out(pPath, std::ios::binary | std::ios::trunc);
  out << pBytes;
}

// Every path below `pDir`, relative to it, sorted.
inline std::vector<std::string> ListTree(const std::filesystem::path& pDir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(pDir)) {
    names.push_back(std::filesystem::relative(entry.path(), pDir).string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// How many times pPart occurs in pText (overlapping occurrences count).
inline size_t Count(const std::string& pText, const std::string& pPart) {
  size_t n = 0;
  for (size_t at = pText.find(pPart); at != std::string::npos; at = pText.find(pPart, at + 1)) ++n;
  return n;
}

}  // namespace mf::test
