// The router with the engine's own pickers: the event system's ray cast for the UI and the main
// camera's physics ray cast for the scene, as the game and both backends use them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/input/PointerRouter.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"

namespace mf {
namespace {

// The layer of the board's slots; the router casts on every layer.
constexpr int kSlotLayer = 8;

// Checks who gets a press: a scene slot, a panel or a button. The fixture puts a camera over two
// slots and adds an empty canvas; each test turns a slot's world position into a screen point,
// feeds pointer states there one frame at a time, and compares the hook names the slots recorded
// in call order.
class SlotProbe : public Component {
 public:
  std::vector<std::string> hooks;

 protected:
  void OnPointerDown(const PointerEvent&) override { hooks.push_back("down"); }
  void OnPointerDrag(const PointerEvent&) override { hooks.push_back("drag"); }
  void OnPointerUp(const PointerEvent&) override { hooks.push_back("up"); }
};

class PointerRoutingTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The board's camera: above and behind the table, looking down at it.
    auto* cam = GameObject::Create("Main Camera");
    cam->GetTransform().SetPosition({0, 19, -16});
    cam->GetTransform().SetEulerAngles({55, 0, 0});
    cam->AddComponent<Camera>()->SetFieldOfView(80);
    mCamera = cam->GetComponent<Camera>();
    mSlot = MakeSlot("Slot0", {0, 0, 0});
    mOther = MakeSlot("Slot1", {4, 0, 0});
    mCanvas = GameObject::CreateWith<RectTransform>("Canvas");
    mCanvas->AddComponent<Canvas>();
  }
  SlotProbe* MakeSlot(const std::string& pName, Vec3 pAt) {
    auto* go = GameObject::Create(pName);
    go->SetLayer(kSlotLayer);
    go->GetTransform().SetPosition(pAt);
    go->AddComponent<BoxCollider>()->SetSize({3, 0.2f, 3});
    return go->AddComponent<SlotProbe>();
  }
  // A widget of the canvas centred on a screen point.
  GameObject* Widget(const std::string& pName, Vec2 pCentre, Vec2 pSize) {
    auto* go = GameObject::CreateWith<RectTransform>(pName, &mCanvas->GetTransform());
    auto& rect = static_cast<RectTransform&>(go->GetTransform());
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetAnchoredPosition(pCentre);
    rect.SetSizeDelta(pSize);
    go->AddComponent<Image>();
    return go;
  }
  Vec2 ScreenOf(SlotProbe* pSlot) {
    Vec3 p = mCamera->WorldToScreenPoint(pSlot->GetTransform().Position());
    return {p.x, p.y};
  }
  void PointerAt(Vec2 pAt, bool pDown) {
    Pointer::Report(pAt, pDown);
    Frames(1);
  }

  Camera* mCamera = nullptr;
  SlotProbe* mSlot = nullptr;
  SlotProbe* mOther = nullptr;
  GameObject* mCanvas = nullptr;
};

TEST_F(PointerRoutingTest, APressOnASlotDragsOverAnotherAndReleasesOnTheFirst) {
  Vec2 at = ScreenOf(mSlot);
  PointerAt(at, true);
  EXPECT_EQ(engine().Get<PointerRouter>().CurrentPress(), PointerRouter::PressKind::World);
  PointerAt(ScreenOf(mOther), true);
  PointerAt(ScreenOf(mOther), false);
  // Three frames give three hooks: the release comes at the point already dragged to, so it adds
  // no second drag.
  EXPECT_EQ(mSlot->hooks, (std::vector<std::string>{"down", "drag", "up"}));
  EXPECT_TRUE(mOther->hooks.empty());
}

TEST_F(PointerRoutingTest, APanelOverTheBoardTakesThePressAndItsButtonClicks) {
  Vec2 at = ScreenOf(mSlot);
  GameObject* panel = Widget("PanelSettings", at, {600, 600});
  PointerAt(at, true);
  PointerAt(at, false);
  EXPECT_TRUE(mSlot->hooks.empty()) << "the panel's background swallows the press";
  EXPECT_TRUE(EventSystem::Current()->RaycastTop(at).object == panel);

  // Created after the panel under the same canvas, the button lies on top of it and gets the press
  // first.
  auto* buttonObject = Widget("mBtnClose", at, {100, 100});
  auto* button = buttonObject->AddComponent<Button>();
  int clicks = 0;
  button->AddListener([&] { ++clicks; });
  PointerAt(at, true);
  PointerAt(at, false);
  EXPECT_EQ(clicks, 1);

  // Closed (inactive), the panel lets the press through to the slot again.
  panel->SetActive(false);
  // The button is the panel's sibling, not its child, so hiding the panel alone would leave it
  // taking the press.
  buttonObject->SetActive(false);
  PointerAt(at, true);
  PointerAt(at, false);
  EXPECT_EQ(mSlot->hooks, (std::vector<std::string>{"down", "up"}));
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRoutingTest, WithoutACameraOrAColliderThereTheSceneGetsNothing) {
  Vec2 at = ScreenOf(mSlot);
  mSlot->GetGameObject().GetComponent<BoxCollider>()->SetEnabled(false);
  PointerAt(at, true);
  PointerAt(at, false);
  // The collider comes back before the camera goes, so the second press tests the missing camera
  // alone.
  mSlot->GetGameObject().GetComponent<BoxCollider>()->SetEnabled(true);
  mCamera->SetEnabled(false);
  PointerAt(at, true);
  PointerAt(at, false);
  EXPECT_TRUE(mSlot->hooks.empty());
}

}  // namespace
}  // namespace mf
