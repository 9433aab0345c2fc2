#include "platform/backend/desktop/FocusPause.h"

#include "platform/audio/AudioListener.h"
#include "platform/engine/Log.h"

namespace mf::desktop {

void FocusPause::OnFocus(Engine& pEngine, bool pHasFocus) {
  if (!pHasFocus == mPaused) return;
  mPaused = !pHasFocus;
  if (mPaused) {
    mPausedSound = !AudioListener::IsPaused(pEngine);
    if (mPausedSound) AudioListener::SetPause(pEngine, true);
    Log::Info("desktop: paused while the window is in the background");
    return;
  }
  if (mPausedSound) AudioListener::SetPause(pEngine, false);
  mPausedSound = false;
  mResumed = true;
  Log::Info("desktop: resumed");
}

bool FocusPause::TakeResumed() {
  const bool resumed = mResumed;
  mResumed = false;
  return resumed;
}

}  // namespace mf::desktop
