#pragma once
// The headless browser: the addresses it was asked to open (only those that passed the check
// in front of every opener), oldest first.
#include <string>

#include "platform/backend/headless/RequestLog.h"
#include "platform/device/AddressOpener.h"

namespace mf {

class AddressRecorder : public AddressOpener {
 public:
  const RequestLog<std::string>::History& Opened() const { return mLog.Entries(); }

 protected:
  void OpenBrowsable(const std::string& pAddress) override { mLog.Add(pAddress); }

 private:
  RequestLog<std::string> mLog;
};

}  // namespace mf
