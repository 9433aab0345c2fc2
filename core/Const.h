#pragma once
// Resource path patterns, physics layers and the analytics vocabulary.
#include <string>

#include "core/BlockType.h"

namespace Const {

struct Path {
  // "Prefab/BlockUnit/Human/BlockHuman_03"
  static std::string GetBlockUnit(BlockType pBType, int pLevel);
  // "Material/Block_Mergable"
  static std::string GetBlockMat(BlockState pState);
  static std::string GetIcon(const std::string& pIconID);
  // "Prefab/Stage/Stage01"
  static std::string GetStage(int pStageID);
  static std::string GetBullet(BlockType pBType, int pLevel);
  static std::string GetAtkFx(BlockType pBType, int pLevel);
  // Humans share four attack sounds across their ten levels.
  static std::string GetAtkSound(BlockType pBType, int pLevel);
};

// Looked up in the current engine's layer table, where the content names them (-1 before it
// has).
struct Layer {
  static int BlockSlot();
  static int SellSlot();
  static int Ground();
  // The mask of the three layers above: what the board's drag ray cast hits.
  static int OpLayer();
};

struct AdsEvent {
  static constexpr const char* Guide = "Guide";
  static constexpr const char* LevelEnter = "Level_Enter";
  static constexpr const char* SpeedUp = "Speedboost_Activate";
  static constexpr const char* ClickBook = "Click_Handbook";
};

struct AdsKey {
  static constexpr const char* GuideStep = "Guide_Step";
  static constexpr const char* Level = "stage_level";
};

struct AdsValue {
  static constexpr const char* GetHuman = "Get_Human";
  static constexpr const char* GetMonster = "Get_Monster";
  static constexpr const char* GetCoin = "Get_Coin";
  static constexpr const char* GetAutoMerge = "Get_AutoMerge";
};

}  // namespace Const
