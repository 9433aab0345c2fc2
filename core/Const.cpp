#include "core/Const.h"

#include <cstdio>

#include "platform/engine/Layers.h"

namespace Const {

namespace {
// Pads to at least two digits: 3 gives "03", 10 gives "10", 123 gives "123".
std::string Level2(int pLevel) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", pLevel);
  return buf;
}

std::string TypedPath(const char* pFolder, const char* pPrefix, BlockType pBType, int pLevel) {
  std::string t = ToString(pBType);
  return std::string(pFolder) + "/" + t + "/" + pPrefix + t + "_" + Level2(pLevel);
}

}  // namespace

std::string Path::GetBlockUnit(BlockType pBType, int pLevel) {
  return TypedPath("Prefab/BlockUnit", "Block", pBType, pLevel);
}

std::string Path::GetBlockMat(BlockState pState) { return "Material/Block_" + ToString(pState); }

std::string Path::GetIcon(const std::string& pIconID) { return "UI/Icon/" + pIconID; }

std::string Path::GetStage(int pStageID) { return "Prefab/Stage/Stage" + Level2(pStageID); }

std::string Path::GetBullet(BlockType pBType, int pLevel) {
  return TypedPath("Prefab/Bullet", "Bullet", pBType, pLevel);
}

std::string Path::GetAtkFx(BlockType pBType, int pLevel) {
  return TypedPath("Prefab/AtkFx", "AtkFx", pBType, pLevel);
}

std::string Path::GetAtkSound(BlockType pBType, int pLevel) {
  static const int kHumanSoundLevel[10] = {1, 1, 1, 4, 4, 6, 6, 8, 8, 8};
  int level = pLevel;
  // Human level 5 reads entry 4 and plays the level 4 sound. Other types and levels keep their own
  // number.
  if (pBType == BlockType::Human && pLevel >= 1 && pLevel <= 10)
    level = kHumanSoundLevel[pLevel - 1];
  std::string t = ToString(pBType);
  return "Audio/" + t + "/" + t + "_" + Level2(level) + "_Attack";
}

int Layer::BlockSlot() { return mf::Layers::NameToLayer("BlockSlot"); }
int Layer::SellSlot() { return mf::Layers::NameToLayer("SellSlot"); }
int Layer::Ground() { return mf::Layers::NameToLayer("Ground"); }
int Layer::OpLayer() {
  return mf::Layers::Mask(BlockSlot()) | mf::Layers::Mask(SellSlot()) | mf::Layers::Mask(Ground());
}

}  // namespace Const
