#include "sdk/ZQUniversalFunc.h"

#include "platform/engine/Engine.h"

namespace {

struct Slots {
  mf::Event<> loaded;
  mf::Event<> failedToLoad;
  mf::Event<> started;
  mf::Event<const std::string&> closed;
  mf::Event<> clickAd;
  mf::Event<> adEnd;
  mf::Event<> playFail;
  mf::Event<> rewarded;
  mf::Event<const std::string&> userSource;
};

Slots& S() { return mf::Engine::CurrentFor<ZQUniversalFunc>("slots").Get<Slots>(); }

}  // namespace

mf::Event<>& ZQUniversalFunc::onSetRewardListener_onRewardedVideoAdLoaded() { return S().loaded; }
mf::Event<>& ZQUniversalFunc::onSetRewardListener_onRewardedVideoAdFailedToLoad() {
  return S().failedToLoad;
}
mf::Event<>& ZQUniversalFunc::onSetRewardListener_onRewardedVideoStarted() { return S().started; }
mf::Event<const std::string&>& ZQUniversalFunc::onSetRewardListener_onRewardedVideoAdClosed() {
  return S().closed;
}
mf::Event<>& ZQUniversalFunc::onSetRewardListener_onRewardedVideoClickAd() { return S().clickAd; }
mf::Event<>& ZQUniversalFunc::onSetRewardListener_onRewardedVideoAdEnd() { return S().adEnd; }
mf::Event<>& ZQUniversalFunc::onSetRewardListener_onRewardedVideoAdPlayFail() {
  return S().playFail;
}
mf::Event<>& ZQUniversalFunc::onSetRewardListener_onRewarded() { return S().rewarded; }
mf::Event<const std::string&>& ZQUniversalFunc::onSetUserSourceListener_onSuccess() {
  return S().userSource;
}
