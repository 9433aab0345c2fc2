#pragma once
// The tutorial's panel: one child of mCtnGuide per guide, in guide order, each holding that
// guide's steps (GuideStep) as its direct children, in step order. It shows one guide, one
// step at a time, and tells the guide manager when a step is done and when the last one is.
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "ui/BasePanel.h"

namespace mf {
class Transform;
}
class GuideStep;

class PanelGuide : public BasePanel {
 public:
  // Raised with the step's index whenever a step reports done.
  mf::Event<int> DelStepDone;
  // Raised when the last step is done.
  mf::Event<> DelGuideFinish;
  // The guides' container (set by the scene).
  mf::Ref<mf::Transform> mCtnGuide;

  // Shows only guide pGuideIndex, collects its steps, hides each and binds its reports; no
  // step is shown until NextStep.
  void InitGuide(int pGuideIndex);
  // Shows the next step, or reports the guide finished when there is none.
  void NextStep(mf::Vec3 pScreenPos);
  // Finishes the step shown; nothing when none is.
  void FinishCurrentStep();
  void OnStepDone(int pIndex, bool pAutoNext);

  int GuideIndex() const { return mGuideIndex; }
  // The step shown: -1 before the first, the step count after the last.
  int CurStepIndex() const { return mCurStepIndex; }
  int StepCount() const { return static_cast<int>(mSteps.size()); }
  // The step shown, or null.
  GuideStep* CurrentStep() const;

 private:
  int mGuideIndex = 0;
  int mCurStepIndex = -1;
  std::vector<mf::Ref<GuideStep>> mSteps;
};
