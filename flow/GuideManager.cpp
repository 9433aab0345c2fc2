#include "flow/GuideManager.h"

#include <string>
#include <utility>

#include "core/Const.h"
#include "core/PlayerData.h"
#include "flow/PanelGuide.h"
#include "platform/engine/Bind.h"
#include "platform/engine/Log.h"
#include "sdk/ZebSDKManager.h"
#include "ui/UIManager.h"

void GuideManager::StartGuide(int pGuideIndex, StepCallbacks pStepDoneDic, mf::Vec3 pStartPos) {
  // A guide whose panel went with its scene is not running any more, whoever forgot to say so.
  if (mCurGuideIndex >= 0 && !mUIGuide) AbandonGuide();
  if (!EnableGuide || mCurGuideIndex >= 0 || pGuideIndex < 0 || pGuideIndex >= GuideCount) return;
  if (PlayerData::Instance()->CheckGuide(pGuideIndex)) return;
  UIManager* ui = UIManager::Instance();
  PanelGuide* panel = ui ? ui->GetUI<PanelGuide>() : nullptr;
  if (!panel) {
    // Nothing to show the steps on: the guide would wait for steps nobody can do.
    mf::Log::Warning("GuideManager: the scene has no guide panel; guide " +
                     std::to_string(pGuideIndex) + " does not start");
    return;
  }
  mStepDoneDic = std::move(pStepDoneDic);
  mCurGuideIndex = pGuideIndex;
  mStartPos = pStartPos;
  mUIGuide = ui->OpenUI<PanelGuide>();
  panel->InitGuide(pGuideIndex);
  panel->DelStepDone.Set(mf::Bind(this, &GuideManager::OnGuideStepDone));
  panel->DelGuideFinish.Set(mf::Bind(this, &GuideManager::OnGuideFinished));
  panel->NextStep(mStartPos);
}

void GuideManager::FinishCurrentStep() {
  if (PanelGuide* panel = mUIGuide.Get()) panel->FinishCurrentStep();
}

void GuideManager::DoStep(mf::Vec3 pScreenPos) {
  if (mCurGuideIndex < 0) return;
  if (PanelGuide* panel = mUIGuide.Get()) panel->NextStep(pScreenPos);
}

void GuideManager::OnGuideStepDone(int pIndex) {
  const int guide = mCurGuideIndex;
  if (guide < 0) return;
  // A copy: the callback may start the fight, and nothing it does may pull the callback
  // from under its own feet.
  auto it = mStepDoneDic.find(pIndex);
  if (it != mStepDoneDic.end() && it->second) {
    std::function<void()> callback = it->second;
    callback();
  }
  ZebSDKManager::Instance()->LogEvent(Const::AdsEvent::Guide, Const::AdsKey::GuideStep,
                                      std::to_string(guide) + "_" + std::to_string(pIndex));
}

void GuideManager::OnGuideFinished() {
  if (mCurGuideIndex < 0) return;
  FinishGuide(mCurGuideIndex);
}

void GuideManager::FinishGuide(int pGuideIndex) {
  PlayerData::Instance()->FinishGuide(pGuideIndex);
  PanelGuide* panel = mUIGuide.Get();
  if (UIManager* ui = UIManager::Instance(); ui && panel) ui->CloseUI(panel);
  Reset();
}

void GuideManager::AbandonGuide() {
  if (mCurGuideIndex < 0) return;
  mf::Log::Info("GuideManager: guide " + std::to_string(mCurGuideIndex) +
                " left unfinished; it runs again from its first step");
  // The panel goes with its scene; closing it while the scene is being torn down would run its
  // hooks on the way out for nothing.
  Reset();
}

void GuideManager::Reset() {
  mUIGuide = nullptr;
  mCurGuideIndex = -1;
  mStepDoneDic.clear();
}
