#pragma once
// General helpers: game speed, time stamps, child lists, delayed showing and hiding, card IDs.
#include <cstdint>
#include <string>
#include <vector>

#include "core/BlockType.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/GameObject.h"

class Utils {
 public:
  // Time scale = pSpeed, then fixed physics step = time scale x 0.02 s.
  static void SetGameSpeed(float pSpeed);

  // Whole seconds from 1970-01-01 00:00:00 (same clock as pDate) to pDate, truncated toward
  // zero.
  static int64_t DateToTimestamp(const mf::DateTime& pDate);
  static mf::DateTime TimestampToDate(int64_t tTimestamp);

  // Creates the directories of tSubPath under tRootPath; the last piece is a file name.
  static void CheckDirectory(const std::string& tRootPath, const std::string& tSubPath);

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

  // "Human_01": the type name, "_", the level with at least two digits.
  static std::string GetCardID(BlockType pBType, int pLevel);
  static bool IsHuman(const std::string& pCardID);
  static bool IsMonster(const std::string& pCardID);

  // The battle power of one board unit of pLevel: a table for levels 2 to 10; every other
  // level (1, 0, negatives, 11 and above) counts 10.
  static int GetBpByLv(int pLevel);
};
