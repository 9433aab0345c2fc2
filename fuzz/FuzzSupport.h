#pragma once
// Shared by the fuzz targets: the check that turns a broken invariant into a crash libFuzzer
// keeps, a quiet log, and a scratch data directory for the readers that only read files.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "platform/engine/Log.h"

namespace mf::fuzz {

// A broken invariant is a finding as much as a sanitizer report: say which one and abort, so
// that libFuzzer stores the input.
[[noreturn]] inline void Broken(const char* pFile, int pLine, const char* pCondition,
                                const std::string& pDetail) {
  std::fprintf(stderr, "%s:%d: invariant broken: %s\n  %s\n", pFile, pLine, pCondition,
               pDetail.c_str());
  std::fflush(stderr);
  std::abort();
}

// The game's log says a lot about damaged files, which is most of what a fuzzer feeds it;
// echoing every line would cost more than the reading. MF_FUZZ_LOG=1 brings it back for
// looking at one input.
inline void QuietLog() {
  const char* keep = std::getenv("MF_FUZZ_LOG");
  if (keep == nullptr || *keep == '\0' || *keep == '0') Log::SetEchoToStderr(false);
}

inline std::string ReadBytes(const std::filesystem::path& pPath) {
  std::ifstream in(pPath, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& pPath, const uint8_t* pData, size_t pSize) {
  std::filesystem::create_directories(pPath.parent_path());
  std::ofstream out(pPath, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(pData), static_cast<std::streamsize>(pSize));
  if (!out.flush()) Broken(__FILE__, __LINE__, "write", "cannot write " + pPath.string());
}

// One data directory per fuzzing process (see Scratch()), emptied before each input. It lives in
// memory
// (/dev/shm) where there is one, since every save is flushed to the disk; $MF_FUZZ_SCRATCH
// overrides the parent (scripts/fuzz points it at its own scratch area, which it removes).
class ScratchDir {
 public:
  ScratchDir() {
    std::filesystem::path base;
    if (const char* own = std::getenv("MF_FUZZ_SCRATCH"); own != nullptr && *own != '\0') {
      base = own;
    } else if (::access("/dev/shm", W_OK) == 0) {
      base = "/dev/shm";
    } else {
      base = std::filesystem::temp_directory_path();
    }
    mPath = base / ("mergefront-fuzz-" + std::to_string(::getpid()));
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(mPath, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  // Empties the directory (creating it the first time) and returns it.
  const std::filesystem::path& Fresh() {
    std::error_code ec;
    std::filesystem::remove_all(mPath, ec);
    std::filesystem::create_directories(mPath, ec);
    if (ec) Broken(__FILE__, __LINE__, "scratch", mPath.string() + ": " + ec.message());
    return mPath;
  }
  const std::filesystem::path& Path() const { return mPath; }

 private:
  std::filesystem::path mPath;
};

// The process's scratch directory. A static, so that it is removed when libFuzzer ends the run
// with exit(); after a crash it stays, with the files of the input that crashed.
inline ScratchDir& Scratch() {
  static ScratchDir sDir;
  return sDir;
}

}  // namespace mf::fuzz

// Aborts with the condition's text and a detail when the condition does not hold.
#define MF_FUZZ_CHECK(pCondition, pDetail)                                             \
  do {                                                                                 \
    if (!(pCondition)) ::mf::fuzz::Broken(__FILE__, __LINE__, #pCondition, (pDetail)); \
  } while (0)
