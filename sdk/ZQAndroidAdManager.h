#pragma once
// The bridge to the ad mediation network: it subscribes to the network's rewarded events,
// forwards load, readiness and show with the ad unit, and republishes every event through the
// listener slots of ZQUniversalFunc (only to slots that have subscribers). A displayed ad's
// revenue goes to the main analytics service ("rv"). Its one instance is made on first use, on
// a new scene object "AdObject" kept across scene loads.
#include <string>

#include "platform/engine/Component.h"
#include "platform/services/ads/AdNetwork.h"

class ZQAndroidAdManager : public mf::Component {
 public:
  static ZQAndroidAdManager* Instance();

  // "True" between the network's reward and the ad's hiding; "False" otherwise.
  std::string isReward = "False";

  // The arguments are not used: the network is started with the build's mediation SDK key.
  void InitSDK(const std::string& appID, const std::string& appKey);
  void LoadVideo(const std::string& unitId);
  bool IsReadyVideo(const std::string& unitId);
  void ShowVideo(const std::string& unitId);

  // The mediation network's rewarded events.
  void OnRewardedAdLoadedEvent(const std::string& pUnit);
  void OnRewardedAdLoadFailEvent(const std::string& pUnit, const std::string& pError);
  void OnRewardedAdFailedToDisplayEvent(const std::string& pUnit, const mf::AdImpression& pInfo);
  void OnRewardedAdDisplayedEvent(const std::string& pUnit, const mf::AdImpression& pInfo);
  void OnRewardedAdClickedEvent(const std::string& pUnit, const mf::AdImpression& pInfo);
  void OnRewardedAdReceivedRewardEvent(const std::string& pUnit, const mf::AdImpression& pInfo);
  void OnRewardedAdDismissedEvent(const std::string& pUnit, const mf::AdImpression& pInfo);

 protected:
  uint32_t HookMask() const override { return 0; }
  void OnCreate() override;
  void OnDestroyed() override;

 private:
  mf::AdNetwork& Network();
  bool mSubscribed = false;
};
