#include <cstdlib>

#include "app/GameApp.h"

int main(int argc, char** argv) {
  const int rc = app::Main(argc, argv);
#if defined(__EMSCRIPTEN__)
  // In the browser main has been suspended and resumed once a frame; its return value then
  // reaches nobody, so the page would never hear that the game ended. exit says it.
  std::exit(rc);
#endif
  return rc;
}
