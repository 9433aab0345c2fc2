#include "platform/engine/Time.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace mf {

float Time::Scale() { return Engine::Current().GetTime().timeScale; }
void Time::SetScale(float pScale) {
  Engine::Current().GetTime().timeScale = std::max(0.0f, pScale);
}
float Time::FixedDelta() { return Engine::Current().GetTime().fixedDeltaTime; }
void Time::SetFixedDelta(float pSeconds) {
  Engine::Current().GetTime().fixedDeltaTime = std::max(0.0f, pSeconds);
}
float Time::Delta() { return Engine::Current().GetTime().deltaTime; }
float Time::UnscaledDelta() { return Engine::Current().GetTime().unscaledDeltaTime; }
double Time::Now() { return Engine::Current().GetTime().time; }
double Time::UnscaledNow() { return Engine::Current().GetTime().unscaledTime; }
int64_t Time::FrameCount() { return Engine::Current().GetTime().frameCount; }
TimeState& Time::State() { return Engine::Current().GetTime(); }

}  // namespace mf
