#pragma once
// The kinds of the game's sound effects, and their names (the audio configuration's myType, the
// driver's dump).
#include <string>

enum class AudioClipType {
  None = -1,
  Click = 0,
  BuyUnit = 1,
  MergeUnit = 2,
  NewCard = 3,
  GameWin = 4,
  GameLose = 5,
  PrizeWheel = 6,
  GetCoin = 7
};

inline const char* ToString(AudioClipType pType) {
  switch (pType) {
    case AudioClipType::None: return "None";
    case AudioClipType::Click: return "Click";
    case AudioClipType::BuyUnit: return "BuyUnit";
    case AudioClipType::MergeUnit: return "MergeUnit";
    case AudioClipType::NewCard: return "NewCard";
    case AudioClipType::GameWin: return "GameWin";
    case AudioClipType::GameLose: return "GameLose";
    case AudioClipType::PrizeWheel: return "PrizeWheel";
    case AudioClipType::GetCoin: return "GetCoin";
  }
  return "None";
}

// The kind named pName exactly ("Click"); false for any other text.
inline bool AudioClipTypeFromName(const std::string& pName, AudioClipType& pOut) {
  for (int v = static_cast<int>(AudioClipType::None); v <= static_cast<int>(AudioClipType::GetCoin);
       ++v) {
    const auto type = static_cast<AudioClipType>(v);
    if (pName == ToString(type)) {
      pOut = type;
      return true;
    }
  }
  return false;
}
