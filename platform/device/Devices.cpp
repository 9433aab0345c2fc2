#include "platform/device/Devices.h"

#include "platform/engine/Engine.h"

namespace mf {

Devices& Devices::Of(Engine& pEngine) { return pEngine.Get<Devices>(); }

Devices* Devices::Current() { return Engine::HasCurrent() ? &Of(Engine::Current()) : nullptr; }

}  // namespace mf
