#pragma once
// The settings record: sound, music and vibration switches and two camera speeds.
#include "core/StorageBase.h"

class SettingData : public StorageBase<SettingData> {
 public:
  static constexpr const char* kStorageKey = "SettingData";
  // The largest camera speed either setter stores.
  static constexpr float kMaxCamSpeed = 1000.0f;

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

  // Every stored field, once (core/RecordFields.h).
  static record_fields::Table Fields();

 private:
  friend class StorageBase<SettingData>;

  bool mIsMusicOn = true;
  bool mIsSoundOn = true;
  bool mIsVibrateOn = true;
  float mCamHSpeed = 5.0f;
  float mCamVSpeed = 3.0f;
};
