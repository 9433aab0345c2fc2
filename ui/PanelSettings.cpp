#include "ui/PanelSettings.h"

#include "core/SettingData.h"
#include "device/AudioManager.h"
#include "device/VibrateManager.h"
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
  mf::Ref<PanelSettings> self(this);
  auto close = [self] {
    if (self) self->OnClickClose();
  };
  UIUtils::BindBtn(mBtnMask.Get(), close);
  UIUtils::BindBtn(mBtnClose.Get(), close);
  UIUtils::BindBtn(mBtnPrivacy.Get(), [self] {
    if (self) self->OnClickPrivacy();
  });
  UIUtils::BindBtn(mBtnPolicy.Get(), [self] {
    if (self) self->OnClickPolicy();
  });
}

void PanelSettings::OnOpen() {
  BasePanel::OnOpen();
  // Opening again while open keeps one subscription per switch, not two.
  Unsubscribe();
  mf::Ref<PanelSettings> self(this);
  if (mTglSound)
    mSoundSub = mTglSound->OnSwitch.Add([self](bool pIsOn) {
      if (self) self->SwitchSound(pIsOn);
    });
  if (mTglVibrate)
    mVibrateSub = mTglVibrate->OnSwitch.Add([self](bool pIsOn) {
      if (self) self->SwitchVibrate(pIsOn);
    });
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
  mf::Ref<PanelSettings> self(this);
  SheetSlide::Out(mCvsBg.Get(), mRctBg.Get(), kClosedY, kSlideSeconds, [self] {
    if (self) self->Close();
  });
}

void PanelSettings::OnClickPrivacy() { ZebSDKManager::Instance()->OpenPrivacyURL(); }

void PanelSettings::OnClickPolicy() { ZebSDKManager::Instance()->OpenUserTermURL(); }
