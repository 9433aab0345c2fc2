#pragma once
// The settings record: sound, music and vibration switches and two camera speeds.
#include <string>

#include "core/StorageBase.h"

class SettingData : public StorageBase<SettingData> {
 public:
  static constexpr const char* kStorageKey = "SettingData";

  bool IsMusicOn() const { return mIsMusicOn; }
  void SetIsMusicOn(bool pValue);
  bool IsSoundOn() const { return mIsSoundOn; }
  void SetIsSoundOn(bool pValue);
  bool IsVibrateOn() const { return mIsVibrateOn; }
  void SetIsVibrateOn(bool pValue);
  float CamHSpeed() const { return mCamHSpeed; }
  void SetCamHSpeed(float pValue);
  float CamVSpeed() const { return mCamVSpeed; }
  void SetCamVSpeed(float pValue);

  bool FromJson(const nlohmann::json& pJson, std::string& pError);
  void ToJson(nlohmann::json& pOut) const;

 private:
  bool mIsMusicOn = true;
  bool mIsSoundOn = true;
  bool mIsVibrateOn = true;
  float mCamHSpeed = 5.0f;
  float mCamVSpeed = 3.0f;
};
