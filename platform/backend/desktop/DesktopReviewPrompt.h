#pragma once
// The review prompt on the desktop. The desktop build is not sold through a store, so there is
// no page to rate it on, and a dialog asking for a rating nobody can give would only stand in
// the player's way: the request is one log line, and nothing is shown.
#include "platform/device/ReviewPrompt.h"

namespace mf::desktop {

class DesktopReviewPrompt : public ReviewPrompt {
 public:
  void Show() override;
};

}  // namespace mf::desktop
