#include "platform/services/analytics/AnalyticsSinks.h"

#include "platform/engine/Engine.h"

namespace mf {

AnalyticsSinks& AnalyticsSinks::Of(Engine& pEngine) { return pEngine.Get<AnalyticsSinks>(); }

AnalyticsSinks* AnalyticsSinks::Current() {
  return Engine::HasCurrent() ? &Of(Engine::Current()) : nullptr;
}

}  // namespace mf
