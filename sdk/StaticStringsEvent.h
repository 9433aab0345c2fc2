#pragma once
// The SDK layer's analytics event and parameter names.
struct StaticStringsEvent {
  static constexpr const char* kNextDayLogin = "next_day_login";
  static constexpr const char* kNewUserPassLevel = "new_user_pass_level";
  static constexpr const char* kNewUserAdsCount = "new_user_ads_count";
  static constexpr const char* kRvAdShow = "rv_ad_show";
  static constexpr const char* kRvAdShowFail = "rv_ad_show_fail";
  static constexpr const char* kAdPosition = "ad_position";
  static constexpr const char* kAdButtonShow = "ad_button_show";
  static constexpr const char* kAdButtonClick = "ad_button_click";
  static constexpr const char* kIsReadyRvFailure = "isready_rv_failure";
  static constexpr const char* kIsReadyRvSuccess = "isready_rv_success";
  static constexpr const char* kIvRvAdShow = "ivrv_ad_show";
  static constexpr const char* kStageStart = "stage_start";
  static constexpr const char* kStageTime = "stage_time";
  static constexpr const char* kStageFailure = "stage_failure";
  static constexpr const char* kStageSuccess = "stage_success";
  static constexpr const char* kStageLevel = "stage_level";
  static constexpr const char* kTimeLong = "time_long";
  // Sent with the ad check of QirvoUtils::CheckPassLvAndAdEvent.
  static constexpr const char* kPassLevelAndCountVideo = "Passlevel&Count_Video";
};
