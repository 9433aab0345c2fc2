#include "ui/UIToggleSwap.h"

#include "platform/engine/Bind.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "ui/UIUtils.h"

void UIToggleSwap::OnCreate() {
  mBtnClick = GetGameObject().GetComponent<mf::Button>();
  UIUtils::BindBtn(mBtnClick.Get(), mf::Bind(this, &UIToggleSwap::OnClick));
}

void UIToggleSwap::SetIsOn(bool pIsOn) {
  mIsOn = pIsOn;
  if (mSignOn) mSignOn->SetActive(pIsOn);
  if (mSignOff) mSignOff->SetActive(!pIsOn);
  OnSwitch.Raise(pIsOn);
}

void UIToggleSwap::OnClick() {
  SetIsOn(!mIsOn);
  if (mClickSound != AudioClipType::None) AudioManager::Instance()->PlaySound(mClickSound, 1);
}
