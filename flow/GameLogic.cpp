#include "flow/GameLogic.h"

#include <string>
#include <utility>
#include <vector>

#include "battle/GroupManager.h"
#include "battle/ScreenShake.h"
#include "battle/SoldierUnit.h"
#include "board/BlockManager.h"
#include "board/BlockSlot.h"
#include "board/BlockUnit.h"
#include "core/Const.h"
#include "core/GameConfig.h"
#include "core/GameManager.h"
#include "core/PlayerData.h"
#include "core/ResourceManager.h"
#include "core/TimerManager.h"
#include "core/TimerUnit.h"
#include "device/AudioManager.h"
#include "device/VibrateManager.h"
#include "flow/GuideManager.h"
#include "platform/engine/Bind.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/tween/Tweens.h"
#include "sdk/ZebSDKManager.h"
#include "ui/LanguageConfig.h"
#include "ui/PanelGame.h"
#include "ui/PanelMain.h"
#include "ui/PanelResult.h"
#include "ui/PanelTopBar.h"
#include "ui/UIManager.h"
#include "ui/UIUtils.h"

namespace {

// The end of a fight is sequenced in game time: by then the fight panel has closed and the
// speed is back at 1.
constexpr float kOverDelay = 0.5f;
constexpr float kResultDelay = 1.5f;
// The win's jolt: short, so the cheering armies settle before the result panel.
constexpr float kWinShakeSeconds = 0.35f;
constexpr float kCamMoveSeconds = 1.0f;

// One band of the random enemy army: its five slots, and what may stand there.
struct EnemyBand {
  int firstSlot;
  bool monsters;  // may place monsters
  bool humans;    // may place humans
  int minLevel, maxLevel;
};
constexpr EnemyBand kEnemyBands[] = {
    {0, true, false, 6, 10},
    {5, true, true, 7, 9},
    {10, false, true, 7, 10},
};
constexpr int kBandSize = 5;
constexpr int kBandMinUnits = 1;
constexpr int kBandMaxUnits = 4;

// The engine's handle on its scene's level run.
struct CurrentLevelRun {
  mf::Ref<GameLogic> logic;
};

// A uniform integer in [pMin, pMax], both ends included.
int RangeInclusive(int pMin, int pMax) { return mf::Random::Range(pMin, pMax + 1); }

}  // namespace

GameLogic* GameLogic::Current() {
  if (!mf::Engine::HasCurrent()) return nullptr;
  CurrentLevelRun* run = mf::Engine::Current().Find<CurrentLevelRun>();
  return run ? run->logic.Get() : nullptr;
}

void GameLogic::OnStart() {
  GetEngine().Get<CurrentLevelRun>().logic = mf::Ref<GameLogic>(this);
  GameManager* game = GameManager::Instance();
  game->CurrentPlayerBlockMgr = mPlayerBlockMgr;
  game->CurrentEnemyBlockMgr = mEnemyBlockMgr;
  game->CurrentGameCam = mGameCam;

  PlayerData* player = PlayerData::Instance();
  const int level = player->CurrentLevel();
  ZebSDKManager::Instance()->LogEvent(Const::AdsEvent::LevelEnter, Const::AdsKey::Level,
                                      std::to_string(level));

  mStage = StageOfLevel(level);
  if (auto stage = ResourceManager::Instance()->LoadRes<mf::Prefab>(Const::Path::GetStage(mStage)))
    stage->Instantiate(mCtnStage.Get());
  else
    mf::Log::Warning("GameLogic: no stage scenery at " + Const::Path::GetStage(mStage));

  UIManager* ui = UIManager::Instance();
  if (ui) {
    ui->OpenUI<PanelTopBar>();
    mUIMain = ui->OpenUI<PanelMain>();
  }
  // The callbacks hold this level's objects by handle: a press after the scene is gone does
  // nothing.
  const mf::Ref<BlockManager>& board = mPlayerBlockMgr;
  if (PanelMain* main = mUIMain.Get()) {
    main->DelFocus = mf::Bind(this, &GameLogic::OnMainFocus);
    main->DelStart = mf::Bind(this, &GameLogic::MoveBattleCam);
    main->DelHuman = mf::Bind(board, &BlockManager::CreateBaseHumanBlock);
    main->DelMonster = mf::Bind(board, &BlockManager::CreateBaseMonsterBlock);
    // A stock increase during an automatic merge's glide waits for that merge.
    main->DelAutoMergeAdd = mf::Bind(board, &BlockManager::AfterPendingMerge,
                                     mf::Bind(board, &BlockManager::CheckAutoMerge));
  }
  // The tutorial's steps that wait for the player's hands. Both boards are heard: each board
  // itself decides which of its changes it reports (see BlockManager::DelSwitched).
  for (BlockManager* b : {mPlayerBlockMgr.Get(), mEnemyBlockMgr.Get()}) {
    if (!b) continue;
    b->DelSwitched.Add(mf::Bind(this, &GameLogic::OnBoardSwitched));
    b->DelMerged.Add(mf::Bind(this, &GameLogic::OnBoardMerged));
  }
  if (GroupManager* group = mPlayerGroupMgr.Get())
    group->DelSoldierClear.Add(mf::Bind(this, &GameLogic::Lose));
  if (GroupManager* group = mEnemyGroupMgr.Get())
    group->DelSoldierClear.Add(mf::Bind(this, &GameLogic::Win));

  if (mPlayerBlockMgr) mPlayerBlockMgr->CreateBlocksByData(player->ArmyStr());
  if (mEnemyBlockMgr) {
    const GameConfig* config = GameConfig::Instance();
    const int levels = config ? static_cast<int>(config->LevelDataStrs.size()) : 0;
    if (levels < level)
      RandomEnemy();
    else
      mEnemyBlockMgr->CreateBlocksByData(config->LevelDataStrs[player->CurrentLevelID()]);
  }

  // The first guide not finished runs; with all finished the board keeps its interaction.
  for (int guide = 0; guide < GuideManager::Instance()->GuideCount; ++guide) {
    if (player->CheckGuide(guide)) continue;
    StartGuide(guide);
    break;
  }

  mOverTimer = TimerManager::Instance()->CreateTimerUnit(mf::Ref<mf::Object>(this));
}

