#pragma once
// The SDK layer's older path to the remote parameters: a per-key cache of the same keys as
// RemoteServiceTool's tables, kept in the preferences ("Qirvo_" + key) and updated from the
// publisher's native online configuration. Only the SDK implementation's own configuration
// reads use it; the game reads RemoteServiceTool through the facade.
//
// The analytics initialisation fills it (InitData, then Init) before the remote service starts.
#include <cstdint>
#include <string>
#include <vector>

#include "sdk/QirvoOnlineParam.h"
#include "sdk/QirvoSingletonComponent.h"

class StaticOnlineParams : public Qirvo::QirvoSingletonComponent<StaticOnlineParams> {
 public:
  // One entry per key of QirvoInnerParams, then of ZebParams, in table order.
  std::vector<Qirvo::QirvoOnlineParam> onlineParamsList;

  // Fills the list from the two tables, each default as text, every entry reported. A second
  // call starts the list again rather than listing every key twice.
  void InitData();
  // Both load every entry's cached value (InitAllGameParams).
  void Init();
  void InitAllParams();

  // The first entry whose key is pKey exactly: its DefaultValue; "" for no entry.
  std::string GetOnlineValue(const std::string& pKey);
  // That text as a 32-bit integer, or 0 when it is not one.
  int GetOnlineInt(const std::string& pKey);
  // As a float, or 0 when it is not one.
  float GetOnlineFloat(const std::string& pKey);
  // True only when the text is the integer 1.
  bool GetOnlineBool(const std::string& pKey);

  // The namespaced string preference under the parameter's key (QirvoUtils).
  static void SaveOnlineValue2Local(const std::string& _key, const std::string& _value);
  static std::string GetOnlineValueFromLocal(const std::string& _key,
                                             const std::string& _defaultValue);
  // What the native online configuration holds for pKey, "" for nothing (and without the
  // native side: QirvoUtilsServices::DelConfigValueForKey unset).
  static std::string NativeConfigValue(const std::string& pKey);

  // Takes every value the native online configuration holds for the list's keys.
  void parseGameOnlineConfig();

 protected:
  uint32_t HookMask() const override { return 0; }

 private:
  // Each entry's value from the preferences, its current value the preference's default.
  void InitAllGameParams();
};
