#pragma once
// The tutorial's manager. The guides themselves (their panel, steps and start) come with the
// tutorial; what the level flow reads of it is here already: which guide runs (-1 while none
// does), the step callbacks and start position it was last asked to start with, and finishing
// the current step. Until guides can start, none runs.
#include <functional>
#include <map>

#include "core/base/Singletons.h"
#include "platform/engine/Math.h"

class GuideManager : public D_MonoSingleton<GuideManager> {
 public:
  // A guide's step callbacks, by step.
  using StepCallbacks = std::map<int, std::function<void()>>;

  int GuideCount = 3;
  bool EnableGuide = true;

  int CurGuideIndex() const { return mCurGuideIndex; }
  // The step callbacks of the guide last asked for (empty before the first request).
  const StepCallbacks& StepDoneDic() const { return mStepDoneDic; }
  // Where that guide's first step is shown, in screen pixels.
  mf::Vec3 StartPos() const { return mStartPos; }
  // Finishes the current step of the open guide panel; nothing while no guide runs.
  void FinishCurrentStep();
  // Starts guide pGuideIndex with the step callbacks pStepDoneDic, its first step shown at
  // pStartPos. The guide panel comes with the tutorial: until then this keeps the callbacks
  // and the position and starts nothing, so no guide runs and CurGuideIndex stays -1.
  void StartGuide(int pGuideIndex, StepCallbacks pStepDoneDic, mf::Vec3 pStartPos);

 private:
  int mCurGuideIndex = -1;
  StepCallbacks mStepDoneDic;
  mf::Vec3 mStartPos;
};
