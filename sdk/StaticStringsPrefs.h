#pragma once
// The SDK layer's preference keys, each stored as kPrefix followed by the key (QirvoUtils).
#include "sdk/QirvoUtils.h"

struct StaticStringsPrefs {
  static constexpr const char* kPrefix = QirvoUtils::kPrefPrefix;
  // First-launch time recorded (the flag), and when (what isNewUser measures from).
  static constexpr const char* kFirstLoginFlag = "FirstLoginFlag";
  static constexpr const char* kFirstLoginTime = "FirstLoginTime";
  // The attribution service was connected through the once-per-install path.
  static constexpr const char* kHasInitAttributionFirst = "HasInitAttributionFirst";
  // Distinct launch days counted, up to 2.
  static constexpr const char* kQirvoLoginCount = "QirvoLoginCount";
  // Rewarded advertisements shown while new-user counting is open.
  static constexpr const char* kVideoShowCount = "VideoShowCount";
  // "new_user_ads_count" sent.
  static constexpr const char* kHasAttributionUploadADSCount = "HasAttributionUploadADSCount";
};
