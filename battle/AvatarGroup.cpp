#include "battle/AvatarGroup.h"

#include <string>

#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"

namespace {
// "Base Layer." + each trigger's name, in enumeration order: the states whose stale triggers
// are reset.
constexpr std::array<const char*, 5> kTriggerStatePaths = {
    "Base Layer.TriggerIdle", "Base Layer.TriggerRun", "Base Layer.TriggerAttack",
    "Base Layer.TriggerWin", "Base Layer.TriggerDie"};

// The same names as strings, made once: every attack sets a trigger, and the animators take
// strings, which the paths are too long to hold without the heap.
struct TriggerStrings {
  std::array<std::string, 5> names;
  std::array<std::string, 5> paths;
  TriggerStrings() {
    for (size_t i = 0; i < names.size(); ++i) {
      names[i] = kSoldierACTriggerNames[i];
      paths[i] = kTriggerStatePaths[i];
    }
  }
};
const TriggerStrings& Strings() {
  static const TriggerStrings kStrings;
  return kStrings;
}
}  // namespace

void AvatarGroup::OnCreate() {
  mAnimators.clear();
  // Inactive parts of the model count too: a soldier's model may be switched on later.
  if (mf::Animator* animator = GetGameObject().GetComponentInChildren<mf::Animator>(true))
    mAnimators.push_back(animator);
}

void AvatarGroup::SetACTrigger(SoldierACTrigger pTrigger, float pSpeed) {
  const TriggerStrings& strings = Strings();
  for (size_t i = 0; i < strings.names.size(); ++i) {
    for (const auto& animator : mAnimators) {
      if (animator && animator->HasState(strings.paths[i]))
        animator->ResetTrigger(strings.names[i]);
    }
  }
  for (const auto& animator : mAnimators) {
    if (!animator) continue;
    animator->SetSpeed(pSpeed);
    animator->SetTrigger(strings.names[static_cast<size_t>(pTrigger)]);
  }
}
