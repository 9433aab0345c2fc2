#include "flow/GuideStep.h"

#include "core/TimerManager.h"
#include "core/TimerUnit.h"
#include "platform/engine/Bind.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Button.h"
#include "ui/UIUtils.h"

void GuideStep::OnCreate() {
  if (mBtnOp) UIUtils::BindBtn(mBtnOp.Get(), mf::Bind(this, &GuideStep::FinishStep));
}

void GuideStep::OnDestroyed() { CancelDelayedFinish(); }

void GuideStep::InitStep(int pIndex) {
  mIndex = pIndex;
  ShowStep(false);
}

void GuideStep::ShowStep(bool pShow) { GetGameObject().SetActive(pShow); }

void GuideStep::StartStep(mf::Vec3 /*pScreen*/) {
  ShowStep(true);
  mRunning = true;
  if (FinishDelay > 0) {
    // A new start of the step counts its delay afresh.
    CancelDelayedFinish();
    mDelayedFinish =
        TimerManager::Instance()->Schedule(mf::Bind(this, &GuideStep::FinishStep), FinishDelay);
  }
  if (mf::TweenAnimation::HasAny(&GetGameObject())) mf::TweenAnimation::PlayAll(&GetGameObject());
}

void GuideStep::FinishStep() {
  // A click or a delay that arrives after the step has finished must not report it twice: the
  // guide would run the step's game action again and skip the next step.
  if (!mRunning) return;
  ExcuteCount -= 1;
  if (ExcuteCount <= 0) {
    mRunning = false;
    CancelDelayedFinish();
    DelStepDone.Raise(mIndex, AutoNext);
    ShowStep(false);
  } else {
    DelStepDone.Raise(mIndex, false);
  }
}

void GuideStep::CancelDelayedFinish() {
  if (mDelayedFinish) mDelayedFinish->Destroy();
  mDelayedFinish.reset();
}
