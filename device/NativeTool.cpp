#include "device/NativeTool.h"

#include <cstdint>

#include "platform/device/Clipboard.h"
#include "platform/device/Devices.h"
#include "platform/device/Haptics.h"
#include "platform/device/VibrationHistory.h"
#include "platform/engine/Engine.h"

namespace {
// What the native side keeps between calls, for one run.
struct NativeToolState {
  std::function<void(bool)> mShareResultDel;
};
}  // namespace

void NativeTool::Shake(int pType, float pIntensity) {
  const float d = static_cast<float>(pType + 1) * pIntensity * 10.0f;
  mShake(static_cast<long>(static_cast<int32_t>(d)) + static_cast<long>(pType) * pType * 20);
}

void NativeTool::mShake(long mMilliSeconds) { mf::VibrationHistory::Request(mMilliSeconds); }

void NativeTool::Share(const std::string& pTitle, const std::string& pUrl,
                       const std::function<void(bool)>& pResultDel) {
  mf::Engine::CurrentFor<NativeTool>("Share()").Get<NativeToolState>().mShareResultDel = pResultDel;
  mShare(pTitle, pUrl);
}

void NativeTool::mShare(const std::string& /*pTitle*/, const std::string& pUrl) {
  mf::Devices* devices = mf::Devices::Current();
  const bool shared = devices && devices->clipboard && devices->clipboard->SetText(pUrl);
  // A copy: the callback may share again, which replaces the remembered one while it runs.
  const std::function<void(bool)> resultDel =
      mf::Engine::CurrentFor<NativeTool>("mShare()").Get<NativeToolState>().mShareResultDel;
  if (resultDel) resultDel(shared);
}
