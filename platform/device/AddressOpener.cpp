#include "platform/device/AddressOpener.h"

#include <cctype>

#include "platform/engine/Log.h"

namespace mf {

bool AddressOpener::IsBrowsable(const std::string& pAddress) {
  std::string lower;
  for (char c : pAddress) {
    const unsigned char u = static_cast<unsigned char>(c);
    // No spaces, controls or raw non-ASCII bytes: an address has them percent-encoded, and
    // whatever hands it to a browser must not see a second argument or a line break in it.
    if (u <= 0x20 || u >= 0x7f) return false;
    lower += static_cast<char>(std::tolower(u));
  }
  size_t hostStart = 0;
  if (lower.rfind("http://", 0) == 0)
    hostStart = 7;
  else if (lower.rfind("https://", 0) == 0)
    hostStart = 8;
  else
    return false;
  return hostStart < lower.size() && lower[hostStart] != '/' && lower[hostStart] != '?' &&
         lower[hostStart] != '#';
}

void AddressOpener::Open(const std::string& pAddress) {
  if (!IsBrowsable(pAddress)) {
    // The address itself stays out of the line: it may hold anything, line breaks included.
    Log::Warning("an address of " + std::to_string(pAddress.size()) +
                 " bytes was refused: only http and https addresses are opened");
    return;
  }
  OpenBrowsable(pAddress);
}

}  // namespace mf
