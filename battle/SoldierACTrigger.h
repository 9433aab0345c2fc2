#pragma once
// The soldier model's animation triggers. The names are the trigger parameters of every soldier
// controller, and a controller whose states are named like them has stale triggers reset.
#include <array>
#include <cstdint>

enum class SoldierACTrigger : int32_t {
  TriggerIdle = 0,
  TriggerRun = 1,
  TriggerAttack = 2,
  TriggerWin = 3,
  TriggerDie = 4,
};

// The names in enumeration order.
inline constexpr std::array<const char*, 5> kSoldierACTriggerNames = {
    "TriggerIdle", "TriggerRun", "TriggerAttack", "TriggerWin", "TriggerDie"};

inline const char* ToString(SoldierACTrigger pTrigger) {
  return kSoldierACTriggerNames[static_cast<size_t>(pTrigger)];
}
