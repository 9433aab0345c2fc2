#pragma once
// The ad manager. This much of it is the new-user milestones that every rewarded display
// counts towards; the rewarded flow itself (loading, retries, showing, focus, the ad events)
// is built on it.
#include "sdk/QirvoSingletonComponent.h"

class QirvoAdManager : public Qirvo::QirvoSingletonComponent<QirvoAdManager> {
 public:
  // On every rewarded display (_video true): while new-user counting is open, counts it under
  // "VideoShowCount" and sends "new_user_ads_count" to the attribution service once the count
  // reaches NewUserAdsCount; true once it has. Counting closed: false, nothing counted.
  bool IncreateVideoAndIntersitialShowCount(bool _video);
  // On every display: marks the conversion-value update done for a new user (Android sends
  // nothing more).
  void CheckIn24UploadToConversionValue();

 protected:
  uint32_t HookMask() const override { return 0; }
};
