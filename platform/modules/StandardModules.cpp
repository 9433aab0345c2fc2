#include "platform/modules/StandardModules.h"

#include "platform/anim/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/input/PointerRouter.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/services/ads/SimulatedAdNetwork.h"
#include "platform/services/remote/RemoteConfigService.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/EventSystem.h"

namespace mf {

void InstallStandardModules(Engine& pEngine) {
  EventSystem::Install(pEngine);
  AnimatorSystem::Install(pEngine);
  PhysicsWorld::Install(pEngine);
  // After the UI and the physics: the router's pickers are their ray casts.
  PointerRouter::Install(pEngine);
  TweenRunner::Install(pEngine);
  RemoteConfigService::Install(pEngine);
  SimulatedAdNetwork::Install(pEngine);
}

}  // namespace mf
