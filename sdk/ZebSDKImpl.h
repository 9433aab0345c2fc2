#pragma once
// The SDK implementation behind the facade: each facade operation mapped onto the SDK manager,
// the ad manager, the analytics and the utilities, and the login and won-level counters that
// decide the review prompt (raised at most once per install, right after the second won level).
#include <functional>
#include <map>
#include <string>

#include "sdk/IZebSDK.h"

namespace Qirvo {

class ZebSDKImpl : public IZebSDK {
 public:
  void InitSDK(const std::function<void()>& _initCallback) override;
  void SetGameFocusListener(const std::function<void(bool)>& _gameFocusAction) override;
  AppChannel GetChannel() override { return AppChannel::None; }
  void PlayRewardAd(const std::string& _adPos, const std::function<void(bool)>& _rewardCallback,
                    const std::function<void()>& _playFailedCallback) override;
  bool IsReadyRewardAd() override;
  void LogEvent(const std::string& _eventSort) override;
  void LogEvent(const std::string& _eventSort, const std::string& _key,
                const std::string& _value) override;
  void LogEvent(const std::string& _eventSort, const std::string& _key01,
                const std::string& _value01, const std::string& _key02,
                const std::string& _value02) override;
  void LogEvent(const std::string& _eventSort,
                const std::map<std::string, std::string>& _eventDic) override;
  void NotifyGameStart(int _level) override;
  void NotifyGameStart(const std::string& _level) override;
  bool NotifyGameEnd(int _level, bool _win) override;
  // Counts a win, sends the stage events and the won-level milestone; false exactly when this
  // call raised the review prompt.
  bool NotifyGameEnd(const std::string& _level, bool _win) override;
  void LogRewardAdBtnShow(const std::string& _pos) override;
  void LogTrackingEvent(TrackingEventType _eventType) override;
  // From the online parameters; the facade itself reads RemoteServiceTool instead.
  std::string GetConfigStr(const std::string& _key, const std::string& _default) override;
  int GetConfigInt(const std::string& _key, int _default) override;
  bool GetConfigBool(const std::string& _key, bool _default) override;
  void Review() override;
  void OpenPrivacyURL() override;
  void OpenUserTermURL() override;
  void OpenMoreGame() override;
  void OpenUrlByBrowser(const std::string& _url) override;
  void Shake(int /*_shakeType*/, float /*_intensity*/) override {}

  // The counters, written through to the preferences (no flush of their own).
  int mLoginCount() const;
  void SetLoginCount(int pValue);
  int mPassCount() const;
  void SetPassCount(int pValue);
  bool mHasPoppedReview() const;
  void SetHasPoppedReview(bool pValue);

  // pLevel is the number of levels won.
  bool CheckReviewPop(int pLevel);

 private:
  std::function<void()> mInitCallback;
};

}  // namespace Qirvo
