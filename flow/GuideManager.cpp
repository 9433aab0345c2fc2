#include "flow/GuideManager.h"

void GuideManager::FinishCurrentStep() {
  // The guide panel arrives with the tutorial; with no guide running there is no step to end.
  if (mCurGuideIndex < 0) return;
}
