#include "core/SettingData.h"

#include "core/JsonFields.h"

void SettingData::SetIsMusicOn(bool pValue) {
  mIsMusicOn = pValue;
  Save();
}

void SettingData::SetIsSoundOn(bool pValue) {
  mIsSoundOn = pValue;
  Save();
}

void SettingData::SetIsVibrateOn(bool pValue) {
  mIsVibrateOn = pValue;
  Save();
}

void SettingData::SetCamHSpeed(float pValue) {
  mCamHSpeed = pValue;
  Save();
}

void SettingData::SetCamVSpeed(float pValue) {
  mCamVSpeed = pValue;
  Save();
}

bool SettingData::FromJson(const nlohmann::json& pJson, std::string& pError) {
  json_fields::Reader r(pJson);
  r.Bool("mIsMusicOn", mIsMusicOn);
  r.Bool("mIsSoundOn", mIsSoundOn);
  r.Bool("mIsVibrateOn", mIsVibrateOn);
  r.Float("mCamHSpeed", mCamHSpeed);
  r.Float("mCamVSpeed", mCamVSpeed);
  pError = r.Error();
  return r.Ok();
}

void SettingData::ToJson(nlohmann::json& pOut) const {
  pOut["mIsMusicOn"] = mIsMusicOn;
  pOut["mIsSoundOn"] = mIsSoundOn;
  pOut["mIsVibrateOn"] = mIsVibrateOn;
  pOut["mCamHSpeed"] = mCamHSpeed;
  pOut["mCamVSpeed"] = mCamVSpeed;
}
