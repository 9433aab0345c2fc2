#pragma once
// The settings sheet: the sound and vibration switches and the privacy page. It fades and
// slides in on every opening and out again before it closes.
#include "platform/engine/Ref.h"
#include "ui/BasePanel.h"

namespace mf {
class Button;
class CanvasGroup;
class RectTransform;
}  // namespace mf
class UIToggleSwap;

class PanelSettings : public BasePanel {
 public:
  // Widgets, set by the scene.
  mf::Ref<mf::CanvasGroup> mCvsBg;
  mf::Ref<mf::RectTransform> mRctBg;
  mf::Ref<mf::Button> mBtnMask, mBtnClose, mBtnPrivacy, mBtnPolicy;
  mf::Ref<UIToggleSwap> mTglSound, mTglVibrate;

  void OnOpen() override;
  void OnClose() override;
  void SwitchSound(bool pIsOn);
  void SwitchVibrate(bool pIsOn);
  void OnClickClose();
  void OnClickPrivacy();
  void OnClickPolicy();

 protected:
  // Binds the four buttons.
  void OnCreate() override;

 private:
  void Unsubscribe();
  // The subscriptions to the two switches (bound to the sheet), 0 while there are none (from
  // OnClose to OnOpen).
  int mSoundSub = 0;
  int mVibrateSub = 0;
};
