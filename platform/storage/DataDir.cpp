#include "platform/storage/DataDir.h"

#include <cstdlib>
#include <string>

namespace mf {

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

}  // namespace mf
