#include "sdk/AdsUtils.h"

#include "platform/engine/Engine.h"
#include "sdk/ZebSDKManager.h"

namespace {
struct NoAdsHandler {
  std::function<void()> show;
};
}  // namespace

void AdsUtils::SetNoAdsHandler(std::function<void()> pHandler) {
  mf::Engine::Current().Get<NoAdsHandler>().show = std::move(pHandler);
}

void AdsUtils::PlayReward(const std::string& pAdPos, std::function<void()> pSuccessCallback) {
  ZebSDKManager::Instance()->PlayRewardAd(
      pAdPos,
      // The reward runs whatever the result says: the SDK calls it only for an earned reward.
      [pSuccessCallback](bool) {
        if (pSuccessCallback) pSuccessCallback();
      },
      [] {
        if (!mf::Engine::HasCurrent()) return;
        const auto& handler = mf::Engine::Current().Get<NoAdsHandler>().show;
        if (handler) handler();
      });
}
