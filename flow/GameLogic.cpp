#include "flow/GameLogic.h"

#include <string>

#include "board/BlockManager.h"
#include "core/Const.h"
#include "core/GameConfig.h"
#include "core/GameManager.h"
#include "core/PlayerData.h"
#include "core/TimerUnit.h"
#include "platform/render/Camera.h"
#include "sdk/ZebSDKManager.h"
#include "ui/PanelMain.h"
#include "ui/PanelTopBar.h"
#include "ui/UIManager.h"

void GameLogic::OnStart() {
  GameManager* game = GameManager::Instance();
  game->CurrentPlayerBlockMgr = mPlayerBlockMgr;
  game->CurrentEnemyBlockMgr = mEnemyBlockMgr;
  game->CurrentGameCam = mGameCam;

  PlayerData* player = PlayerData::Instance();
  const int level = player->CurrentLevel();
  ZebSDKManager::Instance()->LogEvent(Const::AdsEvent::LevelEnter, Const::AdsKey::Level,
                                      std::to_string(level));

  UIManager* ui = UIManager::Instance();
  if (ui) {
    ui->OpenUI<PanelTopBar>();
    mUIMain = ui->OpenUI<PanelMain>();
  }
  // The callbacks hold this level's objects by handle: a press after the scene is gone does
  // nothing.
  if (PanelMain* main = mUIMain.Get()) {
    mf::Ref<GameLogic> self(this);
    mf::Ref<BlockManager> board = mPlayerBlockMgr;
    main->DelFocus = [self](bool pFocus) {
      if (self) self->OnMainFocus(pFocus);
    };
    main->DelHuman = [board] {
      if (board) board->CreateBaseHumanBlock();
    };
    main->DelMonster = [board] {
      if (board) board->CreateBaseMonsterBlock();
    };
    // A stock increase during an automatic merge's glide waits for that merge.
    main->DelAutoMergeAdd = [board] {
      if (board)
        board->AfterPendingMerge([board] {
          if (board) board->CheckAutoMerge();
        });
    };
  }

  if (mPlayerBlockMgr) mPlayerBlockMgr->CreateBlocksByData(player->ArmyStr());
  if (mEnemyBlockMgr) {
    const GameConfig* config = GameConfig::Instance();
    const int levels = config ? static_cast<int>(config->LevelDataStrs.size()) : 0;
    // Beyond the authored layouts the enemy is drawn at random, which comes with the fight.
    if (levels >= level) mEnemyBlockMgr->CreateBlocksByData(config->LevelDataStrs[level - 1]);
  }
}

void GameLogic::OnMainFocus(bool pFocus) {
  if (mPlayerBlockMgr) mPlayerBlockMgr->EnableInteraction(pFocus);
}

int GameLogic::StageOfLevel(int pLevel) { return ((pLevel - 1) / 10) % 4 + 1; }

void GameLogic::OnDestroyed() {
  if (mOverTimer) mOverTimer->Destroy();
}
