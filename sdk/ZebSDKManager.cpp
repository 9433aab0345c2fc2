#include "sdk/ZebSDKManager.h"

#include "platform/storage/Preferences.h"
#include "sdk/QirvoAnalyticsManager.h"
#include "sdk/QirvoSDKManager.h"
#include "sdk/QirvoStageCommonEvent.h"
#include "sdk/QirvoUtils.h"
#include "sdk/RemoteServiceTool.h"
#include "sdk/ZebSDKImpl.h"

namespace Qirvo {
// The switch has no default label, so compilers that check enum switches can point out a new
// enumerator without a name. A value outside the enum falls through to "Max".
const char* ToString(TrackingEventType pType) {
  switch (pType) {
    case TrackingEventType::GuildStart: return "GuildStart";
    case TrackingEventType::GuildEnd: return "GuildEnd";
    case TrackingEventType::FirstOperateGame: return "FirstOperateGame";
    case TrackingEventType::Max: return "Max";
  }
  return "Max";
}
}  // namespace Qirvo

void ZebSDKManager::OnInstanceCreate() { m_sdkInterface = std::make_unique<Qirvo::ZebSDKImpl>(); }

// Takes ownership. A second call destroys the implementation held before, and a null pointer
// brings the neutral answers back.
void ZebSDKManager::AttachImplementation(std::unique_ptr<Qirvo::IZebSDK> pImpl) {
  m_sdkInterface = std::move(pImpl);
}

void ZebSDKManager::InitSDK(const std::function<void()>& _initCallback) {
  if (m_sdkInterface) {
    m_sdkInterface->InitSDK(_initCallback);
  } else {
    // What the implementation's initialisation does for the game: analytics first, then the
    // callback at once, then the login counted.
    QirvoSDKManager::Instance()->initAnalytics();
    if (_initCallback) _initCallback();
    mf::Preferences::Current().IncrementInt("mLoginCount");
  }
  RemoteServiceToolSingleton::Instance()->Initialize();
}

void ZebSDKManager::SetGameFocusListener(const std::function<void(bool)>& _gameFocusAction) {
  if (m_sdkInterface) m_sdkInterface->SetGameFocusListener(_gameFocusAction);
}

Qirvo::AppChannel ZebSDKManager::GetChannel() {
  return m_sdkInterface ? m_sdkInterface->GetChannel() : Qirvo::AppChannel::None;
}

void ZebSDKManager::PlayRewardAd(const std::string& _adPos,
                                 const std::function<void(bool)>& _rewardCallback,
                                 const std::function<void()>& _playFailedCallback) {
  // Tested before the implementation, so the switch works with or without one. The reward is
  // granted without an ad, and _playFailedCallback is not run on this path.
  if (IsNoAllAD) {
    if (_rewardCallback) _rewardCallback(true);
    return;
  }
  if (m_sdkInterface) {
    m_sdkInterface->PlayRewardAd(_adPos, _rewardCallback, _playFailedCallback);
    return;
  }
  // No ad layer: no ad is ever ready, so the request fails at once.
  if (_playFailedCallback) _playFailedCallback();
}

bool ZebSDKManager::IsReadyRewardAd() {
  return m_sdkInterface ? m_sdkInterface->IsReadyRewardAd() : false;
}

// The events need no ad service: with no implementation attached the facade hands them to the
// analytics layer itself, through the same entry points the implementation uses.
void ZebSDKManager::LogEvent(const std::string& _eventSort) {
  if (m_sdkInterface)
    m_sdkInterface->LogEvent(_eventSort);
  else
    QirvoSDKManager::Instance()->LogEventRegional(_eventSort);
}

void ZebSDKManager::LogEvent(const std::string& _eventSort, const std::string& _key,
                             const std::string& _value) {
  if (m_sdkInterface)
    m_sdkInterface->LogEvent(_eventSort, _key, _value);
  else
    QirvoSDKManager::Instance()->LogEventRegional(_eventSort, _key, _value);
}

void ZebSDKManager::LogEvent(const std::string& _eventSort, const std::string& _key01,
                             const std::string& _value01, const std::string& _key02,
                             const std::string& _value02) {
  if (m_sdkInterface)
    m_sdkInterface->LogEvent(_eventSort, _key01, _value01, _key02, _value02);
  else
    QirvoSDKManager::Instance()->LogEventRegional(_eventSort, _key01, _value01, _key02, _value02);
}