GuideManager::StepCallbacks GameLogic::GuideSteps(int pGuideIndex) {
  GuideManager::StepCallbacks steps;
  switch (pGuideIndex) {
    case 0: steps[0] = mf::Bind(this, &GameLogic::MoveBattleCam); break;
    case 1:
      steps[0] = mf::Bind(this, &GameLogic::PlaceGuideUnit, 11, BlockType::Human, 0,
                          std::vector<int>{2, 12}, false);
      steps[1] = mf::Bind(this, &GameLogic::EndGuideRestriction, true);
      steps[2] = mf::Bind(this, &GameLogic::MoveBattleCam);
      break;
    case 2:
      steps[0] = mf::Bind(this, &GameLogic::PlaceGuideUnit, 3, BlockType::Monster, 1,
                          std::vector<int>{2, 3}, true);
      // The board stays interactive: the merge of this step is the last thing the guide asks.
      steps[1] = mf::Bind(this, &GameLogic::EndGuideRestriction, false);
      break;
    default: break;
  }
  return steps;
}

void GameLogic::PlaceGuideUnit(int pSlot, BlockType pType, int pArrow, std::vector<int> pAllowed,
                               bool pMerge) {
  BlockManager* board = mPlayerBlockMgr.Get();
  if (!board) return;
  // A guide run again after it was left half-way finds its unit already there: the player has
  // it, and it is not counted a second time (that would raise the price for nothing).
  if (board->CreateBlock(pSlot, pType, 1)) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(AudioClipType::BuyUnit, 1);
    // A free unit: no coins taken, but counted as bought, which raises the price.
    PlayerData::Instance()->Buy(pType, 0);
  }
  if (PanelMain* main = mUIMain.Get()) main->RefreshButtons();
  board->EnableInteraction(true);
  if (pMerge) pAllowed = MergeGuideSlots(pSlot, std::move(pAllowed));
  board->SetForbidden(true, std::move(pAllowed));
  ShowGuideArrow(pArrow);
}

std::vector<int> GameLogic::MergeGuideSlots(int pSlot, std::vector<int> pAllowed) const {
  const std::vector<BlockSlot*> slots = mPlayerBlockMgr->Blocks();
  auto unitAt = [&slots](int i) -> BlockUnit* {
    return i >= 0 && i < static_cast<int>(slots.size()) && slots[i] ? slots[i]->MyUnit() : nullptr;
  };
  BlockUnit* placed = unitAt(pSlot);
  if (!placed) return pAllowed;
  auto mergesWithPlaced = [&](int i) {
    BlockUnit* other = unitAt(i);
    return i != pSlot && other && other->IsMergable(placed);
  };
  for (int i : pAllowed)
    if (mergesWithPlaced(i)) return pAllowed;
  // The unit the guide pairs with the free one is not on the slot the guide points at (the
  // move of the guide before was made the other way after that guide was left half-way): every
  // slot whose unit merges with the free one opens too, so the merge the step waits for stays
  // possible.
  for (int i = 0; i < static_cast<int>(slots.size()); ++i)
    if (mergesWithPlaced(i)) pAllowed.push_back(i);
  return pAllowed;
}

