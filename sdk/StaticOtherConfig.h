#pragma once
// The SDK layer's fixed switches: the log switch the ad manager applies, and after how many won
// levels the review prompt comes (first launch and later ones alike).
struct StaticOtherConfig {
  static constexpr bool IsDebugLog = true;
  static constexpr int FirstLoginPopLevel = 2;
  static constexpr int OtherLoginPopLevel = 2;
};
