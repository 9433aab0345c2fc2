#pragma once
// The SDK layer's small utilities: preferences under the layer's "Qirvo_" namespace, the
// first-install time and dates (from mf::Clock, never the wall clock), float comparisons, the
// system browser (the engine's address opener, see mf::Devices), and the once-per-install
// analytics points.
//
// Some operations reach services that come with the rest of the SDK layer (analytics,
// attribution, the first-day state). Those are reached through the named
// hooks of QirvoUtilsServices, held in the current engine's home; while a hook is not
// installed the operation does everything else it can, logs what it could not do, and leaves
// the once-only flags unset so that nothing counts as sent that was not.
#include <functional>
#include <string>

#include "platform/engine/DateTime.h"
#include "sdk/QirvoLogType.h"

struct QirvoUtilsServices {
  // LogFirstEvent's destinations: send pEventName to the services flagged in pLogType.
  std::function<void(Qirvo::QirvoLogType pLogType, const std::string& pEventName)> DelLogEvent;
  // Connect the attribution service (InitAttributionFirst, once per install).
  std::function<void()> DelInitAttributionInner;
  // Whether new-user counting is open in this launch (the first-day state).
  std::function<bool()> DelIsFirstDayLogin;
  // A new-user milestone, sent to the attribution, regional and main analytics services.
  std::function<void(const std::string& pEventName)> DelSendNewUserEvent;
  // The publisher's native online configuration (ZQTools.ConfigValueForKey): a key's value, or
  // "" when it has none. Unset, every key has none, as on Android.
  std::function<std::string(const std::string& pKey)> DelConfigValueForKey;
};

struct QirvoUtils {
  static constexpr const char* kPrefPrefix = "Qirvo_";
  // What GetDateTimeFromPrefs gives for a key with nothing (usable) stored.
  static mf::DateTime EmptyDate() { return mf::DateTime::FromParts(1990, 1, 1); }

  // This run's hooks (see above).
  static QirvoUtilsServices& Services();

  // "Qirvo_" followed by pKey ("{0}{1}").
  static std::string PrefKey(const std::string& _key);
  static int GetPrefIntByKey(const std::string& _key, int _defaultValue);
  // Written through to the disk at once, as every preference is.
  static void SavePrefIntByKeyValue(const std::string& _key, int _newValue);
  static std::string GetPrefStringByKey(const std::string& _key, const std::string& _defaultValue);
  static void SavePrefStringByKeyValue(const std::string& _key, const std::string& _newValue);
  // Reads the prefixed int (default 0), writes 1; true exactly when it was 0.
  static bool IfFirstCheckPrefs(const std::string& _key);
  // The clock's local date and time as "yyyy-MM-dd HH:mm:ss".
  static void SaveCurrTime2Prefs(const std::string& _key);
  static void SaveCurrTime2PrefsWithStringDate(const std::string& _key,
                                               const std::string& _dateStr);
  // The stored date; nothing stored gives 1990-01-01 00:00:00, and so does text that is not a
  // date (with an error line naming the key).
  static mf::DateTime GetDateTimeFromPrefs(const std::string& _key);
  // True while less than 1440 minutes have passed since "FirstLoginTime", or when none is
  // stored.
  static bool isNewUser();
  // a - b strictly between -1e-6 and 1e-6.
  static bool equalDouble(double a, double b);
  static bool FloatEqual(float a, float b);
  // Today as "yyyy-MM-dd".
  static std::string GetTodayDataStr();
  // Opens an http or https address through the engine's address opener; anything else is
  // refused with a log line. Without an opener the address goes nowhere.
  static void OpenBrowserUrl(const std::string& _url);
  // Whether _url is an address OpenBrowserUrl opens (mf::AddressOpener::IsBrowsable):
  // "http://" or "https://" (any letter case), a host, and only printable ASCII without spaces.
  static bool IsBrowsableUrl(const std::string& _url);
  // Connects the attribution service once per install (flag "HasInitAttributionFirst").
  static void InitAttributionFirst();
  // The privacy-policy page (a build setting); the user terms are on the same page.
  static void OpenPrivacyURL();
  static void OpenUserPolicy();
  static void OpenUrl(const std::string& _url);
  // Nothing: the game has no list of other games.
  static void OpenMoreGames();
  // The review prompt: a log line, then the platform's prompt (the engine's review device;
  // none on the desktop, which has no store, nor headless, which records it).
  static void OpenSystemReviewPop();
  // Sends _eventKey to the destinations in _logType the first time it is asked for that key;
  // the prefixed key itself is the flag.
  static void LogFirstEvent(Qirvo::QirvoLogType _logType, const std::string& _eventKey);
  // The system language's name as the platform spells it ("Chinese", "ChineseSimplified",
  // "ChineseTraditional", "Japanese", "English", "Unknown"), from the language code the
  // application knows.
  static std::string SystemLanguageName();
  // The system language's name, lower-cased, contains "chinese".
  static bool IsCN();
  // After a finished level: while counting is open, the won-level milestone
  // "new_user_pass_level" once pLvNum reaches NewUserPassXLevel, then (with pWithAdCheck)
  // CheckAdCount.
  static void CheckPassLvAndAdEvent(int pLvNum, bool pWithAdCheck);
  // "Passlevel&Count_Video" once "VideoShowCount" reaches NewUserAdsCount.
  static void CheckAdCount();
};
