#include "platform/storage/AtomicFile.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <system_error>
#include <vector>

#include "platform/engine/Log.h"

namespace mf {

namespace fs = std::filesystem;

namespace {

std::string ErrnoText(int pErrno) { return std::generic_category().message(pErrno); }

// Sends a failure to the caller's string, or to the log when the caller gave none.
void Report(std::string* pError, const std::string& pMessage) {
  if (pError != nullptr) {
    *pError = pMessage;
  } else {
    Log::Error("storage: " + pMessage);
  }
}

// The directory a file lives in, as something open() accepts.
fs::path DirectoryOf(const fs::path& pFile) {
  fs::path dir = pFile.parent_path();
  return dir.empty() ? fs::path(".") : dir;
}

int OpenRetrying(const char* pPath, int pFlags, mode_t pMode = 0) {
  int fd;
  do {
    fd = ::open(pPath, pFlags, pMode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

int FsyncRetrying(int pFd) {
  int result;
  do {
    result = ::fsync(pFd);
  } while (result != 0 && errno == EINTR);
  return result;
}

// Flushes a directory's entries (a rename, a new file) to the disk. Returns 0 or an errno.
// Some filesystems cannot sync a directory at all; there is nothing more to do on them, so
// that is not a failure.
int SyncDirectory(const fs::path& pDir) {
  int fd = OpenRetrying(pDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    return errno;
  }
  int result = FsyncRetrying(fd) == 0 ? 0 : errno;
  ::close(fd);
  if (result == EINVAL || result == ENOTSUP) {
    result = 0;
  }
  return result;
}

// Creates `pDir` and any missing parents, and makes each new directory entry durable, so a
// file written below them right after does not vanish with its directory on a power loss.
bool MakeDirectories(const fs::path& pDir, std::string& pError) {
  std::error_code ec;
  if (fs::is_directory(pDir, ec)) {
    return true;
  }
  std::vector<fs::path> missing;
  for (fs::path p = pDir; !p.empty(); p = p.parent_path()) {
    if (fs::exists(p, ec)) {
      if (!fs::is_directory(p, ec)) {
        pError = p.string() + " is " +
                 (fs::is_regular_file(p, ec) ? "a file" : "something other than a directory") +
                 ", not a directory";
        return false;
      }
      break;
    }
    missing.push_back(p);
    if (p == p.parent_path()) {
      break;
    }
  }
  fs::create_directories(pDir, ec);
  if (ec || !fs::is_directory(pDir, ec)) {
    pError = "could not create the directory " + pDir.string() + ": " +
             (ec ? ec.message() : std::string("something else is in the way"));
    return false;
  }
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    if (int err = SyncDirectory(DirectoryOf(*it)); err != 0) {
      pError = "could not flush the new directory " + it->string() + " to disk: " + ErrnoText(err);
      return false;
    }
  }
  return true;
}

// Writes every byte, carrying on after short writes and interrupted calls. Returns 0 or an errno.
int WriteAll(int pFd, std::string_view pContent) {
  const char* data = pContent.data();
  size_t left = pContent.size();
  while (left > 0) {
    ssize_t written = ::write(pFd, data, left);
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      return errno;
    }
    if (written == 0) {
      // A regular file only does this when it cannot grow; waiting will not help.
      return ENOSPC;
    }
    data += written;
    left -= static_cast<size_t>(written);
  }
  return 0;
}

// Creates a fresh temporary file beside `pTarget`. The pid keeps two processes apart and the
// counter keeps two writes in one process apart; a stale file from a killed process that
// happened to have our pid is stepped over rather than reused.
int CreateTempFile(const fs::path& pTarget, fs::path& pTempOut, std::string& pError) {
  static std::atomic<unsigned long> sCounter{0};
  const fs::path dir = DirectoryOf(pTarget);
  const std::string prefix =
      "." + pTarget.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-";
  int err = EEXIST;
  for (int attempt = 0; attempt < 100 && err == EEXIST; ++attempt) {
    pTempOut = dir / (prefix + std::to_string(sCounter.fetch_add(1) + 1));
    int fd = OpenRetrying(pTempOut.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      return fd;
    }
    err = errno;
  }
  pError = "could not create a temporary file " + pTempOut.string() + ": " + ErrnoText(err);
  return -1;
}

// rename() that fails with EEXIST instead of replacing the target.
int RenameNoReplace(const fs::path& pFrom, const fs::path& pTo) {
#if !defined(__EMSCRIPTEN__)  // the browser's file system has no renameat2
  if (::renameat2(AT_FDCWD, pFrom.c_str(), AT_FDCWD, pTo.c_str(), RENAME_NOREPLACE) == 0) {
    return 0;
  }
  if (errno != EINVAL && errno != ENOSYS) {
    return errno;
  }
#endif
  // The filesystem cannot refuse to replace; check first. Only this process moves these files.
  struct stat st;
  if (::lstat(pTo.c_str(), &st) == 0) {
    return EEXIST;
  }
  return ::rename(pFrom.c_str(), pTo.c_str()) == 0 ? 0 : errno;
}

bool AllDigits(std::string_view pText) {
  return !pText.empty() &&
         std::all_of(pText.begin(), pText.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

bool CreateDirectoriesDurably(const fs::path& pDir, std::string* pError) {
  std::string error;
  if (MakeDirectories(pDir, error)) {
    return true;
  }
  Report(pError, error);
  return false;
}

bool IsTemporaryFileName(std::string_view pName) {
  // The last ".tmp-", so that a target whose own name holds ".tmp-" still counts.
  const size_t tmp = pName.rfind(".tmp-");
  if (pName.empty() || pName.front() != '.' || tmp == std::string_view::npos || tmp < 2) {
    return false;
  }
  const std::string_view numbers = pName.substr(tmp + 5);
  const size_t dash = numbers.find('-');
  return dash != std::string_view::npos && AllDigits(numbers.substr(0, dash)) &&
         AllDigits(numbers.substr(dash + 1));
}

bool WriteFileAtomic(const fs::path& pPath, std::string_view pContent, std::string* pError) {
  if (!pPath.has_filename()) {
    Report(pError, "cannot write \"" + pPath.string() + "\": not a file name");
    return false;
  }
  std::string error;
  if (!MakeDirectories(DirectoryOf(pPath), error)) {
    Report(pError, "could not write " + pPath.string() + ": " + error);
    return false;
  }

  fs::path temp;
  int fd = CreateTempFile(pPath, temp, error);
  if (fd < 0) {
    Report(pError, "could not write " + pPath.string() + ": " + error);
    return false;
  }
  auto fail = [&](const std::string& pWhat, int pErrno) {
    if (fd >= 0) {
      ::close(fd);
    }
    ::unlink(temp.c_str());
    Report(pError, "could not write " + pPath.string() + ": " + pWhat + ": " + ErrnoText(pErrno) +
                       " (the previous file, if any, is unchanged)");
    return false;
  };

  if (int err = WriteAll(fd, pContent); err != 0) {
    return fail("writing " + temp.filename().string(), err);
  }
  // The data must be on the disk before the rename makes it the file; otherwise a power loss
  // right after the rename can leave the new name pointing at an empty or partial file.
  if (FsyncRetrying(fd) != 0) {
    int err = errno;
    return fail("flushing " + temp.filename().string() + " to disk", err);
  }
  int closeResult = ::close(fd);
  int closeErrno = errno;
  fd = -1;
  // On Linux the descriptor is gone even when close() reports EINTR, and the data is already
  // flushed, so only a real error counts.
  if (closeResult != 0 && closeErrno != EINTR) {
    return fail("closing " + temp.filename().string(), closeErrno);
  }
  if (::rename(temp.c_str(), pPath.c_str()) != 0) {
    int err = errno;
    return fail("renaming " + temp.filename().string() + " over it", err);
  }
  // The new file is in place from here on; what is left is making the rename itself durable.
  if (int err = SyncDirectory(DirectoryOf(pPath)); err != 0) {
    Report(pError, "wrote " + pPath.string() + " but could not flush its directory to disk (" +
                       ErrnoText(err) + "); a power loss now may bring back the previous file");
    return false;
  }
#if defined(__EMSCRIPTEN__)
  // In the browser the data directory lives in memory and is copied to the page's IndexedDB
  // by the page (platform/backend/web/pre.js), one copy at a time: ask for one now.
  EM_ASM({
    if (Module["mfDataWritten"]) Module["mfDataWritten"]();
  });
#endif
  return true;
}

ReadStatus ReadWholeFile(const fs::path& pPath, std::string& pOut, std::string* pError,
                         size_t pMaxBytes) {
  pOut.clear();
  // O_NONBLOCK so that a FIFO sitting where a file should be cannot hang us in open().
  int fd = OpenRetrying(pPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    int err = errno;
    if (err == ENOENT) {
      return ReadStatus::Missing;
    }
    Report(pError, "could not open " + pPath.string() + ": " + ErrnoText(err));
    return ReadStatus::Unreadable;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    int err = errno;
    ::close(fd);
    Report(pError, "could not read " + pPath.string() + ": " + ErrnoText(err));
    return ReadStatus::Unreadable;
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    Report(pError, "could not read " + pPath.string() + ": " +
                       (S_ISDIR(st.st_mode) ? "it is a directory" : "it is not a regular file"));
    return ReadStatus::Unreadable;
  }
  auto tooLarge = [&] {
    ::close(fd);
    Report(pError, "could not read " + pPath.string() + ": it is larger than " +
                       std::to_string(pMaxBytes) + " bytes");
    return ReadStatus::Unreadable;
  };
  if (static_cast<uint64_t>(st.st_size) > pMaxBytes) return tooLarge();
  std::string content;
  content.reserve(static_cast<size_t>(st.st_size));
  char buffer[64 * 1024];
  for (;;) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) {
        continue;
      }
      int err = errno;
      ::close(fd);
      Report(pError, "could not read " + pPath.string() + ": " + ErrnoText(err));
      return ReadStatus::Unreadable;
    }
    if (got == 0) {
      break;
    }
    // The file may grow while we read it.
    if (content.size() + static_cast<size_t>(got) > pMaxBytes) return tooLarge();
    content.append(buffer, static_cast<size_t>(got));
  }
  ::close(fd);
  pOut = std::move(content);
  return ReadStatus::Ok;
}

std::optional<fs::path> SetAside(const fs::path& pFile, const std::string& pReason,
                                 const std::string& pInstead) {
  const std::string name = pFile.filename().string();
  const std::string damaged = name + " is damaged (" + pReason + ")";
  for (int n = 1; n <= kMaxSetAsideCopies; ++n) {
    fs::path target = pFile;
    target += ".damaged-" + std::to_string(n);
    int err = RenameNoReplace(pFile, target);
    if (err == EEXIST) {
      continue;
    }
    if (err != 0) {
      Log::Error("storage: " + damaged + " but could not be kept aside as " + target.string() +
                 ": " + ErrnoText(err) + "; leaving " + pFile.string() + " untouched");
      return std::nullopt;
    }
    // Best effort: the copy is evidence, not data, and it is already out of the way.
    SyncDirectory(DirectoryOf(pFile));
    Log::Warning("storage: " + damaged + "; kept it as " + target.string() + " and " + pInstead);
    return target;
  }
  Log::Error("storage: " + damaged + " but " + std::to_string(kMaxSetAsideCopies) +
             " damaged copies of it are already kept; leaving " + pFile.string() + " untouched");
  return std::nullopt;
}

}  // namespace mf
