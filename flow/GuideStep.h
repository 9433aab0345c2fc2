#pragma once
// One step of a tutorial guide: a prepared piece of the guide panel (a pointing hand, a dimmed
// screen with the control left clear, a line of text, and often an invisible button over the
// control to press) that is shown, waits until it is done, and reports back.
//
// A step is done by its own button, by the delayed finish of FinishDelay, or from outside
// (the board finishing the guide's move through GuideManager::FinishCurrentStep). It counts as
// finished once it has been done ExcuteCount times; every time before that it reports "done,
// stay". Laid out by the panel's builder; the screen position handed to StartStep is not used.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace mf {
class Button;
}
class TimerUnit;

class GuideStep : public mf::Component {
 public:
  // Raised with the step's index and whether the guide should move on.
  mf::Event<int, bool> DelStepDone;
  // Above 0: the step finishes by itself this many seconds of game time after it starts.
  float FinishDelay = -1;
  // How many times the step must be done before it counts as finished.
  int ExcuteCount = 1;
  // Move on to the next step once finished.
  bool AutoNext = true;
  // The step's own button (may be empty); its click does the step.
  mf::Ref<mf::Button> mBtnOp;

  // The step's index within its guide; hides the step.
  void InitStep(int pIndex);
  void ShowStep(bool pShow);
  // Shows the step, (re)arms its delayed finish and plays its animations.
  void StartStep(mf::Vec3 pScreen);
  // The step is done once: reports "done" (moving on as AutoNext says) and hides when this was
  // its last time, else reports "done, stay" and stays shown. A step that is not running (not
  // started, or already finished) ignores it.
  void FinishStep();

  int Index() const { return mIndex; }
  // Started and not yet finished.
  bool IsRunning() const { return mRunning; }

 protected:
  // Binds mBtnOp (with its click sound).
  void OnCreate() override;
  void OnDestroyed() override;
  uint32_t HookMask() const override { return 0; }

 private:
  void CancelDelayedFinish();

  int mIndex = 0;
  bool mRunning = false;
  std::shared_ptr<TimerUnit> mDelayedFinish;
};
