#pragma once
// A fresh data directory for one run, under the system's temporary folder (TMPDIR, else /tmp):
// the autoplay's, when no --data-dir is given, so that its levels never play into the player's
// own save. Removed with everything in it when the object goes, unless it was told to keep it.
#include <filesystem>
#include <string>

namespace app {

class ScratchDataDir {
 public:
  ScratchDataDir() = default;
  ~ScratchDataDir();
  ScratchDataDir(const ScratchDataDir&) = delete;
  ScratchDataDir& operator=(const ScratchDataDir&) = delete;

  // Makes a new, empty directory named pPrefix followed by six random characters, in pBase
  // (empty: the system's temporary folder); false with one sentence in pError when none can be
  // made.
  bool Create(const std::string& pPrefix, std::string& pError,
              const std::filesystem::path& pBase = {});
  void SetKeep(bool pKeep) { mKeep = pKeep; }

  const std::filesystem::path& Path() const { return mPath; }

 private:
  std::filesystem::path mPath;
  bool mKeep = false;
};

}  // namespace app