void ZebSDKManager::LogEvent(const std::string& _eventSort,
                             const std::map<std::string, std::string>& _eventDic) {
  if (m_sdkInterface)
    m_sdkInterface->LogEvent(_eventSort, _eventDic);
  else
    QirvoSDKManager::Instance()->LogEventRegional(_eventSort, _eventDic);
}

void ZebSDKManager::NotifyGameStart(int _level) {
  if (m_sdkInterface)
    m_sdkInterface->NotifyGameStart(_level);
  else
    NotifyGameStart(std::to_string(_level));
}

void ZebSDKManager::NotifyGameStart(const std::string& _level) {
  if (m_sdkInterface)
    m_sdkInterface->NotifyGameStart(_level);
  else
    QirvoStageCommonEvent::Instance()->StageStartEvent(_level);
}

bool ZebSDKManager::NotifyGameEnd(int _level, bool _win) {
  return m_sdkInterface ? m_sdkInterface->NotifyGameEnd(_level, _win)
                        : NotifyGameEnd(std::to_string(_level), _win);
}

// Without an implementation only the stage events go out: the won-level count, its milestone
// and the review prompt are the implementation's.
bool ZebSDKManager::NotifyGameEnd(const std::string& _level, bool _win) {
  if (m_sdkInterface) return m_sdkInterface->NotifyGameEnd(_level, _win);
  if (_win)
    QirvoStageCommonEvent::Instance()->StageSuccessEvent(_level);
  else
    QirvoStageCommonEvent::Instance()->StageFailureEvent(_level);
  return true;
}

void ZebSDKManager::LogRewardAdBtnShow(const std::string& _pos) {
  if (m_sdkInterface)
    m_sdkInterface->LogRewardAdBtnShow(_pos);
  else
    QirvoSDKManager::Instance()->LogEventRegionalAdShow(_pos);
}

void ZebSDKManager::LogTrackingEvent(Qirvo::TrackingEventType _eventType) {
  if (m_sdkInterface)
    m_sdkInterface->LogTrackingEvent(_eventType);
  else
    QirvoAnalyticsManager::Instance()->LogEvent(Qirvo::QirvoLogType::Attribution,
                                                Qirvo::ToString(_eventType));
}

// _default reaches the tool only as its fallback for a key neither table knows (which it logs
// as an error); every key the game reads has a local default, and that wins.
std::string ZebSDKManager::GetConfigStr(const std::string& _key, const std::string& _default) {
  return RemoteServiceToolSingleton::Instance()->GetString(_key, _default);
}

// A known key whose text is not an integer also gives _default: "UserGroup" holds "Default", which
// does not parse.
int ZebSDKManager::GetConfigInt(const std::string& _key, int _default) {
  return RemoteServiceToolSingleton::Instance()->GetInt(_key, _default);
}

bool ZebSDKManager::GetConfigBool(const std::string& _key, bool _default) {
  // Reads through GetInt because the switches are stored as integers: "IsShowAuthView" is 1, so
  // this gives true, while the tool's GetBool takes only "true" or "false" and would log "1" as an
  // error. Turning _default into 1 or 0 lets it come back unchanged for an unknown key.
  return RemoteServiceToolSingleton::Instance()->GetInt(_key, _default ? 1 : 0) == 1;
}

// The native calls below need no ad or analytics service: with no implementation attached the
// facade makes them itself, as the implementation does, so the settings' links and the review
// prompt work in every build.
void ZebSDKManager::Review() {
  if (m_sdkInterface)
    m_sdkInterface->Review();
  else
    QirvoUtils::OpenSystemReviewPop();
}

void ZebSDKManager::OpenPrivacyURL() {
  if (m_sdkInterface)
    m_sdkInterface->OpenPrivacyURL();
  else
    QirvoUtils::OpenPrivacyURL();
}

void ZebSDKManager::OpenUserTermURL() {
  if (m_sdkInterface)
    m_sdkInterface->OpenUserTermURL();
  else
    QirvoUtils::OpenUserPolicy();
}

void ZebSDKManager::OpenMoreGame() {
  if (m_sdkInterface)
    m_sdkInterface->OpenMoreGame();
  else
    QirvoUtils::OpenMoreGames();
}

void ZebSDKManager::OpenUrlByBrowser(const std::string& _url) {
  if (m_sdkInterface)
    m_sdkInterface->OpenUrlByBrowser(_url);
  else
    QirvoUtils::OpenBrowserUrl(_url);
}

// The game vibrates through VibrateManager; the layer's own shake does nothing.
void ZebSDKManager::Shake(int _shakeType, float _intensity) {
  if (m_sdkInterface) m_sdkInterface->Shake(_shakeType, _intensity);
}
