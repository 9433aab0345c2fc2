#pragma once
// General helpers: game speed, time stamps, save directories, child lists, delayed showing and
// hiding, card IDs, and the battle's: a soldier's attributes, the level damage rule, the per-type
// tables, drawing free indexes, clip lengths and angles. One class, as the game calls them
// (Utils::CountDamage); each topic below is defined in its own file, named in its heading.
#include <cstdint>
#include <string>
#include <vector>

#include "core/BlockType.h"
#include "core/WarUnitAttr.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/GameObject.h"

namespace mf {
class Animator;
}

class Utils {
 public:
  // --- Game speed and time stamps (UtilsTime.cpp).

  // Time scale = pSpeed, then fixed physics step = time scale x 0.02 s.
  static void SetGameSpeed(float pSpeed);

  // Whole seconds from 1970-01-01 00:00:00 (same clock as pDate) to pDate, truncated toward
  // zero.
  static int64_t DateToTimestamp(const mf::DateTime& pDate);
  static mf::DateTime TimestampToDate(int64_t tTimestamp);

  // --- Save directories (UtilsFiles.cpp).

  // Creates the directories of tSubPath under tRootPath; the last piece is a file name.
  static void CheckDirectory(const std::string& tRootPath, const std::string& tSubPath);

  // --- Scene objects (UtilsObjects.cpp; the child lists are templates, so they stay here).

  // Every T on pParent's object and all its descendants, inactive ones included, in hierarchy
  // order.
  template <class T>
  static std::vector<T*> GetChildList(mf::Transform* pParent) {
    if (!pParent) return {};
    return pParent->GetGameObject().GetComponentsInChildren<T>(true);
  }
  // For each direct child, in order, its T (null when it has none).
  template <class T>
  static std::vector<T*> GetChildListFirstLayer(mf::Transform* pParent) {
    std::vector<T*> out;
    if (!pParent) return out;
    for (mf::Transform* child : pParent->Children())
      out.push_back(child->GetGameObject().GetComponent<T>());
    return out;
  }

  static void NormalizeObject(mf::GameObject* pGob);
  // Hides pGob now and shows it after pDelay seconds of game time.
  static void DelayShowObject(mf::GameObject* pGob, float pDelay);
  // Hides pGob after pDelay seconds of game time.
  static void DelayHideObject(mf::GameObject* pGob, float pDelay);

  // --- Card IDs (UtilsCards.cpp).

  // "Human_01": the type name, "_", the level with at least two digits.
  static std::string GetCardID(BlockType pBType, int pLevel);
  static bool IsHuman(const std::string& pCardID);
  static bool IsMonster(const std::string& pCardID);

  // --- The battle's rules and tables (UtilsBattle.cpp).

  // The battle power of one board unit of pLevel: a table for levels 2 to 10; every other
  // level (1, 0, negatives, 11 and above) counts 10.
  static int GetBpByLv(int pLevel);

  // One soldier's share of its card (Config/GameConfig): hit points and damage divided by the
  // card's GroupNum (truncated), the configured unit speed, humans ranged (reach 12), monsters
  // melee. Without a card (or a configuration) the record keeps its defaults, with an error line.
  static WarUnitAttr GetWarUnitAttrFromCard(BlockType pBType, int pLevel);
  // The damage of a hit after the level adjustment: 8 % less per level the sufferer is above
  // the attacker, down to 60 % at five levels or more; never more than pDamage. Single
  // precision, truncated toward zero, as the game always counted it.
  static int CountDamage(int pAttackerLv, int pSuffererLv, int pDamage);
  // Per type and level (levels 1 to 10; any other level or type gives the default): the
  // health bar's height above the soldier and its scale, and the attack clip's length in
  // seconds.
  static float GetHpHOffset(BlockType pBType, int pLevel);
  static float GetHpScale(BlockType pBType, int pLevel);
  static float GetAtkAniLength(BlockType pBType, int pLevel);
  // The enemies of the first levels (up to kEasyEnemyLastLevel) are easier: each soldier's hit
  // points and damage are multiplied by 0.8 in single precision and truncated toward zero. The
  // enemy group applies it, and the configuration check refuses a card it would leave without
  // a hit point, so both read it from here.
  static constexpr int kEasyEnemyLastLevel = 3;
  static int EasyEnemyValue(int pValue);
  // A uniformly drawn index of [0, pTotalCount) that pMaskList does not hold, through the run's
  // seeded random source; the index is added to pMaskList. The caller leaves at least one index
  // free; when none is (or pTotalCount < 1) the answer is -1, nothing is drawn and the mask stays.
  static int GetRandomIndex(int pTotalCount, std::vector<int>& pMaskList);
  // Seconds of the first clip of that name in the animator's controller; 0 when the animator,
  // its controller or the clip is missing.
  static float GetClipLength(const mf::Animator* pAnimator, const std::string& pClipName);
  // pOriginal with 360 added or subtracted until it lies in [pOffset, pOffset + 360]. An angle
  // or offset that is not finite is returned as it is (no turn brings it into range).
  static float Clamp360(float pOriginal, float pOffset);
};
