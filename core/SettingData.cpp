#include "core/SettingData.h"

record_fields::Table SettingData::Fields() {
  using namespace record_fields;
  // The speeds are magnitudes; 1000 is far past any speed a camera could use and keeps
  // whatever is worked out from them finite.
  static constexpr Field kFields[] = {
      Bool<&SettingData::mIsMusicOn>("mIsMusicOn"),
      Bool<&SettingData::mIsSoundOn>("mIsSoundOn"),
      Bool<&SettingData::mIsVibrateOn>("mIsVibrateOn"),
      Float<&SettingData::mCamHSpeed>("mCamHSpeed", 0.0f, kMaxCamSpeed),
      Float<&SettingData::mCamVSpeed>("mCamVSpeed", 0.0f, kMaxCamSpeed),
  };
  return kFields;
}

void SettingData::SetIsMusicOn(bool pValue) {
  Store(mIsMusicOn, pValue);
  Save();
}

void SettingData::SetIsSoundOn(bool pValue) {
  Store(mIsSoundOn, pValue);
  Save();
}

void SettingData::SetIsVibrateOn(bool pValue) {
  Store(mIsVibrateOn, pValue);
  Save();
}

void SettingData::SetCamHSpeed(float pValue) {
  Store(mCamHSpeed, pValue);
  Save();
}

void SettingData::SetCamVSpeed(float pValue) {
  Store(mCamVSpeed, pValue);
  Save();
}
