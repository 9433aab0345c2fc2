#pragma once
// A game test with the screen's canvas and its panel manager, ways to run game time, and a tap
// through the real pointer routing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/input/Pointer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/GameFixture.h"
#include "ui/UIManager.h"

namespace mf::test {

class UiTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    GameObject* go = GameObject::CreateWith<RectTransform>("Canvas");
    auto& rect = static_cast<RectTransform&>(go->GetTransform());
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    go->AddComponent<Canvas>();
    mUi = go->AddComponent<UIManager>();
    mCanvas = &go->GetTransform();
  }

  // Runs whole frames of 1/60 s covering pSeconds of game time.
  void Seconds(double pSeconds) { Frames(static_cast<int>(std::lround(pSeconds * 60.0))); }

  // Presses and releases at the centre of pWidget's rectangle, a frame each, through the
  // pointer router (what a finger does).
  void Tap(const Component* pWidget) {
    ASSERT_NE(pWidget, nullptr);
    const Rect r = static_cast<const RectTransform&>(pWidget->GetTransform()).CanvasRect();
    TapAt({r.x + r.width / 2, r.y + r.height / 2});
  }
  void TapAt(Vec2 pPoint) {
    Pointer::Report(pPoint, true);
    Frames(1);
    Pointer::Report(pPoint, false);
    Frames(1);
  }

  static RectTransform* RectOf(const Component* pWidget) {
    return pWidget ? dynamic_cast<RectTransform*>(&pWidget->GetTransform()) : nullptr;
  }

  UIManager* mUi = nullptr;
  Transform* mCanvas = nullptr;
};

}  // namespace mf::test
