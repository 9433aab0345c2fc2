#include "flow/PanelGuide.h"

#include <string>

#include "flow/GuideStep.h"
#include "platform/engine/Bind.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"

void PanelGuide::InitGuide(int pGuideIndex) {
  mGuideIndex = pGuideIndex;
  mSteps.clear();
  mf::Transform* guide = nullptr;
  if (mf::Transform* ctn = mCtnGuide.Get()) {
    int i = 0;
    for (mf::Transform* child : ctn->Children()) {
      const bool shown = i++ == pGuideIndex;
      child->GetGameObject().SetActive(shown);
      if (shown) guide = child;
    }
  }
  if (!guide) mf::Log::Warning("PanelGuide: no guide " + std::to_string(pGuideIndex));
  if (guide) {
    for (mf::Transform* child : guide->Children()) {
      auto* step = child->GetGameObject().GetComponent<GuideStep>();
      if (!step) {
        mf::Log::Warning("PanelGuide: " + child->GetGameObject().Name() + " of guide " +
                         std::to_string(pGuideIndex) + " is not a step; left out");
        continue;
      }
      mSteps.emplace_back(step);
    }
  }
  for (size_t i = 0; i < mSteps.size(); ++i) {
    GuideStep* step = mSteps[i].Get();
    // Set, not Add: a guide shown again on the same panel reports each step once.
    step->DelStepDone.Set(mf::Bind(this, &PanelGuide::OnStepDone));
    step->InitStep(static_cast<int>(i));
  }
  mCurStepIndex = -1;
}

void PanelGuide::NextStep(mf::Vec3 pScreenPos) {
  mCurStepIndex += 1;
  if (GuideStep* step = CurrentStep()) {
    step->StartStep(pScreenPos);
    return;
  }
  // Past the last step: stay there, so a later request shows nothing.
  mCurStepIndex = StepCount();
  DelGuideFinish.Raise();
}

void PanelGuide::FinishCurrentStep() {
  if (GuideStep* step = CurrentStep()) step->FinishStep();
}

void PanelGuide::OnStepDone(int pIndex, bool pAutoNext) {
  DelStepDone.Raise(pIndex);
  if (pAutoNext) NextStep(mf::Vec3{0, 0, 0});
}

GuideStep* PanelGuide::CurrentStep() const {
  if (mCurStepIndex < 0 || mCurStepIndex >= StepCount()) return nullptr;
  return mSteps[static_cast<size_t>(mCurStepIndex)].Get();
}
