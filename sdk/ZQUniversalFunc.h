#pragma once
// The listener slots the ad bridges publish the mediation SDK's rewarded events through, and
// the adapter subscribes to. Each slot is a list of actions, empty until someone subscribes.
// They belong to the run (the engine's home), not to the process, so two runs in one test
// process never hear each other's ads.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

class ZQUniversalFunc : public mf::Component {
 public:
  static mf::Event<>& onSetRewardListener_onRewardedVideoAdLoaded();
  static mf::Event<>& onSetRewardListener_onRewardedVideoAdFailedToLoad();
  static mf::Event<>& onSetRewardListener_onRewardedVideoStarted();
  // "True" when the reward was earned, else "False".
  static mf::Event<const std::string&>& onSetRewardListener_onRewardedVideoAdClosed();
  static mf::Event<>& onSetRewardListener_onRewardedVideoClickAd();
  static mf::Event<>& onSetRewardListener_onRewardedVideoAdEnd();
  static mf::Event<>& onSetRewardListener_onRewardedVideoAdPlayFail();
  static mf::Event<>& onSetRewardListener_onRewarded();
  static mf::Event<const std::string&>& onSetUserSourceListener_onSuccess();

 protected:
  uint32_t HookMask() const override { return 0; }
};
