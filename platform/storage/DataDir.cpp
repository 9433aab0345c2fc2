#include "platform/storage/DataDir.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

#include "platform/engine/Log.h"
#include "platform/storage/AtomicFile.h"

namespace mf {

namespace fs = std::filesystem;

namespace {

std::string ErrnoText(int pErrno) { return std::generic_category().message(pErrno); }

// The process that holds the lock writes its id into the lock file, so that the message can
// say which one it is; the file may be empty or stale, which only makes the message vaguer.
std::string HolderOf(int pFd) {
  char buffer[32] = {};
  ssize_t got = ::pread(pFd, buffer, sizeof buffer - 1, 0);
  if (got <= 0) return {};
  std::string text(buffer, static_cast<size_t>(got));
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return {};
  return " (process " + text + ")";
}

// Removes our own leftover temporary files directly in `pDir`; returns how many went.
int RemoveLeftovers(const fs::path& pDir) {
  int removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(pDir, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& path = it->path();
    std::error_code statError;
    // Only regular files: a directory or a link with such a name is not ours.
    if (!IsTemporaryFileName(path.filename().string()) ||
        !fs::is_regular_file(fs::symlink_status(path, statError))) {
      continue;
    }
    std::error_code removeError;
    if (fs::remove(path, removeError)) {
      ++removed;
    } else if (removeError) {
      Log::Warning("storage: could not remove the leftover temporary file " + path.string() + ": " +
                   removeError.message());
    }
  }
  if (ec) {
    Log::Warning("storage: could not look for leftover temporary files in " + pDir.string() + ": " +
                 ec.message());
  }
  return removed;
}

}  // namespace

std::filesystem::path DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr) {
    std::filesystem::path base(xdg);
    if (base.is_absolute()) {
      return base / "mergefront";
    }
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    return std::filesystem::path(home) / ".local" / "share" / "mergefront";
  }
  // No home at all (a bare service account, a stripped environment): next to wherever we run.
  return std::filesystem::path(".") / "mergefront-data";
}

bool DataDirLock::Open(const fs::path& pDir, std::string& pError) {
  Close();
  std::string why;
  if (!CreateDirectoriesDurably(pDir, &why)) {
    pError = "cannot use the data directory: " + why;
    return false;
  }

  const fs::path lockFile = pDir / kLockFileName;
  int fd;
  do {
    fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    pError = "cannot use the data directory " + pDir.string() + ": cannot open its lock file " +
             lockFile.string() + ": " + ErrnoText(errno);
    return false;
  }
  int locked;
  do {
    locked = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0) {
    const int err = errno;
    if (err == EWOULDBLOCK) {
      pError = "the data directory " + pDir.string() +
               " is in use by another instance of the game" + HolderOf(fd) +
               "; only one may use it at a time";
      ::close(fd);
      return false;
    }
    // A filesystem without locks (some network mounts): refusing to run there at all would be
    // worse than the risk the lock guards against.
    Log::Warning("storage: could not lock " + lockFile.string() + " (" + ErrnoText(err) +
                 "); another instance of the game could use " + pDir.string() +
                 " at the same time");
  }
  mFd = fd;
  // Only a second instance's message reads this, so a failure to write it changes nothing.
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd, 0) == 0) {
    ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
    (void)written;
  }

  const fs::path saveDir = pDir / "save";
  if (!CreateDirectoriesDurably(saveDir, &why)) {
    pError = "cannot use the save folder: " + why;
    Close();
    return false;
  }

  // Nobody else writes here while we hold the lock, so every temporary file is a leftover of a
  // write that was killed before its rename.
  mRemoved = RemoveLeftovers(pDir) + RemoveLeftovers(saveDir);
  if (mRemoved > 0) {
    Log::Info("storage: removed " + std::to_string(mRemoved) +
              " temporary file(s) left by interrupted writes in " + pDir.string());
  }
  return true;
}

void DataDirLock::Close() {
  if (mFd >= 0) {
    // Closing the descriptor releases the lock.
    ::close(mFd);
    mFd = -1;
  }
}

}  // namespace mf
