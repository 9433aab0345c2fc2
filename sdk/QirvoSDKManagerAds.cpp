// QirvoSDKManager's rewarded part.
#include <memory>

#include "platform/engine/Log.h"
#include "sdk/QirvoAdManager.h"
#include "sdk/QirvoSDKManager.h"

void QirvoSDKManager::initAdsSDK() { QirvoAdManager::Instance()->Init(); }

void QirvoSDKManager::PlayRewardAd(const std::string& adsKey,
                                   std::function<void()> rewardSuccCallback,
                                   std::function<void()> rewardFailedCallback) {
  mf::Log::Info("PlayRewardAd -----  adsKey:" + adsKey);
  // One request, one answer: once either action has run, a later status of the same request
  // (a replaced callback still hearing an ad it did not ask for) changes nothing.
  auto answered = std::make_shared<bool>(false);
  auto handler = [rewardSuccCallback, rewardFailedCallback, answered](QirvoVideoStatus _status) {
    mf::Log::Info(std::string("_status : ") + ToString(_status));
    switch (_status) {
      case QirvoVideoStatus::FAIL:
      case QirvoVideoStatus::CANCEL:
        mf::Log::Info("RV not get reward");
        if (*answered) break;
        *answered = true;
        if (rewardFailedCallback) rewardFailedCallback();
        break;
      case QirvoVideoStatus::SUCCESS:
        mf::Log::Info("RV get reward");
        if (*answered) break;
        *answered = true;
        if (rewardSuccCallback) rewardSuccCallback();
        break;
      case QirvoVideoStatus::SHOW:
      case QirvoVideoStatus::CLOSE: break;
    }
  };
  QirvoAdManager::Instance()->ShowVideo(handler, QirvoVideoPlace(adsKey, adsKey, adsKey));
}
