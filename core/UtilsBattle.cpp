// Utils: the battle's rules and tables. A unit's battle power, a soldier's attributes from its
// card, the level damage rule, the easier first enemies, the per-type tables, free indexes
// drawn at random, clip lengths and angles.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "core/GameConfig.h"
#include "core/Utils.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

namespace {
// The battle's tables, by level 1 to 10 (index 0 is level 1).
struct LevelTable {
  float values[10];
  float fallback;  // every other level
  float At(int pLevel) const { return pLevel >= 1 && pLevel <= 10 ? values[pLevel - 1] : fallback; }
};
constexpr LevelTable kHpHOffsetMonster{{2.0f, 2.0f, 3.0f, 3.0f, 3.5f, 4.0f, 4.5f, 3.5f, 4.0f, 5.0f},
                                       4.0f};
constexpr LevelTable kHpHOffsetHuman{{2.0f, 2.0f, 3.0f, 3.0f, 3.5f, 4.0f, 4.5f, 5.0f, 5.2f, 6.0f},
                                     4.0f};
constexpr LevelTable kHpScaleMonster{{0.6f, 0.6f, 0.6f, 0.6f, 0.8f, 0.8f, 0.8f, 1.0f, 1.2f, 1.2f},
                                     1.0f};
// Ends at level 9: a level-10 human's bar has the default scale.
constexpr LevelTable kHpScaleHuman{{0.4f, 0.4f, 0.4f, 0.4f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 1.0f},
                                   1.0f};
// Starts at level 2: a level-1 monster's clip has the default length.
constexpr LevelTable kAtkAniMonster{
    {1.0f, 1.167f, 1.0f, 1.0f, 1.1f, 1.1f, 1.1f, 0.833f, 0.833f, 1.333f}, 1.0f};
constexpr LevelTable kAtkAniHuman{
    {0.8f, 0.8f, 0.8f, 1.0f, 1.0f, 1.333f, 1.333f, 1.333f, 0.8f, 4.3f}, 1.0f};

float ByType(const LevelTable& pMonster, const LevelTable& pHuman, BlockType pBType, int pLevel) {
  switch (pBType) {
    case BlockType::Monster: return pMonster.At(pLevel);
    case BlockType::Human: return pHuman.At(pLevel);
  }
  // A value outside the two kinds (read from bad data) gets the default.
  return pMonster.fallback;
}
}  // namespace

int Utils::GetBpByLv(int pLevel) {
  // Index = level; entries 0 and 1 stand for the "every other level" value.
  static constexpr int kBp[] = {10, 10, 24, 56, 138, 332, 796, 1910, 4586, 11008, 26418};
  if (pLevel < 2 || pLevel > 10) return 10;
  return kBp[pLevel];
}

WarUnitAttr Utils::GetWarUnitAttrFromCard(BlockType pBType, int pLevel) {
  WarUnitAttr attr;
  const std::string id = GetCardID(pBType, pLevel);
  const GameConfig* config = GameConfig::Instance();
  const CardData* card = config ? config->GetCardData(id) : nullptr;
  // The configuration check makes sure every unit of a board has a usable card; a gap here
  // is a fault of whoever built the configuration by hand, and the soldier fights on defaults.
  if (!card || card->GroupNum < 1) {
    mf::Log::Error("GetWarUnitAttrFromCard: " +
                   std::string(!config ? "no game configuration"
                               : !card ? "no card " + id
                                       : "card " + id + " has GroupNum below 1") +
                   "; the soldier keeps the default attributes");
    return attr;
  }
  // A card's values are for the whole block; each of its soldiers gets an equal share.
  attr.MaxHP = card->MaxHp / card->GroupNum;
  attr.Damage = card->Damage / card->GroupNum;
  attr.MoveSpeed = config->UnitSpeed;
  const bool human = pBType == BlockType::Human;
  attr.AtkType = human ? AttackType::Far : AttackType::Near;
  attr.AtkDistance = human ? 12.0f : 0.0f;
  return attr;
}

int Utils::CountDamage(int pAttackerLv, int pSuffererLv, int pDamage) {
  // In 64 bits: levels far apart must not wrap around.
  const int64_t d = std::max<int64_t>(int64_t{pSuffererLv} - pAttackerLv, 0);
  const float f = std::max(1.0f - 0.08f * static_cast<float>(d), 0.6f);
  const float damage = f * static_cast<float>(pDamage);
  // The factor is at most 1, but INT_MAX itself rounds up to 2^31 as a float.
  if (damage >= 2147483648.0f) return INT_MAX;
  return static_cast<int>(damage);
}

int Utils::EasyEnemyValue(int pValue) {
  // 0.8 x a value of 32 bits stays within them; the float is the one the game always used.
  return static_cast<int>(static_cast<float>(pValue) * 0.8f);
}

float Utils::GetHpHOffset(BlockType pBType, int pLevel) {
  return ByType(kHpHOffsetMonster, kHpHOffsetHuman, pBType, pLevel);
}

float Utils::GetHpScale(BlockType pBType, int pLevel) {
  return ByType(kHpScaleMonster, kHpScaleHuman, pBType, pLevel);
}

float Utils::GetAtkAniLength(BlockType pBType, int pLevel) {
  return ByType(kAtkAniMonster, kAtkAniHuman, pBType, pLevel);
}

int Utils::GetRandomIndex(int pTotalCount, std::vector<int>& pMaskList) {
  if (pTotalCount < 1) {
    mf::Log::Error("GetRandomIndex: no index to draw from a total of " +
                   std::to_string(pTotalCount));
    return -1;
  }
  std::vector<char> masked(static_cast<size_t>(pTotalCount), 0);
  int free = pTotalCount;
  for (int i : pMaskList)
    if (i >= 0 && i < pTotalCount && !masked[static_cast<size_t>(i)]) {
      masked[static_cast<size_t>(i)] = 1;
      --free;
    }
  if (free == 0) {
    mf::Log::Error("GetRandomIndex: all " + std::to_string(pTotalCount) + " indexes are masked");
    return -1;
  }
  // One draw among the free indexes: uniform, and it takes the same time however full the
  // mask is.
  int pick = mf::Random::Range(0, free);
  for (int i = 0; i < pTotalCount; ++i) {
    if (masked[static_cast<size_t>(i)]) continue;
    if (pick-- == 0) {
      pMaskList.push_back(i);
      return i;
    }
  }
  return -1;  // not reached: pick < free
}

float Utils::GetClipLength(const mf::Animator* pAnimator, const std::string& pClipName) {
  if (!pAnimator || !pAnimator->Controller()) return 0;
  return pAnimator->Controller()->ClipLength(pClipName);
}

float Utils::Clamp360(float pOriginal, float pOffset) {
  if (!std::isfinite(pOriginal) || !std::isfinite(pOffset)) return pOriginal;
  float angle = pOriginal;
  const float top = pOffset + 360.0f;
  // Far from the range, one turn at a time would take long or, once a turn is below the
  // float's step there, for ever: come close in one step (in double, where it is exact enough).
  if (std::fabs(static_cast<double>(angle) - pOffset) > 360.0 * 64) {
    double rest = std::fmod(static_cast<double>(angle) - pOffset, 360.0);
    if (rest < 0) rest += 360.0;
    angle = static_cast<float>(pOffset + rest);
  }
  // Bounded for offsets so large that a turn does not change the float at all.
  for (int i = 0; i < 128 && angle < pOffset; ++i) angle += 360.0f;
  for (int i = 0; i < 128 && angle > top; ++i) angle -= 360.0f;
  return angle;
}
