/*
 * Forms the abstract boundary between game code and an SDK: callers pass plain values to the
 * virtual methods, and an implementing class answers through return values or the std::function
 * callbacks it was handed. The enumerations have fixed integer values, so their numbers survive
 * reordering.
 */
#pragma once
// The SDK implementation's interface, in its slot order, and the enumerations it speaks.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace Qirvo {

// Max is one past the last event, not an event itself. A new event would take 3 and move Max to 4,
// and ToString needs a name for it.
enum class TrackingEventType : int32_t {
  GuildStart = 0,
  GuildEnd = 1,
  FirstOperateGame = 2,
  Max = 3
};

// The digits in a name are not its value: HW007 is 10, while DY012 and KS012 are 4 and 15.
enum class AppChannel : int32_t {
  None = 0,
  AppStore_GB = 1,
  AppStore_CN = 2,
  GooglePlay = 3,
  DY012 = 4,
  GW002 = 5,
  HY003 = 6,
  OP004 = 7,
  VO005 = 8,
  XM006 = 9,
  HW007 = 10,
  TX008 = 11,
  TP009 = 12,
  MM010 = 13,
  ZX011 = 14,
  KS012 = 15,
  PJ000 = 16
};

// The name of a tracking event as the attribution service receives it ("GuildStart").
const char* ToString(TrackingEventType pType);

class IZebSDK {
 public:
  virtual ~IZebSDK() = default;
  virtual void InitSDK(const std::function<void()>& _initCallback) = 0;
  virtual void SetGameFocusListener(const std::function<void(bool)>& _gameFocusAction) = 0;
  virtual AppChannel GetChannel() = 0;
  // AdsUtils ignores the bool and pays out whenever _rewardCallback runs, so an implementation
  // must call it only for an earned reward.
  virtual void PlayRewardAd(const std::string& _adPos,
                            const std::function<void(bool)>& _rewardCallback,
                            const std::function<void()>& _playFailedCallback) = 0;
  virtual bool IsReadyRewardAd() = 0;
  virtual void LogEvent(const std::string& _eventSort) = 0;
  virtual void LogEvent(const std::string& _eventSort, const std::string& _key,
                        const std::string& _value) = 0;
  virtual void LogEvent(const std::string& _eventSort, const std::string& _key01,
                        const std::string& _value01, const std::string& _key02,
                        const std::string& _value02) = 0;
  // The map sorts the pairs by key and holds each key once, so insertion order is lost.
  virtual void LogEvent(const std::string& _eventSort,
                        const std::map<std::string, std::string>& _eventDic) = 0;
  virtual void NotifyGameStart(int _level) = 0;
  virtual void NotifyGameStart(const std::string& _level) = 0;
  virtual bool NotifyGameEnd(int _level, bool _win) = 0;
  virtual bool NotifyGameEnd(const std::string& _level, bool _win) = 0;
  virtual void LogRewardAdBtnShow(const std::string& _pos) = 0;
  virtual void LogTrackingEvent(TrackingEventType _eventType) = 0;
  virtual std::string GetConfigStr(const std::string& _key, const std::string& _default) = 0;
  virtual int GetConfigInt(const std::string& _key, int _default) = 0;
  virtual bool GetConfigBool(const std::string& _key, bool _default) = 0;
  virtual void Review() = 0;
  virtual void OpenPrivacyURL() = 0;
  virtual void OpenUserTermURL() = 0;
  virtual void OpenMoreGame() = 0;
  virtual void OpenUrlByBrowser(const std::string& _url) = 0;
  virtual void Shake(int _shakeType, float _intensity) = 0;
};

}  // namespace Qirvo
