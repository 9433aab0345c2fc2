/*
 * Hands each call to the QirvoUtils function of the same name, with the arguments unchanged, and
 * returns its result as it is. Keys go through bare, because QirvoUtils adds the prefix; adding it
 * here too would double it and lose the values already stored. A change of behaviour belongs in
 * QirvoUtils, so that callers of either struct see it.
 */
#include "sdk/ZebUtils.h"

#include "sdk/QirvoUtils.h"

int ZebUtils::GetPrefIntByKey(const std::string& _key, int _defaultValue) {
  return QirvoUtils::GetPrefIntByKey(_key, _defaultValue);
}

void ZebUtils::SavePrefIntByKeyValue(const std::string& _key, int _newValue) {
  QirvoUtils::SavePrefIntByKeyValue(_key, _newValue);
}

std::string ZebUtils::GetPrefStringByKey(const std::string& _key,
                                         const std::string& _defaultValue) {
  return QirvoUtils::GetPrefStringByKey(_key, _defaultValue);
}

void ZebUtils::SavePrefStringByKeyValue(const std::string& _key, const std::string& _newValue) {
  QirvoUtils::SavePrefStringByKeyValue(_key, _newValue);
}

// This is a query that also writes: asking twice for one key gives true, then false, so call it
// once and keep the answer.
bool ZebUtils::IfFirstCheckPrefs(const std::string& _key) {
  return QirvoUtils::IfFirstCheckPrefs(_key);
}

void ZebUtils::SaveCurrTime2Prefs(const std::string& _key) { QirvoUtils::SaveCurrTime2Prefs(_key); }

void ZebUtils::SaveCurrTime2PrefsWithStringDate(const std::string& _key,
                                                const std::string& _dateStr) {
  QirvoUtils::SaveCurrTime2PrefsWithStringDate(_key, _dateStr);
}

mf::DateTime ZebUtils::GetDateTimeFromPrefs(const std::string& _key) {
  return QirvoUtils::GetDateTimeFromPrefs(_key);
}

bool ZebUtils::isNewUser() { return QirvoUtils::isNewUser(); }

bool ZebUtils::equalDouble(double a, double b) { return QirvoUtils::equalDouble(a, b); }

bool ZebUtils::FloatEqual(float a, float b) { return QirvoUtils::FloatEqual(a, b); }

std::string ZebUtils::GetTodayDataStr() { return QirvoUtils::GetTodayDataStr(); }

void ZebUtils::OpenBrowserUrl(const std::string& _url) { QirvoUtils::OpenBrowserUrl(_url); }

void ZebUtils::InitAttributionFirst() { QirvoUtils::InitAttributionFirst(); }
