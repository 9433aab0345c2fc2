#include "sdk/QirvoSDKAdapter.h"

#include "platform/engine/Log.h"
#include "sdk/StaticStringsKey.h"
#include "sdk/ZQAndroidAdManager.h"
#include "sdk/ZQUniversalFunc.h"

namespace Qirvo {

namespace {

// A handler of the adapter's, dropped quietly once the adapter is gone.
template <class... TArgs>
std::function<void(TArgs...)> Guarded(QirvoSDKAdapter* pAdapter, std::weak_ptr<int> pAlive,
                                      void (QirvoSDKAdapter::*pMethod)(TArgs...)) {
  return [pAdapter, pAlive, pMethod](TArgs... pArgs) {
    if (pAlive.lock()) (pAdapter->*pMethod)(pArgs...);
  };
}

}  // namespace

void QirvoSDKAdapter::Init() {
  mf::Log::Info("[QirvoSDKAdapter] init android");
  QirvoCallbackInit();
  ZQAndroidAdManager::Instance()->InitSDK("", "");
}

void QirvoSDKAdapter::QirvoCallbackInit() {
  if (mSubscribed) return;
  mSubscribed = true;
  ZQUniversalFunc::onSetRewardListener_onRewardedVideoAdLoaded().Add(
      Guarded(this, mAlive, &QirvoSDKAdapter::onRewardedVideoAdLoaded));
  ZQUniversalFunc::onSetRewardListener_onRewardedVideoAdFailedToLoad().Add(
      Guarded(this, mAlive, &QirvoSDKAdapter::onRewardedVideoAdLoadFail));
  ZQUniversalFunc::onSetRewardListener_onRewardedVideoStarted().Add(
      Guarded(this, mAlive, &QirvoSDKAdapter::onRewardedVideoAdPlayStart));
  ZQUniversalFunc::onSetRewardListener_onRewardedVideoAdPlayFail().Add(
      Guarded(this, mAlive, &QirvoSDKAdapter::onRewardedVideoAdPlayFail));
  ZQUniversalFunc::onSetRewardListener_onRewardedVideoAdClosed().Add(
      Guarded<const std::string&>(this, mAlive, &QirvoSDKAdapter::onRewardedVideoAdPlayClosed));
}

void QirvoSDKAdapter::LoadVideo(std::function<void(bool)> _callback) {
  m_videoLoadCallback = std::move(_callback);
  ZQAndroidAdManager::Instance()->LoadVideo(StaticStringsKey::QIRVO_SDK_REWARDID);
}

void QirvoSDKAdapter::ShowVideo(std::function<void(QirvoVideoStatus)> _callback) {
  m_videoShowCallback = std::move(_callback);
  ZQAndroidAdManager::Instance()->ShowVideo(StaticStringsKey::QIRVO_SDK_REWARDID);
}

bool QirvoSDKAdapter::IsReadyVideo() {
  return ZQAndroidAdManager::Instance()->IsReadyVideo(StaticStringsKey::QIRVO_SDK_REWARDID);
}

// Each callback is copied before it runs: the one it calls may make the next request, which
// replaces the stored callback while it is running.
void QirvoSDKAdapter::onRewardedVideoAdLoaded() {
  if (auto callback = m_videoLoadCallback) callback(true);
}

void QirvoSDKAdapter::onRewardedVideoAdLoadFail() {
  if (auto callback = m_videoLoadCallback) callback(false);
}

void QirvoSDKAdapter::onRewardedVideoAdPlayStart() {
  if (auto callback = m_videoShowCallback) callback(QirvoVideoStatus::SHOW);
}

void QirvoSDKAdapter::onRewardedVideoAdPlayFail() {
  if (auto callback = m_videoShowCallback) callback(QirvoVideoStatus::FAIL);
}

void QirvoSDKAdapter::onRewardedVideoAdPlayClosed(const std::string& _isReward) {
  mf::Log::Info("[QirvoSDKAdapter]: reward ad close, isReward : " + _isReward);
  auto callback = m_videoShowCallback;
  if (!callback) return;
  callback(QirvoVideoStatus::CLOSE);
  callback(_isReward == "True" ? QirvoVideoStatus::SUCCESS : QirvoVideoStatus::CANCEL);
}

void QirvoSDKAdapter::initSuccess() { mf::Log::Info("[QirvoSDKAdapter]: sdk init succ"); }

void QirvoSDKAdapter::initFail() { mf::Log::Info("[QirvoSDKAdapter]: sdk init Fail."); }

}  // namespace Qirvo
