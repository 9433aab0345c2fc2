#pragma once
// Opens http and https addresses in the system's browser: "xdg-open ADDRESS", started with
// posix_spawnp and an argument vector, never through a shell, so nothing in an address is
// ever read as a command. The game does not wait for the browser; finished openers are reaped
// at the next address and when the opener goes.
#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/device/AddressOpener.h"

namespace mf::desktop {

class DesktopAddressOpener : public AddressOpener {
 public:
  // pProgram is looked up on the PATH (tests give one of their own).
  explicit DesktopAddressOpener(std::string pProgram = "xdg-open");
  ~DesktopAddressOpener() override;
  DesktopAddressOpener(const DesktopAddressOpener&) = delete;
  DesktopAddressOpener& operator=(const DesktopAddressOpener&) = delete;

  // Reaps the openers that have finished (all of them, waiting, with pWait); returns how many
  // are still running.
  size_t Reap(bool pWait);

 protected:
  void OpenBrowsable(const std::string& pAddress) override;

 private:
  std::string mProgram;
  std::vector<pid_t> mChildren;
};

}  // namespace mf::desktop
