#include "content/audio/AudioContent.h"

#include <algorithm>
#include <memory>
#include <set>

#include "content/audio/GameSounds.h"
#include "content/audio/SoundBank.h"
#include "content/battle/BattleContent.h"
#include "content/board/UnitModels.h"
#include "core/BlockType.h"
#include "core/Const.h"
#include "platform/engine/Resources.h"

namespace content::audio {

namespace {

void Register(const std::string& pPath, SoundBank::Recipe pRecipe) {
  SoundBank::Current().Add(pPath, std::move(pRecipe));
  mf::Resources::Register(
      pPath, [pPath]() -> std::shared_ptr<mf::Asset> { return SoundBank::Current().Clip(pPath); });
}

// The level a recipe takes for an attack-sound path: the path's own, so the human levels that
// share a clip get the sound of the level the path names.
int PathLevel(const std::string& pPath) {
  // ".../<Type>_<level>_Attack"
  const size_t end = pPath.rfind('_');
  const size_t start = pPath.rfind('_', end - 1);
  return std::stoi(pPath.substr(start + 1, end - start - 1));
}

struct KindSound {
  const char* path;
  SoundBank::Recipe recipe;
};

// The clips the audio configuration names for the sound kinds.
std::vector<KindSound> KindSounds() {
  return {{kClickPath, &ClickSound},
          {kPurchasePath, &PurchaseSound},
          {kMergePaths[0], [] { return MergeSound(0); }},
          {kMergePaths[1], [] { return MergeSound(1); }},
          {kNewCardPath, &NewCardSound},
          {kWinPath, &WinSound},
          {kLosePath, &LoseSound},
          {kWheelPath, &WheelSound},
          {kCoinPaths[0], [] { return CoinSound(0); }},
          {kCoinPaths[1], [] { return CoinSound(1); }}};
}

}  // namespace

std::vector<std::string> BattleSoundPaths(int pMaxLevel) {
  std::vector<std::string> paths;
  std::set<std::string> seen;
  for (BlockType type : {BlockType::Monster, BlockType::Human})
    for (int level = 1; level <= pMaxLevel; ++level) {
      std::string path = Const::Path::GetAtkSound(type, level);
      if (seen.insert(path).second) paths.push_back(std::move(path));
    }
  paths.push_back(battle::kArrowShootSoundPath);
  paths.push_back(battle::kArrowHitSoundPath);
  return paths;
}

void RegisterAudioContent() {
  for (KindSound& k : KindSounds()) Register(k.path, std::move(k.recipe));

  for (const std::string& path : BattleSoundPaths(board::kMaxModelLevel)) {
    if (path == battle::kArrowShootSoundPath) {
      Register(path, &ArrowShootSound);
    } else if (path == battle::kArrowHitSoundPath) {
      Register(path, &ArrowHitSound);
    } else {
      const int level = PathLevel(path);
      const bool human = path.find("/Human/") != std::string::npos;
      Register(path, [human, level] {
        return human ? HumanAttackSound(level) : MonsterAttackSound(level);
      });
    }
  }
}

void RenderReachableSounds(int pMaxLevel) {
  SoundBank& bank = SoundBank::Current();
  for (const KindSound& k : KindSounds()) bank.Clip(k.path);
  for (const std::string& path : BattleSoundPaths(std::clamp(pMaxLevel, 0, board::kMaxModelLevel)))
    bank.Clip(path);
}

}  // namespace content::audio
