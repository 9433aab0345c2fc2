#include "ui/TabButton.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "ui/UIUtils.h"

void TabButton::OnCreate() {
  auto* button = GetGameObject().GetComponent<mf::Button>();
  if (!button) return;
  mf::Ref<TabButton> self(this);
  UIUtils::BindBtn(button, [self] {
    if (TabButton* t = self.Get()) t->OnClick();
  });
}

void TabButton::OnClick() {
  if (DelClick) DelClick(mIndex);
}

void TabButton::SetOn(bool pIsOn) {
  if (mGobOn) mGobOn->SetActive(pIsOn);
  if (mGobOff) mGobOff->SetActive(!pIsOn);
}
