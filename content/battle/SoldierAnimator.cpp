#include "content/battle/SoldierAnimator.h"

#include <cmath>
#include <map>

#include "battle/SoldierACTrigger.h"
#include "core/Utils.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/Engine.h"

namespace content::battle {

namespace {

// The run's controllers by attack length in milliseconds: the lengths come from a table of a
// few values, and soldiers of equal length share one controller.
struct SoldierControllers {
  std::map<long, std::shared_ptr<const mf::AnimatorController>> byLength;
};

std::shared_ptr<const mf::AnimatorController> Build(float pAttackLength) {
  mf::AnimatorControllerBuilder b;
  b.Layer(kSoldierLayer);
  for (const char* trigger : kSoldierACTriggerNames) b.Trigger(trigger);
  const char* idle = ToString(SoldierACTrigger::TriggerIdle);
  const char* run = ToString(SoldierACTrigger::TriggerRun);
  const char* attack = ToString(SoldierACTrigger::TriggerAttack);
  const char* win = ToString(SoldierACTrigger::TriggerWin);
  const char* die = ToString(SoldierACTrigger::TriggerDie);
  b.State(idle, kClipIdle, kIdleLength).Loop();
  b.State(run, kClipRun, kRunLength).Loop();
  b.State(attack, kClipAttack, pAttackLength);
  b.State(win, kClipWin, kWinLength).Loop();
  b.State(die, kClipDie, kDieLength);
  // Every attack sets its trigger again and must restart the clip; a looping state keeps its
  // phase when asked for again, and a fallen soldier does not fall twice.
  b.AnyStateTransition(idle, {idle}).NoSelfTransition();
  b.AnyStateTransition(run, {run}).NoSelfTransition();
  b.AnyStateTransition(attack, {attack});
  b.AnyStateTransition(win, {win}).NoSelfTransition();
  b.AnyStateTransition(die, {die}).NoSelfTransition();
  return b.Build();
}

}  // namespace

std::shared_ptr<const mf::AnimatorController> SoldierControllerForLength(float pAttackLength) {
  if (!std::isfinite(pAttackLength) || pAttackLength <= 0) pAttackLength = 1;
  auto& cache = mf::Engine::Current().Get<SoldierControllers>().byLength;
  const long key = std::lround(static_cast<double>(pAttackLength) * 1000.0);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  auto controller = Build(pAttackLength);
  cache.emplace(key, controller);
  return controller;
}

std::shared_ptr<const mf::AnimatorController> SoldierController(BlockType pType, int pLevel) {
  return SoldierControllerForLength(Utils::GetAtkAniLength(pType, pLevel));
}

}  // namespace content::battle
