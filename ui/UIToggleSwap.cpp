#include "ui/UIToggleSwap.h"

#include <algorithm>
#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "ui/UIUtils.h"

int UIToggleSwap::SwitchEvent::Add(Handler pHandler) {
  const int id = mNextId++;
  mHandlers.emplace_back(id, std::move(pHandler));
  return id;
}

void UIToggleSwap::SwitchEvent::Remove(int pId) {
  mHandlers.erase(std::remove_if(mHandlers.begin(), mHandlers.end(),
                                 [&](const auto& h) { return h.first == pId; }),
                  mHandlers.end());
}

void UIToggleSwap::SwitchEvent::Raise(bool pIsOn) {
  // A handler may unsubscribe itself or others while the event runs.
  const auto snapshot = mHandlers;
  for (const auto& entry : snapshot) {
    // Not a structured binding: clang 14 (the fuzz build) cannot capture one in a lambda.
    const int id = entry.first;
    const bool still = std::any_of(mHandlers.begin(), mHandlers.end(),
                                   [id](const auto& h) { return h.first == id; });
    if (still && entry.second) entry.second(pIsOn);
  }
}

void UIToggleSwap::OnCreate() {
  mBtnClick = GetGameObject().GetComponent<mf::Button>();
  mf::Ref<UIToggleSwap> self(this);
  UIUtils::BindBtn(mBtnClick.Get(), [self] {
    if (self) self->OnClick();
  });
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
