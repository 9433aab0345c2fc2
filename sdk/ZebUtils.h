#pragma once
// The game-facing twin of QirvoUtils: the same operations with the same behaviour (the same
// "Qirvo_" preference keys), so the two can never drift apart: each forwards to QirvoUtils.
#include <string>

#include "platform/engine/DateTime.h"

struct ZebUtils {
  static int GetPrefIntByKey(const std::string& _key, int _defaultValue);
  static void SavePrefIntByKeyValue(const std::string& _key, int _newValue);
  static std::string GetPrefStringByKey(const std::string& _key, const std::string& _defaultValue);
  static void SavePrefStringByKeyValue(const std::string& _key, const std::string& _newValue);
  static bool IfFirstCheckPrefs(const std::string& _key);
  static void SaveCurrTime2Prefs(const std::string& _key);
  static void SaveCurrTime2PrefsWithStringDate(const std::string& _key,
                                               const std::string& _dateStr);
  static mf::DateTime GetDateTimeFromPrefs(const std::string& _key);
  static bool isNewUser();
  static bool equalDouble(double a, double b);
  static bool FloatEqual(float a, float b);
  static std::string GetTodayDataStr();
  static void OpenBrowserUrl(const std::string& _url);
  static void InitAttributionFirst();
};
