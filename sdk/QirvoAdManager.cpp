#include "sdk/QirvoAdManager.h"

#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Saturating.h"
#include "sdk/QirvoAnalyticsManager.h"
#include "sdk/QirvoUtils.h"
#include "sdk/QirvoUtilsInner.h"
#include "sdk/RemoteServiceTool.h"
#include "sdk/StaticStringsEvent.h"
#include "sdk/StaticStringsPrefs.h"

namespace {
constexpr const char* kHas24UploadToConversionValue = "Has24UploadToConversionValue";
}  // namespace

bool QirvoAdManager::IncreateVideoAndIntersitialShowCount(bool /*_video*/) {
  if (!QirvoUtilsInner::Instance()->isFirstDayLogin) return false;
  const int total =
      mf::SaturatingAdd(QirvoUtils::GetPrefIntByKey(StaticStringsPrefs::kVideoShowCount, 0), 1);
  QirvoUtils::SavePrefIntByKeyValue(StaticStringsPrefs::kVideoShowCount, total);
  RemoteServiceTool* remote = RemoteServiceToolSingleton::Instance();
  const int adsCount = remote->GetInt("NewUserAdsCount");
  mf::Log::Info("激励视频+插屏次数：" + std::to_string(total) +
                ", rv onlineCount : " + std::to_string(remote->GetInt("NewUserRVCount")) +
                " , ads onlineCount : " + std::to_string(adsCount));
  if (total >= adsCount &&
      QirvoUtils::IfFirstCheckPrefs(StaticStringsPrefs::kHasAttributionUploadADSCount)) {
    mf::Log::Info("[QirvoAdManager] new user ad count reached: " +
                  std::string(StaticStringsEvent::kNewUserAdsCount));
    QirvoAnalyticsManager::Instance()->LogEvent(Qirvo::QirvoLogType::Attribution,
                                                StaticStringsEvent::kNewUserAdsCount);
  }
  return total >= adsCount;
}

void QirvoAdManager::CheckIn24UploadToConversionValue() {
  mf::Log::Info("CheckIn24UploadToConversionValue");
  if (QirvoUtils::GetPrefIntByKey(kHas24UploadToConversionValue, 0) != 1 &&
      QirvoUtils::isNewUser()) {
    mf::Log::Info("UpdateConversionValue 000011");
    QirvoUtils::SavePrefIntByKeyValue(kHas24UploadToConversionValue, 1);
  }
}
