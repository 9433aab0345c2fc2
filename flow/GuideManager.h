#pragma once
// The tutorial's manager. The guides themselves (their panel, steps and start) come with the
// tutorial; what the board reads of it is here already: which guide runs (-1 while none does)
// and finishing the current step. Until guides can start, none runs.
#include <functional>
#include <map>

#include "core/base/Singletons.h"
#include "platform/engine/Math.h"

class GuideManager : public D_MonoSingleton<GuideManager> {
 public:
  using StepDoneDic = std::map<int, std::function<void()>>;
  // What the level flow last asked for, kept so the request can be inspected while no guide
  // panel exists to show it.
  struct StartRequest {
    int guideIndex = -1;
    StepDoneDic steps;
    mf::Vec3 startPos;
  };

  int GuideCount = 3;
  bool EnableGuide = true;

  int CurGuideIndex() const { return mCurGuideIndex; }
  // Finishes the current step of the open guide panel; nothing while no guide runs.
  void FinishCurrentStep();
  // Starts guide pGuideIndex with the step callbacks pStepDoneDic, its first step shown at
  // pStartPos. The guide panel comes with the tutorial: until then this records the request
  // and starts nothing, so no guide runs and CurGuideIndex stays -1.
  void StartGuide(int pGuideIndex, StepDoneDic pStepDoneDic, mf::Vec3 pStartPos);

  // The last StartGuide of this run (guideIndex -1 before the first); how many were made.
  const StartRequest& LastStartRequest() const { return mLastRequest; }
  int StartRequestCount() const { return mRequestCount; }

 private:
  int mCurGuideIndex = -1;
  StartRequest mLastRequest;
  int mRequestCount = 0;
};
