// QirvoAdManager's rewarded flow: preload, reloads, readiness, the show and its statuses.
#include <string>

#include "platform/audio/AudioListener.h"
#include "platform/engine/Application.h"
#include "platform/engine/Bind.h"
#include "platform/engine/Log.h"
#include "sdk/QirvoAdManager.h"
#include "sdk/QirvoAnalyticsManager.h"
#include "sdk/QirvoSDKAdapter.h"
#include "sdk/StaticOtherConfig.h"
#include "sdk/StaticStringsEvent.h"

namespace {

bool Unreachable() {
  return mf::Application::InternetReachability() == mf::NetworkReachability::NotReachable;
}

void SendAdEvent(const char* pEvent, const std::string& pAdPosition) {
  QirvoAnalyticsManager::Instance()->LogEventRegional(pEvent, StaticStringsEvent::kAdPosition,
                                                      pAdPosition);
}

}  // namespace

void QirvoAdManager::Init() {
  // The log stays as the run set it up while the layer's debug log is on (the driver keeps its
  // output clean either way); off, only warnings and errors are echoed.
  if (!StaticOtherConfig::IsDebugLog) mf::Log::SetMinimumEchoLevel(mf::LogLevel::Warning);
  if (m_initialized) return;
  m_initialized = true;
  if (!qirvoAds) qirvoAds = Qirvo::QirvoSDKAdapter::Instance();
  qirvoAds->Init();
  mf::Log::Info("[QirvoAdManager] before loadads.");
  mf::Log::Info("[QirvoAdManager] IEnumerator LoadAds.");
  mf::Log::Info("[QirvoAdManager] 初始化激励视频");
  LoadVideo();
}

void QirvoAdManager::LoadVideo() {
  if (Unreachable()) {
    mf::Log::Info("Qirvo: Don't load video for NetworkReachability.NotReachable");
    return;
  }
  if (!qirvoAds) return;
  qirvoAds->LoadVideo(mf::Bind(this, &QirvoAdManager::OnVideoLoaded));
}

void QirvoAdManager::OnVideoLoaded(bool pLoaded) {
  if (pLoaded)
    m_videoRetryTimes = RETRY_TIMES_COUNT;
  else
    ReloadVideo();
}

void QirvoAdManager::ReloadVideo() {
  mf::Log::Info("Qirvo: ReLoadVideo, times : " + std::to_string(m_videoRetryTimes));
  if (Unreachable()) {
    mf::Log::Info("Qirvo: Don't Reload video for NetworkReachability.NotReachable");
    return;
  }
  if (m_videoRetryTimes > 0) {
    --m_videoRetryTimes;
    LoadVideo();
  } else {
    m_videoRetryTimes = RETRY_TIMES_COUNT;
  }
}

bool QirvoAdManager::ShowVideo(std::function<void(QirvoVideoStatus)> _callback,
                               const QirvoVideoPlace& _videoPlace) {
  const std::string& position = _videoPlace.ClickPlace;
  SendAdEvent(StaticStringsEvent::kAdButtonClick, position);
  if (qirvoAds && qirvoAds->IsReadyVideo()) {
    SendAdEvent(StaticStringsEvent::kIsReadyRvSuccess, position);
    qirvoAds->ShowVideo(mf::Bind(this, &QirvoAdManager::OnVideoStatus, std::move(_callback),
                                 std::string(position)));
    return true;
  }
  if (_callback) _callback(QirvoVideoStatus::FAIL);
  mf::Log::Info("Qirvo: Don't show Video for hasAdReady is NO");
  SendAdEvent(StaticStringsEvent::kIsReadyRvFailure, position);
  LoadVideo();
  return false;
}

void QirvoAdManager::OnVideoStatus(std::function<void(QirvoVideoStatus)> pCallback,
                                   std::string pAdPosition, QirvoVideoStatus pStatus) {
  switch (pStatus) {
    case QirvoVideoStatus::FAIL: SendAdEvent(StaticStringsEvent::kRvAdShowFail, pAdPosition); break;
    case QirvoVideoStatus::SHOW:
      FocusOnGame(false);
      SendAdEvent(StaticStringsEvent::kRvAdShow, pAdPosition);
      QirvoAnalyticsManager::Instance()->LogEventRegional(StaticStringsEvent::kIvRvAdShow);
      CheckIn24UploadToConversionValue();
      IncreateVideoAndIntersitialShowCount(true);
      break;
    case QirvoVideoStatus::CLOSE:
      FocusOnGame(true);
      LoadVideo();
      break;
    case QirvoVideoStatus::SUCCESS:
    case QirvoVideoStatus::CANCEL: break;
  }
  if (pCallback) pCallback(pStatus);
}

bool QirvoAdManager::IsReadyVideo() {
  const bool ready = qirvoAds && qirvoAds->IsReadyVideo();
  if (!ready) {
    LoadVideo();
    mf::Log::Info("[QirvoAdManager] IsReadyVideo = false. ");
  } else {
    mf::Log::Info("[QirvoAdManager] IsReadyVideo = true. ");
  }
  return ready;
}

void QirvoAdManager::SetGameFocusAction(std::function<void(bool)> pGameFocusAction) {
  mFocusGameAction = std::move(pGameFocusAction);
}

void QirvoAdManager::FocusOnGame(bool pFocus) {
  if (mFocusGameAction) {
    mFocusGameAction(pFocus);
    return;
  }
  // Only what the ad paused comes back: sound paused before it stays paused after it.
  if (!pFocus) {
    mAudioPausedByAd = !mf::AudioListener::IsPaused(GetEngine());
    if (mAudioPausedByAd) mf::AudioListener::SetPause(GetEngine(), true);
  } else if (mAudioPausedByAd) {
    mAudioPausedByAd = false;
    mf::AudioListener::SetPause(GetEngine(), false);
  }
}
