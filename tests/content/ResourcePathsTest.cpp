// Every resource path the game builds at run time resolves to an asset of the kind it is loaded
// as: the unit models, the slot materials, the card icons, the stages, the arrows, the attack
// effects and the sounds, for both types and every level from 1 to BlockMaxLevel. A failure
// names each path that resolves to nothing (or to the wrong kind of asset).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "content/audio/AudioContent.h"
#include "content/battle/BattleContent.h"
#include "content/board/BoardContent.h"
#include "core/BlockType.h"
#include "core/Const.h"
#include "core/GameConfig.h"
#include "core/Utils.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Resources.h"
#include "platform/render/Material.h"
#include "platform/ui/Sprite.h"
#include "tests/support/GameFixture.h"

namespace {

constexpr BlockType kResourceTypes[] = {BlockType::Monster, BlockType::Human};

using PathList = std::vector<std::string>;

// Each path of a family for both types and levels 1..pMaxLevel.
PathList EveryTypeAndLevel(int pMaxLevel, const std::function<std::string(BlockType, int)>& pPath) {
  PathList paths;
  for (BlockType type : kResourceTypes)
    for (int level = 1; level <= pMaxLevel; ++level) paths.push_back(pPath(type, level));
  return paths;
}

template <class TAsset>
bool ResolvesAs(const std::string& pPath) {
  return mf::Resources::Load<TAsset>(pPath) != nullptr;
}

struct PathFamily {
  const char* name;
  std::function<PathList(int pMaxLevel)> paths;
  std::function<bool(const std::string&)> resolves;
};
// Test output names the family rather than dumping its bytes.
void PrintTo(const PathFamily& pFamily, std::ostream* pOut) { *pOut << pFamily.name; }

const PathFamily kFamilies[] = {
    {"UnitModels", [](int pMax) { return EveryTypeAndLevel(pMax, &Const::Path::GetBlockUnit); },
     &ResolvesAs<mf::Prefab>},
    {"SlotMaterials",
     [](int) {
       PathList paths;
       for (BlockState state : {BlockState::Normal, BlockState::Picked, BlockState::Movable,
                                BlockState::Mergable, BlockState::Forbidden})
         paths.push_back(Const::Path::GetBlockMat(state));
       return paths;
     },
     &ResolvesAs<mf::Material>},
    // One per card: the book's cells, the new-card panel and the buy buttons (the level-1
    // cards) all load the icon of a card id.
    {"CardIcons",
     [](int pMax) {
       return EveryTypeAndLevel(pMax, [](BlockType pType, int pLevel) {
         return Const::Path::GetIcon(Utils::GetCardID(pType, pLevel));
       });
     },
     &ResolvesAs<mf::Sprite>},
    {"Stages",
     [](int) {
       PathList paths;
       for (int stage = 1; stage <= content::battle::kStageCount; ++stage)
         paths.push_back(Const::Path::GetStage(stage));
       return paths;
     },
     &ResolvesAs<mf::Prefab>},
    {"Bullets", [](int pMax) { return EveryTypeAndLevel(pMax, &Const::Path::GetBullet); },
     &ResolvesAs<mf::Prefab>},
    {"AttackEffects",
     [](int pMax) {
       PathList paths = EveryTypeAndLevel(pMax, &Const::Path::GetAtkFx);
       paths.push_back(content::battle::kWinFxPath);
       paths.push_back(content::board::kMergeFxPath);
       return paths;
     },
     &ResolvesAs<mf::Prefab>},
    {"Sounds",
     [](int pMax) {
       PathList paths = EveryTypeAndLevel(pMax, &Const::Path::GetAtkSound);
       paths.push_back(content::battle::kArrowShootSoundPath);
       paths.push_back(content::battle::kArrowHitSoundPath);
       namespace a = content::audio;
       for (const char* kind :
            {a::kClickPath, a::kPurchasePath, a::kMergePaths[0], a::kMergePaths[1], a::kNewCardPath,
             a::kWinPath, a::kLosePath, a::kWheelPath, a::kCoinPaths[0], a::kCoinPaths[1]})
         paths.push_back(kind);
       return paths;
     },
     &ResolvesAs<mf::AudioClip>},
};

class ResourcePathsTest : public mf::test::GameTest,
                          public ::testing::WithParamInterface<PathFamily> {
 protected:
  int MaxLevel() const { return GameConfig::Instance()->BlockMaxLevel; }
};

TEST_P(ResourcePathsTest, EveryPathResolves) {
  ASSERT_GE(MaxLevel(), 1);
  const PathFamily& family = GetParam();
  const PathList paths = family.paths(MaxLevel());
  ASSERT_FALSE(paths.empty());
  std::string missing;
  for (const std::string& path : paths)
    if (!family.resolves(path)) missing += "\n  " + path;
  EXPECT_TRUE(missing.empty()) << family.name << ": these paths resolve to nothing:" << missing;
}

INSTANTIATE_TEST_SUITE_P(Families, ResourcePathsTest, ::testing::ValuesIn(kFamilies),
                         [](const ::testing::TestParamInfo<PathFamily>& pInfo) {
                           return std::string(pInfo.param.name);
                         });

// The checks above can fail: a path nobody registered, or one loaded as the wrong kind of
// asset, resolves to nothing.
using ResourcePathsMissTest = mf::test::GameTest;

TEST_F(ResourcePathsMissTest, PathsThatNameNothingOrTheWrongKindResolveToNothing) {
  EXPECT_FALSE(ResolvesAs<mf::Prefab>(Const::Path::GetStage(content::battle::kStageCount + 1)));
  EXPECT_FALSE(ResolvesAs<mf::Sprite>(Const::Path::GetIcon(Utils::GetCardID(BlockType::Human, 0))));
  EXPECT_FALSE(ResolvesAs<mf::Sprite>(Const::Path::GetBlockUnit(BlockType::Human, 1)));
  EXPECT_FALSE(ResolvesAs<mf::AudioClip>(Const::Path::GetBullet(BlockType::Monster, 1)));
}

}  // namespace
