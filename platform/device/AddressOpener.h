#pragma once
// Opens an address in the system's browser. Only http and https addresses are opened: the
// check is here, in front of every implementation, so no backend can be handed anything else.
#include <string>

namespace mf {

class AddressOpener {
 public:
  virtual ~AddressOpener() = default;

  // Opens pAddress when IsBrowsable; anything else is refused with a warning and goes no
  // further.
  void Open(const std::string& pAddress);

  // "http://" or "https://" (any letter case), a host (at least one character that is not
  // "/", "?" or "#"), and only printable ASCII without spaces.
  static bool IsBrowsable(const std::string& pAddress);

 protected:
  // An address that passed IsBrowsable.
  virtual void OpenBrowsable(const std::string& pAddress) = 0;
};

}  // namespace mf
