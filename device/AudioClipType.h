#pragma once
// The kinds of the game's sound effects.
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
