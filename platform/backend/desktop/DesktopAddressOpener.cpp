#include "platform/backend/desktop/DesktopAddressOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/engine/Log.h"

extern char** environ;

namespace mf::desktop {

DesktopAddressOpener::DesktopAddressOpener(std::string pProgram) : mProgram(std::move(pProgram)) {}

// An opener still running is left to finish on its own; the system reaps it once we are gone.
DesktopAddressOpener::~DesktopAddressOpener() { Reap(false); }

size_t DesktopAddressOpener::Reap(bool pWait) {
  std::vector<pid_t> running;
  for (pid_t child : mChildren) {
    int status = 0;
    pid_t done;
    do {
      done = ::waitpid(child, &status, pWait ? 0 : WNOHANG);
    } while (done < 0 && errno == EINTR);
    // 0: still running. An error means it is not ours to wait for any more.
    if (done == 0) running.push_back(child);
  }
  mChildren = std::move(running);
  return mChildren.size();
}

void DesktopAddressOpener::OpenBrowsable(const std::string& pAddress) {
#if defined(__EMSCRIPTEN__)
  // In the browser there is no program to start: the page opens the address in a new tab.
  EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, pAddress.c_str());
  Log::Info("browser: the page opens " + pAddress);
  return;
#endif
  Reap(false);
  // The vector posix_spawnp wants is of non-const strings; both live until it returns.
  std::string program = mProgram;
  std::string address = pAddress;
  char* argv[] = {program.data(), address.data(), nullptr};
  pid_t child = 0;
  const int error = ::posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
  if (error != 0) {
    Log::Warning("browser: cannot start " + mProgram + " (" + std::strerror(error) +
                 "); the address was not opened");
    return;
  }
  Log::Info("browser: " + mProgram + " opens " + pAddress);
  mChildren.push_back(child);
}

}  // namespace mf::desktop
