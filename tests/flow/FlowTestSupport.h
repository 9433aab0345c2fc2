#pragma once
// A level scene for the level-run tests: both boards, the game canvas with every panel, the two
// army groups, a camera at the game's resting pose, the stage container, the win effect's
// parent and two guide arrows, all wired into a GameLogic as the game scene wires them. Each
// stage path gets a marked template, so a test sees which stage was built. The scene is built
// by Start(), after a test has set the save up: the level starts on the first frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/EnemyManager.h"
#include "battle/PlayerManager.h"
#include "battle/ScreenShake.h"
#include "board/BlockManager.h"
#include "board/BlockSlot.h"
#include "board/BlockUnit.h"
#include "content/board/BoardContent.h"
#include "content/ui/PanelBuilders.h"
#include "core/Const.h"
#include "core/GameConfig.h"
#include "core/GameManager.h"
#include "core/PlayerData.h"
#include "flow/GameLogic.h"
#include "flow/GuideManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "tests/support/GameFixture.h"
#include "ui/PanelGame.h"
#include "ui/PanelMain.h"
#include "ui/PanelResult.h"
#include "ui/PanelTips.h"
#include "ui/PanelTopBar.h"
#include "ui/UIManager.h"

namespace mf::test {

class FlowTest : public GameTest {
 protected:
  static constexpr Vec3 kRestPos{0, 19, -16};
  static constexpr float kRestFov = 80;
  static constexpr Vec3 kBattlePos{0, 30, -24};
  static constexpr Vec3 kBattleRot{50, 0, 0};
  static constexpr float kBattleFov = 60;

  void SetUp() override {
    GameTest::SetUp();
    RegisterStages();
  }
  // A fresh run on the same data directory, its stages registered again.
  void NewRun() {
    Restart();
    RegisterStages();
  }
  void RegisterStages() {
    for (int s = 1; s <= 4; ++s)
      Resources::Register(Const::Path::GetStage(s), [s] {
        return std::make_shared<Prefab>([s](Transform* pParent) {
          return GameObject::Create("TestStage" + std::to_string(s), pParent);
        });
      });
  }

  // Builds the scene; the next frame runs the level's set-up.
  void Start(bool pRunSetUp = true) {
    GameObject* camObj = GameObject::Create("GameCamera");
    camObj->GetTransform().SetPosition(kRestPos);
    camObj->GetTransform().SetEulerAngles({55, 0, 0});
    mCamera = camObj->AddComponent<Camera>();
    mCamera->SetFieldOfView(kRestFov);
    mShake = camObj->AddComponent<ScreenShake>();
    mShake->cam = mCamera;
    content::board::BuildBoards();
    content::ui::BuildGameCanvas();
    mPlayer = World::Current().Find("PlayerBoard")->GetComponent<BlockManager>();
    mEnemy = World::Current().Find("EnemyBoard")->GetComponent<BlockManager>();
    mPlayerGroup = GameObject::Create("PlayerGroup")->AddComponent<PlayerManager>();
    mEnemyGroup = GameObject::Create("EnemyGroup")->AddComponent<EnemyManager>();
    mStage = &GameObject::Create("Stage")->GetTransform();
    mWinFxParent = &GameObject::Create("WinFx")->GetTransform();

    mLogic = GameObject::Create("GameLogic")->AddComponent<GameLogic>();
    mLogic->mGameCam = mCamera;
    mLogic->mBattlePos = kBattlePos;
    mLogic->mBattleRot = kBattleRot;
    mLogic->mBattleFOV = kBattleFov;
    mLogic->mCtnStage = mStage;
    mLogic->mTsfWinFx = mWinFxParent;
    mLogic->mPfbWinFx = std::make_shared<Prefab>(
        [](Transform* pParent) { return GameObject::Create("TestWinFx", pParent); });
    mLogic->mCamShake = mShake;
    mLogic->mPlayerBlockMgr = mPlayer;
    mLogic->mEnemyBlockMgr = mEnemy;
    mLogic->mPlayerGroupMgr = mPlayerGroup;
    mLogic->mEnemyGroupMgr = mEnemyGroup;
    for (int i = 0; i < 2; ++i)
      mArrows.push_back(GameObject::Create("GuideArrow" + std::to_string(i)));
    for (const Ref<GameObject>& a : mArrows) mLogic->mGuideArrows.push_back(a);
    if (pRunSetUp) Frames(1);
  }

  PlayerData* Player() const { return PlayerData::Instance(); }
  UIManager* Ui() const { return UIManager::Instance(); }
  bool IsOpen(BasePanel* pPanel) const { return pPanel && pPanel->IsOpened(); }
  PanelGame* Fight() const { return Ui()->GetUI<PanelGame>(); }
  PanelResult* Result() const { return Ui()->GetUI<PanelResult>(); }
  PanelMain* Main() const { return Ui()->GetUI<PanelMain>(); }
  BlockUnit* EnemyUnit(int pSlot) const { return mEnemy->Blocks().at(pSlot)->MyUnit(); }
  BlockUnit* PlayerUnit(int pSlot) const { return mPlayer->Blocks().at(pSlot)->MyUnit(); }
  // Frames of 1/60 s covering pSeconds of game time at speed 1.
  void Seconds(double pSeconds) { Frames(static_cast<int>(pSeconds * 60 + 0.5)); }
  std::vector<std::string> StageChildren() const {
    std::vector<std::string> names;
    for (Transform* child : mStage->Children()) names.push_back(child->GetGameObject().Name());
    return names;
  }

  Ref<Camera> mCamera;
  Ref<ScreenShake> mShake;
  Ref<BlockManager> mPlayer, mEnemy;
  Ref<GroupManager> mPlayerGroup, mEnemyGroup;
  Ref<Transform> mStage, mWinFxParent;
  Ref<GameLogic> mLogic;
  std::vector<Ref<GameObject>> mArrows;
};

}  // namespace mf::test
