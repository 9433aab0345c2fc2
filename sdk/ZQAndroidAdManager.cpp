#include "sdk/ZQAndroidAdManager.h"

#include "core/base/Singletons.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/services/ads/SimulatedAdNetwork.h"
#include "sdk/QirvoAdInfo.h"
#include "sdk/RemoteServiceTool.h"
#include "sdk/SdkBuildSettings.h"
#include "sdk/ZQUniversalFunc.h"

namespace {

struct Slot {
  mf::Ref<ZQAndroidAdManager> instance;
};

template <class TEvent, class... TArgs>
void RaiseIfHeard(TEvent& pSlot, const TArgs&... pArgs) {
  if (!pSlot.Empty()) pSlot.Raise(pArgs...);
}

}  // namespace

ZQAndroidAdManager* ZQAndroidAdManager::Instance() {
  Slot& slot = mf::Engine::CurrentFor<ZQAndroidAdManager>("Instance()").Get<Slot>();
  if (slot.instance) return slot.instance.Get();
  mf::GameObject* go = mf::GameObject::Create("AdObject");
  mf::GameObject::KeepAcrossLoads(go);
  ZQAndroidAdManager* created = go->AddComponent<ZQAndroidAdManager>();
  slot.instance = created;
  return created;
}

void ZQAndroidAdManager::OnCreate() {
  Slot& slot = GetEngine().Get<Slot>();
  if (!slot.instance) slot.instance = this;
}

void ZQAndroidAdManager::OnDestroyed() {
  Slot* slot = singleton_detail::FindSlot<Slot>();
  if (slot && slot->instance.Get() == this) slot->instance.Reset();
}

mf::AdNetwork& ZQAndroidAdManager::Network() { return mf::SimulatedAdNetwork::Of(GetEngine()); }

void ZQAndroidAdManager::InitSDK(const std::string& /*appID*/, const std::string& /*appKey*/) {
  mf::AdNetwork& network = Network();
  if (!mSubscribed) {
    mSubscribed = true;
    network.OnRewardedAdLoaded.Add(mf::Bind(this, &ZQAndroidAdManager::OnRewardedAdLoadedEvent));
    network.OnRewardedAdLoadFailed.Add(
        mf::Bind(this, &ZQAndroidAdManager::OnRewardedAdLoadFailEvent));
    network.OnRewardedAdFailedToDisplay.Add(
        mf::Bind(this, &ZQAndroidAdManager::OnRewardedAdFailedToDisplayEvent));
    network.OnRewardedAdDisplayed.Add(
        mf::Bind(this, &ZQAndroidAdManager::OnRewardedAdDisplayedEvent));
    network.OnRewardedAdClicked.Add(mf::Bind(this, &ZQAndroidAdManager::OnRewardedAdClickedEvent));
    network.OnRewardedAdReceivedReward.Add(
        mf::Bind(this, &ZQAndroidAdManager::OnRewardedAdReceivedRewardEvent));
    network.OnRewardedAdHidden.Add(mf::Bind(this, &ZQAndroidAdManager::OnRewardedAdDismissedEvent));
  }
  network.Initialize(kAdMediationSdkKey);
}

void ZQAndroidAdManager::LoadVideo(const std::string& unitId) { Network().LoadRewardedAd(unitId); }

bool ZQAndroidAdManager::IsReadyVideo(const std::string& unitId) {
  return Network().IsRewardedAdReady(unitId);
}

void ZQAndroidAdManager::ShowVideo(const std::string& unitId) { Network().ShowRewardedAd(unitId); }

void ZQAndroidAdManager::OnRewardedAdLoadedEvent(const std::string& /*pUnit*/) {
  RaiseIfHeard(ZQUniversalFunc::onSetRewardListener_onRewardedVideoAdLoaded());
}

void ZQAndroidAdManager::OnRewardedAdLoadFailEvent(const std::string& /*pUnit*/,
                                                   const std::string& pError) {
  mf::Log::Info("[ZQAndroidAdManager] rewarded load failed: " + pError);
  RaiseIfHeard(ZQUniversalFunc::onSetRewardListener_onRewardedVideoAdFailedToLoad());
}

void ZQAndroidAdManager::OnRewardedAdFailedToDisplayEvent(const std::string& /*pUnit*/,
                                                          const mf::AdImpression& /*pInfo*/) {
  RaiseIfHeard(ZQUniversalFunc::onSetRewardListener_onRewardedVideoAdPlayFail());
}

void ZQAndroidAdManager::OnRewardedAdDisplayedEvent(const std::string& /*pUnit*/,
                                                    const mf::AdImpression& pInfo) {
  RaiseIfHeard(ZQUniversalFunc::onSetRewardListener_onRewardedVideoStarted());
  const QirvoAdInfo info{pInfo.revenue, pInfo.networkName, pInfo.adUnitIdentifier};
  RemoteServiceToolSingleton::Instance()->RecordAdRevenue(&info, "rv");
}

void ZQAndroidAdManager::OnRewardedAdClickedEvent(const std::string& /*pUnit*/,
                                                  const mf::AdImpression& /*pInfo*/) {
  RaiseIfHeard(ZQUniversalFunc::onSetRewardListener_onRewardedVideoClickAd());
}

// The reward counts only when it comes before the ad is hidden: the close hands it on.
void ZQAndroidAdManager::OnRewardedAdReceivedRewardEvent(const std::string& /*pUnit*/,
                                                         const mf::AdImpression& /*pInfo*/) {
  isReward = "True";
}

void ZQAndroidAdManager::OnRewardedAdDismissedEvent(const std::string& /*pUnit*/,
                                                    const mf::AdImpression& /*pInfo*/) {
  // Reset before the close is heard: a listener may start the next ad's load and show.
  const std::string rewarded = isReward;
  isReward = "False";
  RaiseIfHeard(ZQUniversalFunc::onSetRewardListener_onRewardedVideoAdClosed(), rewarded);
}
