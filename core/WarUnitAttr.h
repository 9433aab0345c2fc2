#pragma once
// The sides of a battle, the two ways of fighting and the attribute record a soldier is given
// from its card. They live below the battle so that the card helpers of Utils can build the
// record; the battle includes this header itself.
#include <cstdint>

// 32-bit, as the values are stored and compared as plain integers.
enum class GroupType : int32_t { Player = 0, Enemy = 1 };

// Near fights what it touches; Far shoots arrows.
enum class AttackType : int32_t { Near = 0, Far = 1 };

// One soldier's attributes, handed to WarUnit::InitAttr. The defaults are what a record holds
// before a card fills it.
struct WarUnitAttr {
  int MaxHP = 5;
  int Damage = 1;
  float MoveSpeed = 30;
  AttackType AtkType = AttackType::Near;
  float AtkDistance = 0;
  // 0: a melee hit strikes only the first touched enemy; otherwise every touched one.
  int AtkArea = 0;
  // Seconds between attacks (an upper bound: a shorter attack clip repeats sooner).
  float AtkInterval = 1;
};
