#pragma once
// The headless clipboard: it holds the last text set, and keeps every text set, oldest first.
#include <string>

#include "platform/backend/headless/RequestLog.h"
#include "platform/device/Clipboard.h"

namespace mf {

class ClipboardRecorder : public Clipboard {
 public:
  bool SetText(const std::string& pText) override {
    mText = pText;
    mLog.Add(pText);
    return true;
  }
  std::string GetText() override { return mText; }
  const RequestLog<std::string>::History& Texts() const { return mLog.Entries(); }

 private:
  std::string mText;
  RequestLog<std::string> mLog;
};

}  // namespace mf
