#include "sdk/QirvoOnlineParam.h"

#include <utility>

#include "platform/engine/Log.h"
#include "platform/engine/LogText.h"
#include "sdk/QirvoUtils.h"
#include "sdk/StaticOnlineParams.h"
#include "sdk/ZebSDKManager.h"

namespace Qirvo {

QirvoOnlineParam::QirvoOnlineParam(std::string _key, std::string _defaultValue,
                                   bool _uploadDirectly)
    : Key(std::move(_key)),
      needUploadDirectly(_uploadDirectly),
      defaultValue(std::move(_defaultValue)) {}

std::string QirvoOnlineParam::DefaultValue() {
  const std::string tempOnlineValue = StaticOnlineParams::NativeConfigValue(Key);
  mf::Log::Info("value ----- tempOnlineValue : " + mf::LogSafeText(tempOnlineValue));
  // Only a change is taken: the same native answer at every read would report the same
  // value again each time.
  if (!tempOnlineValue.empty() && tempOnlineValue != defaultValue)
    UpdateValueByKey(tempOnlineValue);
  return defaultValue;
}

void QirvoOnlineParam::UpdateValueByKey(const std::string& newValue) {
  defaultValue = newValue;
  if (needUploadDirectly) ZebSDKManager::Instance()->LogEvent(Key + "_" + newValue);
  StaticOnlineParams::SaveOnlineValue2Local(Key, newValue);
}

}  // namespace Qirvo
