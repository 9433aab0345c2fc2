#include "ui/PanelTopBar.h"

#include <algorithm>
#include <string>

#include "core/GameConfig.h"
#include "core/PlayerData.h"
#include "platform/engine/Bind.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "ui/ResShower.h"

namespace {
int SavedCoins() {
  PlayerData* data = PlayerData::Instance();
  return data ? data->Coin() : 0;
}
}  // namespace

void PanelTopBar::OnOpen() {
  BasePanel::OnOpen();
  if (mShower) {
    mShower->DelCoinRefresh = mf::Bind(this, &PanelTopBar::NotifyCoinRefresh);
    mShower->Init(nullptr, nullptr);
  }
  RefreshCoin();
  const GameConfig* cfg = GameConfig::Instance();
  ShowBP(cfg && cfg->IsDebug);
}

void PanelTopBar::FlyCoin(mf::Vec3 pPos, int pAdd) {
  // A gain of 120 gives 2, raised to 3; 600 gives 12; 5000 gives 100, cut to 20.
  if (!mShower) return;
  // The caller has saved the coins already, so the saved total is where the flight ends.
  mShower->FlyCoins(pPos, std::clamp(pAdd / 50, 3, 20), pAdd, SavedCoins());
}

void PanelTopBar::PopCoin(int pDelta) {
  if (!mShower) return;
  mShower->PopCoinChange(pDelta);
  // Unlike FlyCoin, the counter jumps to the saved total at once.
  RefreshCoin();
}

void PanelTopBar::RefreshCoin() {
  if (mShower) mShower->RefreshCoin(SavedCoins());
}

void PanelTopBar::ShowBP(bool pShow) {
  if (mGobBP) mGobBP->SetActive(pShow);
}

void PanelTopBar::SetPlayerBP(int pPlayerBP) {
  if (mTxtPlayerBP) mTxtPlayerBP->SetText("Player:" + std::to_string(pPlayerBP));
}

void PanelTopBar::SetEnemyBP(int pEnemyBP) {
  if (mTxtEnemyBP) mTxtEnemyBP->SetText("Enemy:" + std::to_string(pEnemyBP));
}

void PanelTopBar::NotifyCoinRefresh() {
  if (DelCoinRefresh) DelCoinRefresh();
}
