#pragma once
// Settings supplied with the build of the SDK layer. Each lives here and only here; code reads
// the constant, never a literal of its own. Credentials added here are never written to a log.

// The privacy-policy page, opened by the settings' privacy and user-terms links.
inline constexpr const char* kPrivacyPolicyUrl = "https://mergefront.example/privacy";
