#pragma once
// The system clipboard through SDL. It needs SDL's video, so it works while the backend is
// open; closed, a text set goes nowhere and the clipboard reads as empty.
#include <string>

#include "platform/device/Clipboard.h"

namespace mf::desktop {

class DesktopClipboard : public Clipboard {
 public:
  void SetOpen(bool pOpen) { mOpen = pOpen; }

  bool SetText(const std::string& pText) override;
  std::string GetText() override;

 private:
  bool mOpen = false;
};

}  // namespace mf::desktop
