#pragma once
// The ad mediation network, as the game's ad bridge sees it: started once with its SDK key, then
// asked to load, query and show rewarded ads of a unit. Everything it has to say comes back as
// events, on the main thread, in the order a real network gives them:
//   load:  OnRewardedAdLoaded, or OnRewardedAdLoadFailed;
//   show:  OnRewardedAdDisplayed, then (if the ad was watched far enough)
//          OnRewardedAdReceivedReward, then OnRewardedAdHidden; or OnRewardedAdFailedToDisplay.
// A show that displays always ends with exactly one OnRewardedAdHidden, whatever happens in
// between, so whoever waits on an ad is never left waiting.
//
// The unit identifier and the key are build settings: an implementation never writes either to
// a log or a file.
#include <string>

#include "platform/engine/Event.h"

namespace mf {

// What a displayed ad earned, as the network reports it.
struct AdImpression {
  // In US dollars.
  double revenue = 0;
  // The network of the mediation that filled it.
  std::string networkName;
  std::string adUnitIdentifier;
};

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;

  virtual void Initialize(const std::string& pSdkKey) = 0;
  virtual bool IsInitialized() const = 0;
  // Starts loading an ad of pUnit; one already loading or loaded is kept (no second request).
  virtual void LoadRewardedAd(const std::string& pUnit) = 0;
  virtual bool IsRewardedAdReady(const std::string& pUnit) const = 0;
  // Shows the loaded ad of pUnit; without one it fails to display.
  virtual void ShowRewardedAd(const std::string& pUnit) = 0;

  Event<const std::string&> OnRewardedAdLoaded;
  // The unit and the network's reason.
  Event<const std::string&, const std::string&> OnRewardedAdLoadFailed;
  Event<const std::string&, const AdImpression&> OnRewardedAdDisplayed;
  Event<const std::string&, const AdImpression&> OnRewardedAdFailedToDisplay;
  Event<const std::string&, const AdImpression&> OnRewardedAdClicked;
  Event<const std::string&, const AdImpression&> OnRewardedAdReceivedReward;
  Event<const std::string&, const AdImpression&> OnRewardedAdHidden;
};

}  // namespace mf
