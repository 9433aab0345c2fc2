#pragma once
// The services' credentials and build switches, as the SDK layer names them. Every value is a
// build setting (sdk/SdkBuildSettings.h) and no credential is ever written to a log or a file.
#include "sdk/SdkBuildSettings.h"

struct StaticStringsKey {
  // The rewarded ad unit, under both of its names.
  static constexpr const char* RewardVideoUnitId = kRewardVideoUnitId;
  static constexpr const char* QIRVO_SDK_REWARDID = kRewardVideoUnitId;
  static constexpr const char* kRegionalAppKey = kRegionalAnalyticsAppKey;
  static constexpr const char* kRegionalChannel = kRegionalAnalyticsChannel;
  static constexpr const char* kGameStatsGameKey = kGameAnalyticsGameKey;
  static constexpr const char* kGameStatsSecretKey = kGameAnalyticsSecretKey;
  static constexpr const char* kAttributionKey = kAttributionApiKey;
};
