#include "ui/PanelSettings.h"

#include "core/SettingData.h"
#include "device/AudioManager.h"
#include "device/VibrateManager.h"
#include "platform/engine/Bind.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "sdk/ZebSDKManager.h"
#include "ui/SheetSlide.h"
#include "ui/UIToggleSwap.h"
#include "ui/UIUtils.h"

namespace {
constexpr float kOpenY = 100;
constexpr float kClosedY = -160;
constexpr float kSlideSeconds = 0.3f;
}  // namespace

void PanelSettings::OnCreate() {
  UIUtils::BindBtn(mBtnMask.Get(), mf::Bind(this, &PanelSettings::OnClickClose));
  UIUtils::BindBtn(mBtnClose.Get(), mf::Bind(this, &PanelSettings::OnClickClose));
  UIUtils::BindBtn(mBtnPrivacy.Get(), mf::Bind(this, &PanelSettings::OnClickPrivacy));
  UIUtils::BindBtn(mBtnPolicy.Get(), mf::Bind(this, &PanelSettings::OnClickPolicy));
}

void PanelSettings::OnOpen() {
  BasePanel::OnOpen();
  // Opening again while open keeps one subscription per switch, not two.
  Unsubscribe();
  if (mTglSound) mSoundSub = mTglSound->OnSwitch.Add(mf::Bind(this, &PanelSettings::SwitchSound));
  if (mTglVibrate)
    mVibrateSub = mTglVibrate->OnSwitch.Add(mf::Bind(this, &PanelSettings::SwitchVibrate));
  // Setting a switch raises its event: every opening saves and applies both settings again.
  SettingData* settings = SettingData::Instance();
  if (mTglSound) mTglSound->SetIsOn(settings->IsSoundOn());
  if (mTglVibrate) mTglVibrate->SetIsOn(settings->IsVibrateOn());

  SheetSlide::In(mCvsBg.Get(), mRctBg.Get(), kClosedY, kOpenY, kSlideSeconds);
  // The sheet never offers the terms of use.
  if (mBtnPolicy) mBtnPolicy->GetGameObject().SetActive(false);
}

void PanelSettings::OnClose() {
  BasePanel::OnClose();
  Unsubscribe();
}

// An id of 0 means no subscription, so a repeated call removes nothing twice.
void PanelSettings::Unsubscribe() {
  if (mTglSound && mSoundSub) mTglSound->OnSwitch.Remove(mSoundSub);
  if (mTglVibrate && mVibrateSub) mTglVibrate->OnSwitch.Remove(mVibrateSub);
  mSoundSub = mVibrateSub = 0;
}

void PanelSettings::SwitchSound(bool pIsOn) {
  SettingData::Instance()->SetIsSoundOn(pIsOn);
  AudioManager::Instance()->SetSoundOn(pIsOn);
}

void PanelSettings::SwitchVibrate(bool pIsOn) {
  SettingData::Instance()->SetIsVibrateOn(pIsOn);
  VibrateManager::Instance()->SetVibrateOn(pIsOn);
}

void PanelSettings::OnClickClose() {
  SheetSlide::Out(mCvsBg.Get(), mRctBg.Get(), kClosedY, kSlideSeconds,
                  mf::Bind(this, &PanelSettings::Close));
}

void PanelSettings::OnClickPrivacy() { ZebSDKManager::Instance()->OpenPrivacyURL(); }

void PanelSettings::OnClickPolicy() { ZebSDKManager::Instance()->OpenUserTermURL(); }
