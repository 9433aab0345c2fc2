#pragma once
// The tutorial's manager: starts the guide the level flow asks for on the guide panel, runs the
// level flow's callback of each step as it is done (and reports the step to analytics), and
// saves the guide as finished once its last step has moved on. It outlives scene loads; the
// panel belongs to the scene, so a guide whose scene went before it finished is dropped and
// runs again from its first step at the next start.
#include <functional>
#include <map>

#include "core/base/Singletons.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class PanelGuide;

class GuideManager : public D_MonoSingleton<GuideManager> {
 public:
  // A guide's step callbacks, by step.
  using StepCallbacks = std::map<int, std::function<void()>>;

  int GuideCount = 3;
  bool EnableGuide = true;

  // The running guide, -1 when none runs.
  int CurGuideIndex() const { return mCurGuideIndex; }
  // The step callbacks of the running guide (empty when none runs).
  const StepCallbacks& StepDoneDic() const { return mStepDoneDic; }
  // The position the running guide's first step was shown at.
  mf::Vec3 StartPos() const { return mStartPos; }
  // The open guide panel, or null.
  PanelGuide* UIGuide() const { return mUIGuide.Get(); }

  // Starts guide pGuideIndex with its step callbacks; nothing when guides are switched off,
  // one runs already, pGuideIndex is not a guide, or it is finished.
  void StartGuide(int pGuideIndex, StepCallbacks pStepDoneDic, mf::Vec3 pStartPos);
  // Finishes the current step of the open guide panel; nothing while no panel is open.
  void FinishCurrentStep();
  // Shows the next step of the running guide (for steps that do not move on by themselves).
  void DoStep(mf::Vec3 pScreenPos);
  // Saves guide pGuideIndex as finished, closes the panel and runs no guide any more.
  void FinishGuide(int pGuideIndex);
  // The running guide's scene is going (its panel with it): the guide stops unfinished and
  // unsaved, so the next level start runs it again from its first step.
  void AbandonGuide();

  void OnGuideStepDone(int pIndex);
  void OnGuideFinished();

 protected:
  uint32_t HookMask() const override { return 0; }

 private:
  // The guide state without its panel: no guide, no callbacks.
  void Reset();

  StepCallbacks mStepDoneDic;
  int mCurGuideIndex = -1;
  mf::Vec3 mStartPos;
  mf::Ref<PanelGuide> mUIGuide;
};
