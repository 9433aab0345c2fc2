#include "device/NativeTool.h"

#include <cstdint>

#include "platform/device/Devices.h"
#include "platform/device/Haptics.h"

void NativeTool::Shake(int pType, float pIntensity) {
  const float d = static_cast<float>(pType + 1) * pIntensity * 10.0f;
  mShake(static_cast<long>(static_cast<int32_t>(d)) + static_cast<long>(pType) * pType * 20);
}

void NativeTool::mShake(long mMilliSeconds) {
  mf::Devices* devices = mf::Devices::Current();
  if (devices && devices->haptics) devices->haptics->Vibrate(mMilliSeconds);
}
