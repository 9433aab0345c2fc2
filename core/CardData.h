#pragma once
// One card's statistics: the whole unit's hit points and damage, shared by its soldiers.
#include <cstdint>
#include <string>

struct CardData {
  std::string CardID;
  int32_t GroupNum = 1;
  int32_t MaxHp = 0;
  int32_t Damage = 0;
};
