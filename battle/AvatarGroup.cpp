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
}  // namespace

void AvatarGroup::OnCreate() {
  mAnimators.clear();
  // Inactive parts of the model count too: a soldier's model may be switched on later.
  if (mf::Animator* animator = GetGameObject().GetComponentInChildren<mf::Animator>(true))
    mAnimators.push_back(animator);
}

void AvatarGroup::SetACTrigger(SoldierACTrigger pTrigger, float pSpeed) {
  for (size_t i = 0; i < kSoldierACTriggerNames.size(); ++i) {
    for (const auto& animator : mAnimators) {
      if (animator && animator->HasState(kTriggerStatePaths[i]))
        animator->ResetTrigger(kSoldierACTriggerNames[i]);
    }
  }
  for (const auto& animator : mAnimators) {
    if (!animator) continue;
    animator->SetSpeed(pSpeed);
    animator->SetTrigger(ToString(pTrigger));
  }
}
