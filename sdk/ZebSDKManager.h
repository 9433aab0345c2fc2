#pragma once
// The one entry to the publisher SDK layer. It owns the implementation object (a ZebSDKImpl,
// attached when the facade is created; a test may attach another, or none), adds the "no
// advertisements" switch in front of it, and sends every remote-parameter read to
// RemoteServiceTool. With no implementation attached, the forwarded operations do what a layer with
// no ad service does: events go to analytics, no rewarded ad is ever ready (a request runs its
// failed action at once), the channel is None, and NotifyGameEnd reports true (no review prompt was
// raised). The native calls (the review prompt, the privacy page, an address, more games) need none
// of that: without an implementation the facade makes them through QirvoUtils, as the
// implementation does.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "sdk/IZebSDK.h"
#include "sdk/ZebSingleton.h"

class ZebSDKManager : public ZebSingleton<ZebSDKManager> {
 public:
  // Do without advertisements (debug options only); memory only.
  bool IsNoAllAD = false;

  // The implementation behind the facade: OnInstanceCreate attaches a ZebSDKImpl; tests attach a
  // fake, or null to see the facade without one.
  void AttachImplementation(std::unique_ptr<Qirvo::IZebSDK> pImpl);
  bool HasImplementation() const { return m_sdkInterface != nullptr; }

  // Runs _initCallback before returning, counts the login in the preference "mLoginCount",
  // then starts the remote parameters. Without an implementation, analytics is initialised
  // before the callback.
  void InitSDK(const std::function<void()>& _initCallback);
  void SetGameFocusListener(const std::function<void(bool)>& _gameFocusAction);
  Qirvo::AppChannel GetChannel();
  // With IsNoAllAD, _rewardCallback(true) at once; otherwise forwarded.
  void PlayRewardAd(const std::string& _adPos, const std::function<void(bool)>& _rewardCallback,
                    const std::function<void()>& _playFailedCallback);
  bool IsReadyRewardAd();
  // Regional analytics events (see QirvoAnalyticsManager for which are sent). Without an
  // implementation they go to QirvoSDKManager's entry points, the stage events of
  // NotifyGameStart/End to QirvoStageCommonEvent, LogRewardAdBtnShow to "ad_button_show" and
  // LogTrackingEvent to the attribution service, as the implementation sends them.
  void LogEvent(const std::string& _eventSort);
  void LogEvent(const std::string& _eventSort, const std::string& _key, const std::string& _value);
  void LogEvent(const std::string& _eventSort, const std::string& _key01,
                const std::string& _value01, const std::string& _key02,
                const std::string& _value02);
  void LogEvent(const std::string& _eventSort, const std::map<std::string, std::string>& _eventDic);
  void NotifyGameStart(int _level);
  void NotifyGameStart(const std::string& _level);
  bool NotifyGameEnd(int _level, bool _win);
  bool NotifyGameEnd(const std::string& _level, bool _win);
  void LogRewardAdBtnShow(const std::string& _pos);
  void LogTrackingEvent(Qirvo::TrackingEventType _eventType);
  // Remote parameters, from RemoteServiceTool (never the implementation). _default does not
  // count for a key of the local tables; only an unknown key (an error line) falls back to it.
  std::string GetConfigStr(const std::string& _key, const std::string& _default);
  int GetConfigInt(const std::string& _key, int _default);
  // True exactly when the integer value is 1.
  bool GetConfigBool(const std::string& _key, bool _default);
  void Review();
  void OpenPrivacyURL();
  void OpenUserTermURL();
  void OpenMoreGame();
  void OpenUrlByBrowser(const std::string& _url);
  void Shake(int _shakeType, float _intensity);

 protected:
  void OnInstanceCreate() override;

 private:
  std::unique_ptr<Qirvo::IZebSDK> m_sdkInterface;
};
