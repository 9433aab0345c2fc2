#include "ui/TabButton.h"

#include "platform/engine/Bind.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "ui/UIUtils.h"

void TabButton::OnCreate() {
  auto* button = GetGameObject().GetComponent<mf::Button>();
  if (!button) return;
  UIUtils::BindBtn(button, mf::Bind(this, &TabButton::OnClick));
}

void TabButton::OnClick() {
  if (DelClick) DelClick(mIndex);
}

void TabButton::SetOn(bool pIsOn) {
  if (mGobOn) mGobOn->SetActive(pIsOn);
  if (mGobOff) mGobOff->SetActive(!pIsOn);
}