void GameLogic::EndGuideRestriction(bool pLockBoard) {
  BlockManager* board = mPlayerBlockMgr.Get();
  if (!board) return;
  ShowGuideArrow(-1);
  if (pLockBoard) board->EnableInteraction(false);
  board->SetForbidden(false, std::nullopt);
}

void GameLogic::FinishGuideStep(int pGuideIndex) {
  GuideManager* guide = GuideManager::Instance();
  if (guide->CurGuideIndex() == pGuideIndex) guide->FinishCurrentStep();
}

void GameLogic::OnBoardSwitched() { FinishGuideStep(kMoveGuide); }

void GameLogic::OnBoardMerged() { FinishGuideStep(kMergeGuide); }

void GameLogic::StartGuide(int pGuideIndex) {
  if (mPlayerBlockMgr) mPlayerBlockMgr->EnableInteraction(false);
  GuideManager* guides = GuideManager::Instance();
  guides->StartGuide(pGuideIndex, GuideSteps(pGuideIndex), mf::Vec3{0, 0, 0});
  // A guide that did not start (guides switched off, no guide panel) never unlocks the board
  // through its steps: it keeps its interaction instead of waiting for nothing.
  if (guides->CurGuideIndex() != pGuideIndex && mPlayerBlockMgr)
    mPlayerBlockMgr->EnableInteraction(true);
}

void GameLogic::OnMainFocus(bool pFocus) {
  if (mPlayerBlockMgr) mPlayerBlockMgr->EnableInteraction(pFocus);
}

int GameLogic::StageOfLevel(int pLevel) { return ((pLevel - 1) / 10) % 4 + 1; }

void GameLogic::RandomEnemy() {
  BlockManager* board = mEnemyBlockMgr.Get();
  if (!board) return;
  for (const EnemyBand& band : kEnemyBands) {
    std::vector<int> pool;
    for (int i = 0; i < kBandSize; ++i) pool.push_back(band.firstSlot + i);
    const int count = RangeInclusive(kBandMinUnits, kBandMaxUnits);
    for (int n = 0; n < count; ++n) {
      const int pick = mf::Random::Range(0, static_cast<int>(pool.size()));
      const int slot = pool[pick];
      pool.erase(pool.begin() + pick);
      // The type is drawn before the level, so a seed gives the same army whatever the bands.
      BlockType type = band.monsters ? BlockType::Monster : BlockType::Human;
      if (band.monsters && band.humans)
        type = RangeInclusive(0, 1) == 0 ? BlockType::Monster : BlockType::Human;
      const int level = RangeInclusive(band.minLevel, band.maxLevel);
      board->CreateBlock(slot, type, level);
    }
  }
}

void GameLogic::MoveBattleCam() {
  if (mPhase != Phase::Preparation) return;
  if (PlayerData::Instance()->ArmyStr().empty()) {
    UIUtils::ShowTips(LanguageConfig::GetText("ArmyEmpty"));
    return;
  }
  mPhase = Phase::Fighting;
  if (UIManager* ui = UIManager::Instance())
    if (PanelMain* main = mUIMain.Get()) ui->CloseUI(main);
  VibrateManager::Instance()->Vibrate(VibrateType::Medium, 1);
  if (mPlayerBlockMgr) {
    mPlayerBlockMgr->EnableInteraction(false);
    mPlayerBlockMgr->ShowFloor(false);
    mPlayerBlockMgr->ShowLevelBadges(false);
  }
  if (BlockManager* enemyBoard = mEnemyBlockMgr.Get()) enemyBoard->ShowLevelBadges(false);
  if (mf::Camera* cam = mGameCam.Get()) {
    mf::Transform* camTrans = &cam->GetTransform();
    mf::Tweens::Move(camTrans, mBattlePos, kCamMoveSeconds).SetEase(mf::Ease::OutCubic);
    mf::Tweens::Rotate(camTrans, mBattleRot, kCamMoveSeconds).SetEase(mf::Ease::OutCubic);
    mf::Tweens::FieldOfView(cam, mBattleFOV, kCamMoveSeconds).SetEase(mf::Ease::OutCubic);
  }
  // An automatic merge gliding now would hand a half-merged pair to the battle: no new merge
  // starts, and the fight begins once the glide has merged (at once when nothing glides).
  BlockManager* board = mPlayerBlockMgr.Get();
  if (!board) {
    GameStart();
    return;
  }
  board->EndAutoMerge();
  board->AfterPendingMerge(mf::Bind(this, &GameLogic::GameStart));
}

