#include "platform/engine/FatalError.h"

#include <cstdio>
#include <cstdlib>

namespace mf {

void FatalError(std::string_view pWhy) {
  // Straight to the stream, not through the log: its listeners may belong to the very state
  // that is missing, and its echo may be switched off.
  std::fprintf(stderr, "[fatal] %.*s\n", static_cast<int>(pWhy.size()), pWhy.data());
  std::fflush(stderr);
  std::abort();
}

}  // namespace mf
