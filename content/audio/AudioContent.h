#pragma once
// The game's sounds as resources: the clips of the sound kinds (the ones
// Config/AudioConfig.json names), the soldiers' attack sounds at their paths
// ("Audio/<Type>/<Type>_<level>_Attack", every type and level 1..99 the paths name) and the
// arrows' shoot and hit sounds, each a clip named after its path, made by the synthesizer.
#include <string>
#include <vector>

namespace content::audio {

// The clips of the sound kinds.
inline constexpr const char* kClickPath = "Audio/Sfx/Click";
inline constexpr const char* kPurchasePath = "Audio/Sfx/Purchase";
inline constexpr const char* kMergePaths[] = {"Audio/Sfx/Merge_01", "Audio/Sfx/Merge_02"};
inline constexpr const char* kNewCardPath = "Audio/Sfx/NewCard";
inline constexpr const char* kWinPath = "Audio/Sfx/Win";
inline constexpr const char* kLosePath = "Audio/Sfx/Lose";
inline constexpr const char* kWheelPath = "Audio/Sfx/Wheel";
inline constexpr const char* kCoinPaths[] = {"Audio/Sfx/Coin_01", "Audio/Sfx/Coin_02"};

// Registers every clip above (and the battle's) with the current engine: its recipe in the
// run's sound bank and a loader at its path. Nothing is rendered yet. Safe to call again.
void RegisterAudioContent();

// Renders, now, every clip the game can reach with units of levels 1..pMaxLevel: the kinds'
// and the battle's. The start-up does it once the configuration is known, so no blow of a
// battle waits for a clip to be made.
void RenderReachableSounds(int pMaxLevel);

// The battle's clip paths for levels 1..pMaxLevel, each once: the attack sounds of both types
// (several human levels share one), then the arrows' two.
std::vector<std::string> BattleSoundPaths(int pMaxLevel);

}  // namespace content::audio
