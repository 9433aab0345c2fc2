// The pointer router: UI first, then the collider under the pointer; the hooks of a press stay
// on the object where it began. The pickers stand in for the UI and physics ray casts, which
// have tests of their own; here only the routing is under test.
#include "platform/input/PointerRouter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"

namespace mf {
namespace {

std::vector<std::string> gLog;

// Logs every pointer hook as "name:hook".
class HookLog : public Component {
 public:
  bool HandlesPointer() const override { return mHandles; }
  bool mHandles = false;

 protected:
  void OnPointerDown(const PointerEvent&) override { Note("down"); }
  void OnPointerDrag(const PointerEvent&) override { Note("drag"); }
  void OnPointerUp(const PointerEvent&) override { Note("up"); }
  void OnPointerClick(const PointerEvent&) override { Note("click"); }

 private:
  void Note(const char* pHook) { gLog.push_back(GetGameObject().Name() + ":" + pHook); }
};

// A screen split in two: x below 540 is "left", the rest "right". Each picker answers with
// whatever object the test put on that side (or nothing).
class PointerRouterTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    gLog.clear();
    auto& router = engine().Get<PointerRouter>();
    router.SetUiPicker([this](Vec2 p) { return (p.x < 540 ? mUiLeft : mUiRight).Get(); });
    router.SetWorldPicker([this](Vec2 p) { return (p.x < 540 ? mWorldLeft : mWorldRight).Get(); });
  }
  GameObject* Widget(const std::string& pName, bool pHandles, Transform* pParent = nullptr) {
    auto* go = GameObject::CreateWith<RectTransform>(pName, pParent);
    go->AddComponent<HookLog>()->mHandles = pHandles;
    return go;
  }
  GameObject* Thing(const std::string& pName) {
    auto* go = GameObject::Create(pName);
    go->AddComponent<HookLog>();
    return go;
  }
  // One frame with the pointer reported at x (y fixed) and down or not.
  void At(float pX, bool pDown) {
    Pointer::Report({pX, 960}, pDown);
    Frames(1);
  }
  Ref<GameObject> mUiLeft, mUiRight, mWorldLeft, mWorldRight;
};

TEST_F(PointerRouterTest, UiTakesThePressBeforeTheColliderBehindIt) {
  mUiLeft = Widget("button", true);
  mWorldLeft = Thing("slot");
  At(100, true);
  At(100, true);
  At(100, false);
  EXPECT_EQ(gLog,
            (std::vector<std::string>{"button:down", "button:drag", "button:up", "button:click"}));
  EXPECT_EQ(engine().Get<PointerRouter>().CurrentPress(), PointerRouter::PressKind::None);
}

TEST_F(PointerRouterTest, ACoveredButtonGetsNoClickAndTheSceneGetsNothing) {
  // The picker reports the topmost target: a panel background that handles nothing.
  mUiLeft = Widget("cover", false);
  mWorldLeft = Thing("slot");
  At(100, true);
  EXPECT_EQ(engine().Get<PointerRouter>().CurrentPress(), PointerRouter::PressKind::Ui);
  At(100, false);
  EXPECT_TRUE(gLog.empty()) << gLog.front();
}

TEST_F(PointerRouterTest, APressOnALabelGoesToTheButtonAboveIt) {
  GameObject* button = Widget("button", true);
  mUiLeft = Widget("label", false, &button->GetTransform());
  At(100, true);
  At(100, false);
  EXPECT_EQ(gLog, (std::vector<std::string>{"button:down", "button:up", "button:click"}));
}

TEST_F(PointerRouterTest, ReleasingOverAnotherWidgetOrNothingGivesUpWithoutClick) {
  struct Case {
    const char* name;
    bool rightIsAnotherButton;
  };
  for (Case c : {Case{"over another button", true}, Case{"over nothing", false}}) {
    SCOPED_TRACE(c.name);
    gLog.clear();
    mUiLeft = Widget("a", true);
    mUiRight = c.rightIsAnotherButton ? Widget("b", true) : nullptr;
    At(100, true);
    At(900, true);
    At(900, false);
    EXPECT_EQ(gLog, (std::vector<std::string>{"a:down", "a:drag", "a:up"}));
  }
}

TEST_F(PointerRouterTest, ColliderHooksStayOnTheColliderWhereThePressBegan) {
  mWorldLeft = Thing("slot3");
  mWorldRight = Thing("slot4");
  At(100, true);   // down on slot3
  At(100, true);   // held without moving: still a drag
  At(900, true);   // over slot4: still slot3's drag
  At(900, false);  // released over slot4: slot3's up, nothing for slot4
  EXPECT_EQ(gLog, (std::vector<std::string>{"slot3:down", "slot3:drag", "slot3:drag", "slot3:up"}));
}

TEST_F(PointerRouterTest, DragEventsCarryTheMoveAndThePressPoint) {
  struct Probe : Component {
    std::vector<PointerEvent> drags;
    void OnPointerDrag(const PointerEvent& e) override { drags.push_back(e); }
  };
  auto* go = GameObject::Create("slot");
  auto* probe = go->AddComponent<Probe>();
  mWorldLeft = go;
  At(100, true);
  At(130, true);
  At(130, true);
  ASSERT_EQ(probe->drags.size(), 2u);
  EXPECT_EQ(probe->drags[0].position, (Vec2{130, 960}));
  EXPECT_EQ(probe->drags[0].delta, (Vec2{30, 0}));
  EXPECT_EQ(probe->drags[1].delta, (Vec2{0, 0}));
  EXPECT_EQ(probe->drags[1].pressPosition, (Vec2{100, 960}));
}

TEST_F(PointerRouterTest, APressedObjectDestroyedOrHiddenMidPressGetsNothingMore) {
  for (bool destroy : {true, false}) {
    SCOPED_TRACE(destroy ? "destroyed" : "deactivated");
    gLog.clear();
    GameObject* slot = Thing("slot");
    mWorldLeft = slot;
    At(100, true);
    if (destroy)
      GameObject::Destroy(slot);
    else
      slot->SetActive(false);
    At(100, true);
    At(100, true);
    At(100, false);
    EXPECT_EQ(gLog, (std::vector<std::string>{"slot:down"}));
    if (!destroy) GameObject::Destroy(slot);
    Frames(1);
  }
}

TEST_F(PointerRouterTest, APressOnNothingRoutesNothingUntilTheNextPress) {
  At(100, true);  // nothing on either side yet
  mWorldLeft = Thing("slot");
  At(100, true);  // appearing under a held pointer does not make it pressed
  At(100, false);
  EXPECT_TRUE(gLog.empty());
  At(100, true);
  At(100, false);
  EXPECT_EQ(gLog, (std::vector<std::string>{"slot:down", "slot:up"}));
}

TEST_F(PointerRouterTest, AButtonClicksThroughTheRouterOnlyWhenInteractable) {
  auto* go = GameObject::CreateWith<RectTransform>("mBtnStart");
  auto* button = go->AddComponent<Button>();
  int clicks = 0;
  button->AddListener([&] { ++clicks; });
  mUiLeft = go;
  At(100, true);
  EXPECT_TRUE(button->IsPressed());
  At(100, false);
  EXPECT_FALSE(button->IsPressed());
  EXPECT_EQ(clicks, 1);
  button->SetInteractable(false);
  At(100, true);
  At(100, false);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace mf
