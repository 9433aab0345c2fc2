#include "sdk/QirvoUtils.h"

#include <algorithm>
#include <cctype>

#include "platform/device/AddressOpener.h"
#include "platform/device/Devices.h"
#include "platform/device/ReviewPrompt.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/LogText.h"
#include "platform/storage/Preferences.h"
#include "sdk/RemoteServiceTool.h"
#include "sdk/SdkBuildSettings.h"

namespace {

// 1440 minutes of 60 seconds are 86400 seconds, one day, in ticks. Starting from an int64_t keeps
// the whole product in 64 bits.
constexpr int64_t kNewUserTicks = int64_t{1440} * 60 * mf::DateTime::kTicksPerSecond;

}  // namespace

std::string QirvoUtils::SystemLanguageName() {
  std::string code = mf::Application::SystemLanguage();
  std::transform(code.begin(), code.end(), code.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (code.rfind("zh", 0) == 0) {
    if (code.find("hant") != std::string::npos || code.find("tw") != std::string::npos ||
        code.find("hk") != std::string::npos)
      return "ChineseTraditional";
    if (code.size() > 2) return "ChineseSimplified";
    return "Chinese";
  }
  if (code.rfind("ja", 0) == 0) return "Japanese";
  if (code.rfind("en", 0) == 0) return "English";
  return "Unknown";
}

// The hooks belong to the current engine, so one must exist before any method that reaches them is
// called.
QirvoUtilsServices& QirvoUtils::Services() {
  return mf::Engine::Current().Get<QirvoUtilsServices>();
}

std::string QirvoUtils::PrefKey(const std::string& _key) { return kPrefPrefix + _key; }

int QirvoUtils::GetPrefIntByKey(const std::string& _key, int _defaultValue) {
  return mf::Preferences::Current().GetInt(PrefKey(_key), _defaultValue);
}

void QirvoUtils::SavePrefIntByKeyValue(const std::string& _key, int _newValue) {
  mf::Preferences::Current().SetInt(PrefKey(_key), _newValue);
}

std::string QirvoUtils::GetPrefStringByKey(const std::string& _key,
                                           const std::string& _defaultValue) {
  return mf::Preferences::Current().GetString(PrefKey(_key), _defaultValue);
}

void QirvoUtils::SavePrefStringByKeyValue(const std::string& _key, const std::string& _newValue) {
  mf::Preferences::Current().SetString(PrefKey(_key), _newValue);
}

// Tests and sets in one call: the first call returns true and stores 1, later ones return false.
// Ask only when ready to act on the answer, since asking uses it up.
bool QirvoUtils::IfFirstCheckPrefs(const std::string& _key) {
  const int old = GetPrefIntByKey(_key, 0);
  SavePrefIntByKeyValue(_key, 1);
  return old == 0;
}

void QirvoUtils::SaveCurrTime2Prefs(const std::string& _key) {
  SavePrefStringByKeyValue(_key, mf::Clock::Now().ToString());
}

// The text is stored unchecked; if DateTime::Parse cannot read it, GetDateTimeFromPrefs later
// returns EmptyDate.
void QirvoUtils::SaveCurrTime2PrefsWithStringDate(const std::string& _key,
                                                  const std::string& _dateStr) {
  SavePrefStringByKeyValue(_key, _dateStr);
}

mf::DateTime QirvoUtils::GetDateTimeFromPrefs(const std::string& _key) {
  const std::string text = GetPrefStringByKey(_key, "");
  if (text.empty()) return EmptyDate();
  if (auto parsed = mf::DateTime::Parse(text)) return *parsed;
  // A date the layer did not write: read as "never", like an empty one, rather than fail.
  mf::Log::Error("[QirvoUtils] preference " + PrefKey(_key) + " = " + mf::QuoteForLog(text) +
                 " is not a date; reading it as " + EmptyDate().ToString());
  return EmptyDate();
}

// Only reads FirstLoginTime, so the answer stays true until something saves that key. A login
// exactly 24 hours ago is no longer new, because the comparison includes the limit.
bool QirvoUtils::isNewUser() {
  if (GetPrefStringByKey("FirstLoginTime", "").empty()) {
    mf::Log::Info("存的值为空，为新用户");
    return true;
  }
  const mf::DateTime first = GetDateTimeFromPrefs("FirstLoginTime");
  if (mf::Clock::Now().Ticks() - first.Ticks() >= kNewUserTicks) {
    mf::Log::Info("不是新用户了");
    return false;
  }
  mf::Log::Info("是新用户");
  return true;
}

// The tolerance is absolute, so 0.0000001 and 0.0000005 count as equal. NaN equals nothing, and
// two equal infinities also compare false because their difference is NaN.
bool QirvoUtils::equalDouble(double a, double b) {
  const double d = a - b;
  return d > -1e-6 && d < 1e-6;
}

// From 16 upwards neighbouring floats lie more than 1e-6 apart, so there only identical values
// match.
bool QirvoUtils::FloatEqual(float a, float b) {
  const float d = a - b;
  return d > -1e-6f && d < 1e-6f;
}

std::string QirvoUtils::GetTodayDataStr() { return mf::Clock::Now().ToDateString(); }

bool QirvoUtils::IsBrowsableUrl(const std::string& _url) {
  return mf::AddressOpener::IsBrowsable(_url);
}

void QirvoUtils::OpenBrowserUrl(const std::string& _url) {
  if (!IsBrowsableUrl(_url)) {
    mf::Log::Warning("[QirvoUtils] OpenBrowserUrl refused " + mf::QuoteForLog(_url) +
                     ": only http and https addresses are opened");
    return;
  }
  mf::Log::Info("[QirvoUtils] OpenBrowserUrl: " + _url);
  mf::Devices* devices = mf::Devices::Current();
  if (devices && devices->addresses) devices->addresses->Open(_url);
}

void QirvoUtils::InitAttributionFirst() {
  const auto& connect = Services().DelInitAttributionInner;
  if (!connect) {
    // Leave the flag as it is: the install has not been connected yet.
    mf::Log::Info("[QirvoUtils] InitAttributionFirst: no attribution service in this build");
    return;
  }
  if (GetPrefIntByKey("HasInitAttributionFirst", 0) != 0) return;
  connect();
  // Saved after connect() returns, so a call that throws leaves the flag at 0 and the next one
  // tries again.
  SavePrefIntByKeyValue("HasInitAttributionFirst", 1);
}

void QirvoUtils::OpenPrivacyURL() { OpenBrowserUrl(kPrivacyPolicyUrl); }

void QirvoUtils::OpenUserPolicy() { OpenBrowserUrl(kPrivacyPolicyUrl); }

void QirvoUtils::OpenUrl(const std::string& _url) { OpenBrowserUrl(_url); }

void QirvoUtils::OpenMoreGames() {}

void QirvoUtils::OpenSystemReviewPop() {
  mf::Log::Info("游戏内跳出评价");
  mf::Devices* devices = mf::Devices::Current();
  if (devices && devices->review) devices->review->Show();
}

void QirvoUtils::LogFirstEvent(Qirvo::QirvoLogType _logType, const std::string& _eventKey) {
  const auto& send = Services().DelLogEvent;
  if (!send) {
    mf::Log::Info("[QirvoUtils] LogFirstEvent: no analytics in this build; " + _eventKey +
                  " not sent");
    return;
  }
  // _eventKey is both the event's name and its preference key: renaming an event sends it once
  // more on existing installs, and a name equal to another saved key would overwrite that value
  // with 1.
  if (IfFirstCheckPrefs(_eventKey)) send(_logType, _eventKey);
}

// Decides by language, not region: each Chinese name from SystemLanguageName contains "chinese"
// once lowered, so "zh-TW" is true as well.
bool QirvoUtils::IsCN() {
  std::string name = SystemLanguageName();
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name.find("chinese") != std::string::npos;
}

namespace {
// A milestone goes out, and its flag is set, only when there is somewhere to send it.
bool SendNewUserEventOnce(const std::string& pFlagKey, const std::string& pEventName) {
  const auto& send = QirvoUtils::Services().DelSendNewUserEvent;
  if (!send) {
    mf::Log::Info("[QirvoUtils] no analytics in this build; " + pEventName + " not sent");
    return false;
  }
  // The flag is set before sending, so a milestone goes out at most once even if send throws.
  if (!QirvoUtils::IfFirstCheckPrefs(pFlagKey)) return false;
  send(pEventName);
  return true;
}

// Without the hook this is false, which turns off both milestones in CheckPassLvAndAdEvent.
bool IsFirstDayLogin() {
  const auto& isOpen = QirvoUtils::Services().DelIsFirstDayLogin;
  return isOpen && isOpen();
}
}  // namespace

// The threshold is a minimum: with NewUserPassXLevel at 5, level 5 sends the event and level 6
// finds PassLv_Log already set. A player who jumps from 4 to 7 still triggers it.
void QirvoUtils::CheckPassLvAndAdEvent(int pLvNum, bool pWithAdCheck) {
  if (!IsFirstDayLogin()) return;
  if (pLvNum >= RemoteServiceToolSingleton::Instance()->GetInt("NewUserPassXLevel"))
    SendNewUserEventOnce("PassLv_Log", "new_user_pass_level");
  if (pWithAdCheck) CheckAdCount();
}

// Does not test for the first day itself; CheckPassLvAndAdEvent does that before calling.
// VideoShowCount is only read here, and a missing count is 0.
void QirvoUtils::CheckAdCount() {
  if (GetPrefIntByKey("VideoShowCount", 0) >=
      RemoteServiceToolSingleton::Instance()->GetInt("NewUserAdsCount"))
    SendNewUserEventOnce("PassLv&AdCount_Log", "Passlevel&Count_Video");
}
