#include "platform/device/VibrationHistory.h"

#include "platform/device/Devices.h"
#include "platform/device/Haptics.h"
#include "platform/engine/Engine.h"

namespace mf {

VibrationHistory& VibrationHistory::Of(Engine& pEngine) { return pEngine.Get<VibrationHistory>(); }

void VibrationHistory::Request(long pMilliseconds) {
  if (!Engine::HasCurrent()) return;
  VibrationHistory& history = Of(Engine::Current());
  history.durations.push_back(pMilliseconds);
  if (history.durations.size() > kKept) history.durations.pop_front();
  Devices* devices = Devices::Current();
  if (devices && devices->haptics) devices->haptics->Vibrate(pMilliseconds);
}

}  // namespace mf
