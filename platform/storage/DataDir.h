#pragma once
// Where the game keeps the player's data, and opening it for one run.
#include <filesystem>
#include <string>

namespace mf {

// $XDG_DATA_HOME/mergefront when XDG_DATA_HOME is set and absolute (a relative one is ignored,
// as the XDG rules say), else $HOME/.local/share/mergefront, else ./mergefront-data.
// Only computes the path; nothing is created.
std::filesystem::path DefaultDataDir();

// The data directory, held for one run. Open() makes sure that the directory and its save
// folder exist and are directories, takes an advisory lock (flock on "<dir>/.lock") that
// keeps every other instance of the game out for as long as this object lives, and then
// removes the temporary files that interrupted writes left in the directory and in its save
// folder (see IsTemporaryFileName), and nothing else.
//
// Two instances on one directory would each read the records, change them and write them back
// over the other's changes; the lock is what keeps one run's progress from being lost to
// another's. Every program that writes a data directory holds it. A flock belongs to one open
// file description, so a second DataDirLock on the same directory fails even in one process.
class DataDirLock {
 public:
  DataDirLock() = default;
  ~DataDirLock() { Close(); }
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;

  // False, with one sentence in `pError` naming the path and what is wrong (not a directory,
  // cannot be created, in use by another instance), when the directory cannot be used; then
  // nothing in it but the lock file has been touched.
  bool Open(const std::filesystem::path& pDir, std::string& pError);
  // Lets the next instance in. The destructor does this too.
  void Close();

  bool IsOpen() const { return mFd >= 0; }
  // How many leftover temporary files Open() removed.
  int RemovedTemporaryFiles() const { return mRemoved; }

  static constexpr const char* kLockFileName = ".lock";

 private:
  int mFd = -1;
  int mRemoved = 0;
};

}  // namespace mf
