#include "platform/backend/desktop/DesktopReviewPrompt.h"

#include "platform/engine/Log.h"

namespace mf::desktop {

void DesktopReviewPrompt::Show() {
  Log::Info("review: this build has no store page to rate the game on; no prompt is shown");
}

}  // namespace mf::desktop
