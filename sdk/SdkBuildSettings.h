#pragma once
// Settings supplied with the build of the SDK layer. Each lives here and only here; code reads
// the constant, never a literal of its own. Credentials added here are never written to a log.

// The privacy-policy page, opened by the settings' privacy and user-terms links.
inline constexpr const char* kPrivacyPolicyUrl = "https://mergefront.example/privacy";

// Credentials of the outside services, in the forms the services expect. They are handed to a
// service when it starts and go nowhere else: no log line, no analytics file, no record (the
// secrets test greps a run's files and log for each of them). The values here are this build's
// stand-ins; a release build supplies its own.
// The rewarded ad unit: 16 lower-case hexadecimal characters.
inline constexpr const char* kRewardVideoUnitId = "ae0e65a5dade91dd";
// The regional analytics service's app key: 24 lower-case hexadecimal characters.
inline constexpr const char* kRegionalAnalyticsAppKey = "b514f39de8f6c975e838609b";
// The game-analytics service's game key (32) and secret key (40 lower-case hexadecimal).
inline constexpr const char* kGameAnalyticsGameKey = "6221e76822a4dc8a7af31cab9d62eb08";
inline constexpr const char* kGameAnalyticsSecretKey = "f38c762e8cb2c9afaa79c2f3d74ac446626c8a4a";
// The attribution service's API key: 32 capital letters and digits.
inline constexpr const char* kAttributionApiKey = "D9P659S7XIXHNDJI7NE5FNZPMEUHJ3ZX";

// Build switches, not credentials.
// The store the regional analytics service is told the game came from.
inline constexpr const char* kRegionalAnalyticsChannel = "GooglePlay";
// What the ad-revenue events name as the mediation platform: our own simulated network.
inline constexpr const char* kAdMediationPlatformName = "LocalMediation";
// What the ad-revenue events name as the ad unit: its public name, never its identifier.
inline constexpr const char* kRewardVideoUnitName = "RewardedVideo";

// The ad mediation SDK's key: 86 letters, digits, "-" and "_". Handed to the ad network when it
// starts and nowhere else.
inline constexpr const char* kAdMediationSdkKey =
    "q7Xv2LmN9pRt4KsW8yZb3HcJ6dFg1AeU5oIi0nMl-Vr_Tu7Qw2Ex9Yz4Ck8Bj3Hn6Gd1Fs5Ra0Pq7Lm2Nx9Ok4";
