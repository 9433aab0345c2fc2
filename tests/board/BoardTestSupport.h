#pragma once
// A game-like scene for the board tests: the boards and the sell slot as the game builds them,
// a camera where the game's rests, and the real pointer routing between a test's finger and
// the slots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/BlockManager.h"
#include "board/BlockSlot.h"
#include "board/BlockUnit.h"
#include "board/SellSlot.h"
#include "content/board/BoardContent.h"
#include "content/ui/PanelBuilders.h"
#include "core/Const.h"
#include "core/GameConfig.h"
#include "core/GameManager.h"
#include "core/PlayerData.h"
#include "core/ResourceManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/input/Pointer.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/GameFixture.h"
#include "ui/PanelMain.h"
#include "ui/PanelTopBar.h"
#include "ui/UIManager.h"

namespace mf::test {

class BoardTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    BuildScene();
  }

  // The game camera's resting pose (content/Scenes.cpp) and both boards.
  void BuildScene() {
    mf::GameObject* cam = mf::GameObject::Create("GameCamera");
    cam->GetTransform().SetPosition({0, 19, -16});
    cam->GetTransform().SetEulerAngles({55, 0, 0});
    mCamera = cam->AddComponent<mf::Camera>();
    mCamera->SetFieldOfView(80);
    content::board::BuildBoards();
    mPlayer = FindBoard("PlayerBoard");
    mEnemy = FindBoard("EnemyBoard");
    ASSERT_TRUE(mPlayer && mEnemy);
    ASSERT_TRUE(mPlayer->IsPlayer());
    ASSERT_FALSE(mEnemy->IsPlayer());
  }

  static BlockManager* FindBoard(const std::string& pName) {
    mf::GameObject* go = mf::World::Current().Find(pName);
    return go ? go->GetComponent<BlockManager>() : nullptr;
  }

  BlockSlot* Slot(int pIndex) const { return mPlayer->Blocks().at(static_cast<size_t>(pIndex)); }
  BlockUnit* UnitOn(int pIndex) const { return Slot(pIndex)->MyUnit(); }
  SellSlot* Sell() const { return mPlayer->mMySellSlot.Get(); }

  // Canvas pixels of a world point, as the finger would touch it.
  Vec2 ScreenOf(Vec3 pWorld) const {
    Vec3 p = mCamera->WorldToScreenPoint(pWorld);
    return {p.x, p.y};
  }
  Vec2 ScreenOfSlot(int pIndex) const { return ScreenOf(Slot(pIndex)->GetTransform().Position()); }

  // One finger through the engine's pointer: every step is one frame of 1/60 s.
  void Press(Vec2 pAt) {
    Pointer::Report(pAt, true);
    Frames(1);
  }
  void Hover(Vec2 pAt, int pFrames = 3) {
    for (int i = 0; i < pFrames; ++i) {
      Pointer::Report(pAt, true);
      Frames(1);
    }
  }
  void Release(Vec2 pAt) {
    Pointer::Report(pAt, false);
    Frames(1);
  }
  // Press on pFrom, move across a few frames to pTo, release there.
  void Drag(Vec2 pFrom, Vec2 pTo) {
    Press(pFrom);
    for (int i = 1; i <= 4; ++i) Hover(pFrom + (pTo - pFrom) * (i / 4.0f), 1);
    Hover(pTo, 2);
    Release(pTo);
  }
  void DragSlots(int pFrom, int pTo) { Drag(ScreenOfSlot(pFrom), ScreenOfSlot(pTo)); }

  // The screen's canvas with the panels the board talks to, the main panel open (as the level
  // opens it). Without it the board must manage alone: no main panel, no top bar.
  void BuildCanvas() {
    mf::GameObject* go = mf::GameObject::CreateWith<mf::RectTransform>("Canvas");
    auto& rect = static_cast<mf::RectTransform&>(go->GetTransform());
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    go->AddComponent<mf::Canvas>();
    mUi = go->AddComponent<UIManager>();
    // In the game's draw order.
    content::ui::BuildPanelMain(&go->GetTransform());
    content::ui::BuildPanelTopBar(&go->GetTransform());
    content::ui::BuildPanelNewCard(&go->GetTransform());
    content::ui::BuildPanelDialog(&go->GetTransform());
    mUi->OpenUI<PanelTopBar>();
    mMain = mUi->OpenUI<PanelMain>();
  }

  // A finger's tap on a widget's middle, a frame down and a frame up.
  void Tap(const mf::Component* pWidget) {
    ASSERT_NE(pWidget, nullptr);
    const mf::Rect r = static_cast<const mf::RectTransform&>(pWidget->GetTransform()).CanvasRect();
    const mf::Vec2 at{r.x + r.width / 2, r.y + r.height / 2};
    Press(at);
    Release(at);
  }

  // Opens selling: automatic merging (and selling) start above level 20.
  static void OpenSelling() { PlayerData::Instance()->SetCurrentLevel(21); }

  mf::Camera* mCamera = nullptr;
  BlockManager* mPlayer = nullptr;
  BlockManager* mEnemy = nullptr;
  UIManager* mUi = nullptr;
  PanelMain* mMain = nullptr;
};

}  // namespace mf::test
