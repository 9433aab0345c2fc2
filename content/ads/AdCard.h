#pragma once
// What the simulated ad network shows while a rewarded ad plays: a full-screen card over the
// whole game (its own canvas, above every panel) with a countdown to the reward and a close
// button. While it is up it takes every touch; once the network reports the ad hidden it goes
// and the game has the screen back. The close button works at any time: before the countdown
// ends the ad closes without its reward, after it with. Headless and scripted runs need no
// one to press it: the network ends the ad itself (SimulatedAdNetwork's playerCloses).
//
// The same card exists in both backends (the scene is the same); only the desktop draws it.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/services/ads/AdNetwork.h"

namespace mf {
class Button;
class Text;
}  // namespace mf

namespace content {

class AdCard : public mf::Component {
 public:
  static constexpr int kSortOrder = 1000;
  // The card's object, kept across loads (start-up makes it once a run).
  static AdCard* Create();

  bool IsShown() const;
  mf::Text* Countdown() const { return mTxtCountdown.Get(); }
  mf::Button* CloseButton() const { return mBtnClose.Get(); }

 protected:
  uint32_t HookMask() const override { return kHookUpdate; }
  void OnCreate() override;
  void OnUpdate() override;

 private:
  void Build();
  void OnDisplayed(const std::string& pUnit, const mf::AdImpression& pInfo);
  void OnHidden(const std::string& pUnit, const mf::AdImpression& pInfo);
  void OnClickClose();
  void Refresh();

  mf::Ref<mf::GameObject> mGobCard;
  mf::Ref<mf::Text> mTxtCountdown;
  mf::Ref<mf::Text> mTxtClose;
  mf::Ref<mf::Button> mBtnClose;
  // The whole seconds the countdown shows (-1: the reward is earned).
  static constexpr int kNothingShown = -2;
  int mShownSeconds = kNothingShown;
};

}  // namespace content
