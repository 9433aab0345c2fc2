#include "flow/GuideManager.h"

#include <utility>

void GuideManager::FinishCurrentStep() {
  // The guide panel arrives with the tutorial; with no guide running there is no step to end.
  if (mCurGuideIndex < 0) return;
}

void GuideManager::StartGuide(int pGuideIndex, StepDoneDic pStepDoneDic, mf::Vec3 pStartPos) {
  // Without the guide panel there is nothing to show the steps on: keep the request for
  // inspection, and leave the guide not running so the board never waits for a step.
  mLastRequest = StartRequest{pGuideIndex, std::move(pStepDoneDic), pStartPos};
  ++mRequestCount;
}
