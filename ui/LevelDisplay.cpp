#include "ui/LevelDisplay.h"

#include <cstdint>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "ui/LanguageConfig.h"
#include "ui/LevelSpot.h"
#include "ui/UIManager.h"

void LevelDisplay::OnCreate() {
  mSpots.clear();
  if (!mCtnSpots) return;
  for (LevelSpot* spot : UIManager::GetChildList<LevelSpot>(mCtnSpots.Get()))
    mSpots.emplace_back(spot);
}

void LevelDisplay::Init(int pLevel) {
  if (mTxtLevel) mTxtLevel->SetText(LanguageConfig::Format("Level", {std::to_string(pLevel)}));
  const int64_t n = static_cast<int64_t>(mSpots.size());
  if (n == 0) return;
  // The level's place in its group of n: the row starts again at the first dot after every n
  // levels. (Levels start at 1, so the remainder is never negative.)
  const int64_t k = (static_cast<int64_t>(pLevel) - 1) % n;
  for (int64_t i = 0; i < n; ++i)
    if (LevelSpot* spot = mSpots[i].Get()) spot->InitSpot(i < k, i == k);
}
