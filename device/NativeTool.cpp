#include "device/NativeTool.h"

#include <cstdint>

#include "platform/engine/Engine.h"

namespace {
// This run's record of the vibrations asked for.
struct ShakeLog {
  std::deque<long> durations;
};
}  // namespace

void NativeTool::Shake(int pType, float pIntensity) {
  const float d = static_cast<float>(pType + 1) * pIntensity * 10.0f;
  mShake(static_cast<long>(static_cast<int32_t>(d)) + static_cast<long>(pType) * pType * 20);
}

void NativeTool::mShake(long mMilliSeconds) {
  // The desktop and headless builds have no vibration motor: the duration is recorded.
  std::deque<long>& log = mf::Engine::Current().Get<ShakeLog>().durations;
  log.push_back(mMilliSeconds);
  if (log.size() > kShakeHistory) log.pop_front();
}

const std::deque<long>& NativeTool::RecentShakes() {
  return mf::Engine::Current().Get<ShakeLog>().durations;
}
