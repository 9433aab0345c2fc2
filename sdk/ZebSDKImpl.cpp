#include "sdk/ZebSDKImpl.h"

#include "platform/engine/Log.h"
#include "platform/engine/NumberText.h"
#include "platform/engine/Saturating.h"
#include "platform/storage/Preferences.h"
#include "sdk/QirvoAdManager.h"
#include "sdk/QirvoAnalyticsManager.h"
#include "sdk/QirvoSDKManager.h"
#include "sdk/QirvoStageCommonEvent.h"
#include "sdk/QirvoUtils.h"
#include "sdk/StaticOnlineParams.h"
#include "sdk/StaticOtherConfig.h"

namespace Qirvo {

namespace {
constexpr const char* kLoginCountKey = "mLoginCount";
constexpr const char* kPassCountKey = "mPassCount";
constexpr const char* kHasPoppedReviewKey = "mHasPoppedReview";
}  // namespace

int ZebSDKImpl::mLoginCount() const { return mf::Preferences::Current().GetInt(kLoginCountKey, 0); }
void ZebSDKImpl::SetLoginCount(int pValue) {
  mf::Preferences::Current().SetInt(kLoginCountKey, pValue);
}
int ZebSDKImpl::mPassCount() const { return mf::Preferences::Current().GetInt(kPassCountKey, 0); }
void ZebSDKImpl::SetPassCount(int pValue) {
  mf::Preferences::Current().SetInt(kPassCountKey, pValue);
}
bool ZebSDKImpl::mHasPoppedReview() const {
  return mf::Preferences::Current().GetInt(kHasPoppedReviewKey, 0) == 1;
}
void ZebSDKImpl::SetHasPoppedReview(bool pValue) {
  mf::Preferences::Current().SetInt(kHasPoppedReviewKey, pValue ? 1 : 0);
}

void ZebSDKImpl::InitSDK(const std::function<void()>& _initCallback) {
  mInitCallback = _initCallback;
  mf::Log::Info("[ZebSDKImpl] InitSDK");
  QirvoSDKManager::Instance()->initAnalytics();
  QirvoSDKManager::Instance()->initAdsSDK();
  if (mInitCallback) mInitCallback();
  // A counter that has reached the largest int stays there rather than wrapping round.
  SetLoginCount(mf::SaturatingAdd(mLoginCount(), 1));
}

void ZebSDKImpl::SetGameFocusListener(const std::function<void(bool)>& _gameFocusAction) {
  QirvoAdManager::Instance()->SetGameFocusAction(_gameFocusAction);
}

void ZebSDKImpl::PlayRewardAd(const std::string& _adPos,
                              const std::function<void(bool)>& _rewardCallback,
                              const std::function<void()>& _playFailedCallback) {
  QirvoSDKManager::Instance()->PlayRewardAd(
      _adPos,
      [_rewardCallback] {
        if (_rewardCallback) _rewardCallback(true);
      },
      _playFailedCallback);
}

bool ZebSDKImpl::IsReadyRewardAd() { return QirvoAdManager::Instance()->IsReadyVideo(); }

void ZebSDKImpl::LogEvent(const std::string& _eventSort) {
  QirvoSDKManager::Instance()->LogEventRegional(_eventSort);
}

void ZebSDKImpl::LogEvent(const std::string& _eventSort, const std::string& _key,
                          const std::string& _value) {
  QirvoSDKManager::Instance()->LogEventRegional(_eventSort, _key, _value);
}

void ZebSDKImpl::LogEvent(const std::string& _eventSort, const std::string& _key01,
                          const std::string& _value01, const std::string& _key02,
                          const std::string& _value02) {
  QirvoSDKManager::Instance()->LogEventRegional(_eventSort, _key01, _value01, _key02, _value02);
}

void ZebSDKImpl::LogEvent(const std::string& _eventSort,
                          const std::map<std::string, std::string>& _eventDic) {
  QirvoSDKManager::Instance()->LogEventRegional(_eventSort, _eventDic);
}

void ZebSDKImpl::NotifyGameStart(int _level) { NotifyGameStart(std::to_string(_level)); }

void ZebSDKImpl::NotifyGameStart(const std::string& _level) {
  QirvoStageCommonEvent::Instance()->StageStartEvent(_level);
}

bool ZebSDKImpl::NotifyGameEnd(int _level, bool _win) {
  return NotifyGameEnd(std::to_string(_level), _win);
}

bool ZebSDKImpl::NotifyGameEnd(const std::string& _level, bool _win) {
  if (_win) {
    SetPassCount(mf::SaturatingAdd(mPassCount(), 1));
    QirvoStageCommonEvent::Instance()->StageSuccessEvent(_level);
  } else {
    QirvoStageCommonEvent::Instance()->StageFailureEvent(_level);
  }
  QirvoUtils::CheckPassLvAndAdEvent(mPassCount(), false);
  return !CheckReviewPop(mPassCount());
}

bool ZebSDKImpl::CheckReviewPop(int pLevel) {
  if (mHasPoppedReview()) return false;
  const int logins = mLoginCount();
  if (logins == 1 && pLevel == StaticOtherConfig::FirstLoginPopLevel) {
    mf::Log::Info("pop first review");
  } else if (logins >= 2 && pLevel == StaticOtherConfig::OtherLoginPopLevel) {
    mf::Log::Info("pop other review");
  } else {
    return false;
  }
  SetHasPoppedReview(true);
  QirvoUtils::OpenSystemReviewPop();
  return true;
}

void ZebSDKImpl::LogRewardAdBtnShow(const std::string& _pos) {
  QirvoSDKManager::Instance()->LogEventRegionalAdShow(_pos);
}

void ZebSDKImpl::LogTrackingEvent(TrackingEventType _eventType) {
  QirvoAnalyticsManager::Instance()->LogEvent(QirvoLogType::Attribution, ToString(_eventType));
}

std::string ZebSDKImpl::GetConfigStr(const std::string& _key, const std::string& _default) {
  const std::string value = StaticOnlineParams::Instance()->GetOnlineValue(_key);
  return value.empty() ? _default : value;
}

int ZebSDKImpl::GetConfigInt(const std::string& _key, int _default) {
  const std::optional<int32_t> parsed =
      mf::ParseInt32(GetConfigStr(_key, std::to_string(_default)));
  return parsed ? *parsed : _default;
}

bool ZebSDKImpl::GetConfigBool(const std::string& _key, bool _default) {
  return GetConfigInt(_key, _default ? 1 : 0) != 0;
}

void ZebSDKImpl::Review() { QirvoUtils::OpenSystemReviewPop(); }
void ZebSDKImpl::OpenPrivacyURL() { QirvoUtils::OpenPrivacyURL(); }
void ZebSDKImpl::OpenUserTermURL() { QirvoUtils::OpenUserPolicy(); }
void ZebSDKImpl::OpenMoreGame() { QirvoUtils::OpenMoreGames(); }
void ZebSDKImpl::OpenUrlByBrowser(const std::string& _url) { QirvoUtils::OpenBrowserUrl(_url); }

}  // namespace Qirvo
