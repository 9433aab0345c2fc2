#include "flow/GuideManager.h"

#include <utility>

void GuideManager::FinishCurrentStep() {
  // The guide panel arrives with the tutorial; with no guide running there is no step to end.
  if (mCurGuideIndex < 0) return;
}

void GuideManager::StartGuide(int /*pGuideIndex*/, StepCallbacks pStepDoneDic, mf::Vec3 pStartPos) {
  // The guide's index becomes the running one when its panel opens; without the panel there is
  // nothing to show the steps on, so the guide stays not running and the board never waits
  // for a step.
  mStepDoneDic = std::move(pStepDoneDic);
  mStartPos = pStartPos;
}
