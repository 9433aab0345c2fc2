#pragma once
// The game stops while its window is in the background, as a phone's game does when the player
// leaves it: the desktop loop stops ticking the engine and the game's sound pauses, and both
// carry on from where they were once the window has the focus again. A sound pause that was
// already on (sound switched off in the settings, an ad on screen) is the game's own and stays
// as the game left it.
namespace mf {
class Engine;
}

namespace mf::desktop {

class FocusPause {
 public:
  // The window lost (false) or gained (true) the focus; repeats change nothing.
  void OnFocus(Engine& pEngine, bool pHasFocus);
  // The loop leaves the engine alone while this holds.
  bool Paused() const { return mPaused; }
  // Taken once by the loop after a resume: the time spent away is not game time.
  bool TakeResumed();

 private:
  bool mPaused = false;
  bool mResumed = false;
  // The sound pause is ours to lift: it was off when the focus went.
  bool mPausedSound = false;
};

}  // namespace mf::desktop