void GameLogic::GameStart() {
  PlayerData* player = PlayerData::Instance();
  ZebSDKManager::Instance()->NotifyGameStart(player->CurrentLevel());
  if (UIManager* ui = UIManager::Instance()) mUIGame = ui->OpenUI<PanelGame>();
  GroupManager* players = mPlayerGroupMgr.Get();
  GroupManager* enemies = mEnemyGroupMgr.Get();
  // The player's soldiers join and wake before the enemy's exist in their group; the enemy's
  // then see the whole player army. All within this frame, so the first physics step sees both.
  if (players && mPlayerBlockMgr) {
    for (SoldierUnit* soldier : mPlayerBlockMgr->GetAllSoldier())
      players->AddSoldier(soldier, enemies);
    players->ActiveAllSoldier();
  }
  if (enemies && mEnemyBlockMgr) {
    for (SoldierUnit* soldier : mEnemyBlockMgr->GetAllSoldier())
      enemies->AddSoldier(soldier, players);
    enemies->ActiveAllSoldier();
  }
}

void GameLogic::Win() {
  // A win recorded after the other side's clear still stands: every later step reads mIsWin.
  mIsWin = true;
  if (mIsOver) return;
  EndFight();
}

void GameLogic::Lose() {
  if (mIsOver) return;
  mIsWin = false;
  EndFight();
}

void GameLogic::EndFight() {
  mIsOver = true;
  mPhase = Phase::Ending;
  // Closing the fight panel brings the speed back to 1, so the delays below run at speed 1.
  if (UIManager* ui = UIManager::Instance())
    if (PanelGame* fight = mUIGame.Get()) ui->CloseUI(fight);
  if (mOverTimer)
    mOverTimer->StartTimer(mf::Bind(this, &GameLogic::GameOver), kOverDelay, 1, false, false);
}

void GameLogic::GameOver() {
  mPhase = Phase::ResultEffects;
  PlayerData* player = PlayerData::Instance();
  ZebSDKManager::Instance()->NotifyGameEnd(player->CurrentLevel(), mIsWin);
  AudioManager* audio = AudioManager::Instance();
  if (mIsWin) {
    if (mPfbWinFx) mPfbWinFx->Instantiate(mTsfWinFx.Get());
    if (ScreenShake* shake = mCamShake.Get()) shake->Shake(kWinShakeSeconds);
    if (mPlayerGroupMgr) mPlayerGroupMgr->Win();
    if (audio) audio->PlaySound(AudioClipType::GameWin, 1);
  } else {
    if (mEnemyGroupMgr) mEnemyGroupMgr->Win();
    if (audio) audio->PlaySound(AudioClipType::GameLose, 1);
  }
  if (mOverTimer)
    mOverTimer->StartTimer(mf::Bind(this, &GameLogic::ShowResult), kResultDelay, 1, false, false);
}

void GameLogic::ShowResult() {
  mPhase = Phase::Result;
  const int damage = mEnemyGroupMgr ? mEnemyGroupMgr->TotalDamage() : 0;
  if (UIManager* ui = UIManager::Instance())
    if (PanelResult* result = ui->OpenUI<PanelResult>()) result->InitResult(mIsWin, damage);
  if (mIsWin) PlayerData::Instance()->AdvanceLevel();
}

void GameLogic::ShowGuideArrow(int pIndex) {
  for (size_t i = 0; i < mGuideArrows.size(); ++i) {
    mf::GameObject* arrow = mGuideArrows[i].Get();
    if (!arrow) continue;
    const bool shown = static_cast<int>(i) == pIndex;
    arrow->SetActive(shown);
    if (!shown) continue;
    if (auto* anim = arrow->GetComponent<mf::TweenAnimation>()) anim->Play();
  }
}

void GameLogic::OnDestroyed() {
  if (mOverTimer) mOverTimer->Destroy();
  // A guide still running goes with the level's scene (a reload half-way through it): it was
  // not finished, so the next level start runs it again from its first step.
  if (GuideManager::Exists()) GuideManager::Instance()->AbandonGuide();
}
