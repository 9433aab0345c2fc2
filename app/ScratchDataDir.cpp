#include "app/ScratchDataDir.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

namespace app {

ScratchDataDir::~ScratchDataDir() {
  if (mPath.empty() || mKeep) return;
  std::error_code ec;
  std::filesystem::remove_all(mPath, ec);
}

bool ScratchDataDir::Create(const std::string& pPrefix, std::string& pError,
                            const std::filesystem::path& pBase) {
  std::error_code ec;
  std::filesystem::path base = pBase;
  if (base.empty()) base = std::filesystem::temp_directory_path(ec);
  if (ec) base = "/tmp";
  std::string pattern = (base / (pPrefix + "XXXXXX")).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  // mkdtemp makes the directory itself, so no other program can take the name in between.
  if (!::mkdtemp(name.data())) {
    pError =
        "cannot make a temporary data directory in " + base.string() + ": " + std::strerror(errno);
    return false;
  }
  mPath = name.data();
  return true;
}

}  // namespace app
