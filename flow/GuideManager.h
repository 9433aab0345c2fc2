#pragma once
// The tutorial's manager. The guides themselves (their panel, steps and start) come with the
// tutorial; what the board reads of it is here already: which guide runs (-1 while none does)
// and finishing the current step. Until guides can start, none runs.
#include "core/base/Singletons.h"

class GuideManager : public D_MonoSingleton<GuideManager> {
 public:
  int GuideCount = 3;
  bool EnableGuide = true;

  int CurGuideIndex() const { return mCurGuideIndex; }
  // Finishes the current step of the open guide panel; nothing while no guide runs.
  void FinishCurrentStep();

 private:
  int mCurGuideIndex = -1;
};
