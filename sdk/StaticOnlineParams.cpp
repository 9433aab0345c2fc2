#include "sdk/StaticOnlineParams.h"

#include "platform/engine/Log.h"
#include "platform/engine/LogText.h"
#include "platform/engine/NumberText.h"
#include "sdk/QirvoUtils.h"
#include "sdk/ZebParams.h"

namespace {
constexpr const char* kTag = "[StaticOnlineParams] ";
}  // namespace

void StaticOnlineParams::InitData() {
  onlineParamsList.clear();
  for (const ParamTable* table : {&QirvoInnerParams::Table(), &ZebParams::Table()})
    for (const auto& [key, value] : *table)
      onlineParamsList.emplace_back(key, ParamValueToString(value), true);
}

void StaticOnlineParams::Init() { InitAllGameParams(); }

void StaticOnlineParams::InitAllParams() { InitAllGameParams(); }

void StaticOnlineParams::InitAllGameParams() {
  for (Qirvo::QirvoOnlineParam& param : onlineParamsList) {
    const std::string value = GetOnlineValueFromLocal(param.Key, param.DefaultValue());
    param.InitValue(value);
    // The stored text may be anything the preferences file holds.
    mf::Log::Info(kTag + param.Key + " : " + mf::LogSafeText(value));
  }
}

std::string StaticOnlineParams::GetOnlineValue(const std::string& pKey) {
  for (Qirvo::QirvoOnlineParam& param : onlineParamsList)
    if (param.Key == pKey) return param.DefaultValue();
  return "";
}

int StaticOnlineParams::GetOnlineInt(const std::string& pKey) {
  return mf::ParseInt32(GetOnlineValue(pKey)).value_or(0);
}

float StaticOnlineParams::GetOnlineFloat(const std::string& pKey) {
  return mf::ParseFloat(GetOnlineValue(pKey)).value_or(0.0f);
}

bool StaticOnlineParams::GetOnlineBool(const std::string& pKey) {
  return mf::ParseInt32(GetOnlineValue(pKey)) == 1;
}

void StaticOnlineParams::SaveOnlineValue2Local(const std::string& _key, const std::string& _value) {
  QirvoUtils::SavePrefStringByKeyValue(_key, _value);
}

std::string StaticOnlineParams::GetOnlineValueFromLocal(const std::string& _key,
                                                        const std::string& _defaultValue) {
  return QirvoUtils::GetPrefStringByKey(_key, _defaultValue);
}

std::string StaticOnlineParams::NativeConfigValue(const std::string& pKey) {
  const auto& native = QirvoUtils::Services().DelConfigValueForKey;
  return native ? native(pKey) : std::string();
}

void StaticOnlineParams::parseGameOnlineConfig() {
  mf::Log::Info(kTag + std::string("parseGameOnlineConfig: values from the native online "
                                   "configuration"));
  for (Qirvo::QirvoOnlineParam& param : onlineParamsList) {
    const std::string value = NativeConfigValue(param.Key);
    if (value.empty()) continue;
    mf::Log::Info(kTag + param.Key + " online : " + mf::LogSafeText(value));
    param.UpdateValueByKey(value);
  }
}
