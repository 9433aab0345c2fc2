#pragma once
// The soldiers' animator controllers: one "Base Layer" whose five states are named after the
// SoldierACTrigger names ("TriggerIdle" ... "TriggerDie"), each entered from any state by the
// trigger of its name. Because the states carry the trigger names, the avatar resets stale
// triggers before it sets a new one. Idle, run and win loop; attack and die play once. The
// attack clip lasts Utils::GetAtkAniLength of the soldier's type and level, so soldiers share a
// controller per distinct attack length (a handful for the whole game), kept in the engine's
// home for the run.
#include <memory>

#include "core/BlockType.h"

namespace mf {
class AnimatorController;
}

namespace content::battle {

inline constexpr const char* kSoldierLayer = "Base Layer";
// Clip names and lengths of the states other than the attack (seconds).
inline constexpr const char* kClipIdle = "Idle";
inline constexpr const char* kClipRun = "Run";
inline constexpr const char* kClipAttack = "Attack";
inline constexpr const char* kClipWin = "Win";
inline constexpr const char* kClipDie = "Die";
inline constexpr float kIdleLength = 1.6f;
inline constexpr float kRunLength = 0.5f;  // one stride pair
inline constexpr float kWinLength = 0.7f;  // one hop
inline constexpr float kDieLength = 1.0f;

// The shared controller of a soldier of this type and level (never null while an engine runs).
std::shared_ptr<const mf::AnimatorController> SoldierController(BlockType pType, int pLevel);

// The controller for an attack clip of pAttackLength seconds, built on first use.
std::shared_ptr<const mf::AnimatorController> SoldierControllerForLength(float pAttackLength);

}  // namespace content::battle
