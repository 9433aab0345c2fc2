// Buttons: who runs at a click and in which order, when a button clicks at all, and the looks
// it puts on its target graphic.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/input/Pointer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/UiBuilder.h"

namespace mf {
namespace {

class ButtonTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Canvas* canvas = test::MakeCanvas("Canvas", 0);
    mPanel = &test::StretchRect("Panel", &canvas->GetTransform())->GetGameObject();
    GameObject* go =
        &test::PlaceRect("mBtnOk", &mPanel->GetTransform(), {0, 0, 200, 100})->GetGameObject();
    mImage = go->AddComponent<Image>();
    mButton = go->AddComponent<Button>();
    mButton->SetColors(kNormal, kPressed, kDisabled);
  }
  Button::Listener Log(std::string pName) {
    return [this, pName] { mLog.push_back(pName); };
  }
  void Send(void (*pHook)(Component&, const PointerEvent&)) {
    PointerEvent event;
    World::Current().Send(mButton->GetGameObject(), [&](Component& c) { pHook(c, event); });
  }

  static constexpr Color kNormal{1, 1, 1, 1};
  static constexpr Color kPressed{0.5f, 0.5f, 0.5f, 1};
  static constexpr Color kDisabled{0.3f, 0.3f, 0.3f, 0.5f};
  GameObject* mPanel = nullptr;
  Image* mImage = nullptr;
  Button* mButton = nullptr;
  std::vector<std::string> mLog;
};

TEST_F(ButtonTest, ListenersRunInOrderAndOwnedOnesGoWithTheirOwner) {
  GameObject* owner = GameObject::Create("Owner");
  mButton->AddListener(Log("first"));
  mButton->AddListener(Ref<Object>(owner), Log("owned"));
  mButton->AddListener(Log("last"));
  mButton->AddListener(Ref<Object>(nullptr), Log("no owner"));
  mButton->AddListener(nullptr);
  EXPECT_EQ(mButton->ListenerCount(), 3u);
  EXPECT_TRUE(mButton->Click());
  EXPECT_EQ(mLog, (std::vector<std::string>{"first", "owned", "last"}));

  // In the frame of its destruction the owner is still whole, so its listener still runs.
  GameObject::Destroy(owner);
  mLog.clear();
  mButton->Click();
  EXPECT_EQ(mLog, (std::vector<std::string>{"first", "owned", "last"}));
  Frames(1);
  EXPECT_EQ(mButton->ListenerCount(), 2u);
  mLog.clear();
  mButton->Click();
  EXPECT_EQ(mLog, (std::vector<std::string>{"first", "last"}));

  Ref<Object> late(GameObject::Create("Late"));
  GameObject::Destroy(static_cast<GameObject*>(late.Get()));
  Frames(1);
  mButton->AddListener(late, Log("gone owner"));
  EXPECT_EQ(mButton->ListenerCount(), 2u);
}

TEST_F(ButtonTest, AListenerAddedDuringAClickWaitsForTheNextOne) {
  mButton->AddListener([this] {
    mLog.push_back("adder");
    mButton->AddListener(Log("added"));
  });
  mButton->Click();
  EXPECT_EQ(mLog, (std::vector<std::string>{"adder"}));
  mLog.clear();
  mButton->Click();
  EXPECT_EQ(mLog, (std::vector<std::string>{"adder", "added"}));
}

// A panel that rebinds its button from inside a click: the old listeners are unbound at once,
// the new one waits for the next click. The listener that clears the list is itself destroyed
// by it, so this also shows that it is kept alive while it runs (the sanitizer build checks).
TEST_F(ButtonTest, ListenersRemovedDuringAClickDoNotRunInIt) {
  std::string captured = "rebinder";
  mButton->AddListener([this, captured] {
    mButton->RemoveAllListeners();
    mLog.push_back(captured);  // reads the capture after its own entry was cleared
    mButton->AddListener(Log("new"));
  });
  mButton->AddListener(Log("old"));
  mButton->Click();
  EXPECT_EQ(mLog, (std::vector<std::string>{"rebinder"}));
  EXPECT_EQ(mButton->ListenerCount(), 1u);
  mLog.clear();
  mButton->Click();
  EXPECT_EQ(mLog, (std::vector<std::string>{"new"}));
}

TEST_F(ButtonTest, TheRestOfAClickRunsWhenAListenerHidesOrDestroysTheButton) {
  // A close button: its action closes the panel, and the click sound, bound after it, plays.
  mButton->AddListener([this] {
    mLog.push_back("close");
    mPanel->SetActive(false);
  });
  mButton->AddListener(Log("sound"));
  EXPECT_TRUE(mButton->Click());
  EXPECT_EQ(mLog, (std::vector<std::string>{"close", "sound"}));
  EXPECT_FALSE(mButton->Click()) << "a hidden button does not click";

  mPanel->SetActive(true);
  mLog.clear();
  mButton->RemoveAllListeners();
  Ref<Button> keep(mButton);
  mButton->AddListener([this] {
    mLog.push_back("destroy");
    GameObject::Destroy(&mButton->GetGameObject());
  });
  mButton->AddListener(Log("sound"));
  EXPECT_TRUE(mButton->Click());
  EXPECT_EQ(mLog, (std::vector<std::string>{"destroy", "sound"}));
  EXPECT_FALSE(mButton->Click()) << "a button waiting for destruction does not click";
  Frames(1);
  EXPECT_FALSE(keep);
}

TEST_F(ButtonTest, ClicksOnlyWhileInteractableInItsHierarchy) {
  mButton->AddListener(Log("click"));
  auto* group = mPanel->AddComponent<CanvasGroup>();
  struct Case {
    const char* name;
    void (*set)(Button&, CanvasGroup&, bool);
  };
  const Case cases[] = {
      {"button interactable", [](Button& b, CanvasGroup&, bool on) { b.SetInteractable(on); }},
      {"group interactable", [](Button&, CanvasGroup& g, bool on) { g.SetInteractable(on); }},
      {"button enabled", [](Button& b, CanvasGroup&, bool on) { b.SetEnabled(on); }},
      {"object active", [](Button& b, CanvasGroup&, bool on) { b.GetGameObject().SetActive(on); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mLog.clear();
    c.set(*mButton, *group, false);
    EXPECT_FALSE(mButton->IsInteractableInHierarchy());
    EXPECT_FALSE(mButton->Click());
    EXPECT_TRUE(mLog.empty());
    c.set(*mButton, *group, true);
    EXPECT_TRUE(mButton->Click());
    EXPECT_EQ(mLog.size(), 1u);
  }
  // A group that is switched off says nothing.
  group->SetInteractable(false);
  group->SetEnabled(false);
  EXPECT_TRUE(mButton->Click());
}

TEST_F(ButtonTest, LooksFollowThePressAndTheInteractableFlags) {
  EXPECT_EQ(mImage->Tint(), kNormal);
  Send(&ComponentHooks::PointerDown);
  EXPECT_TRUE(mButton->IsPressed());
  EXPECT_EQ(mImage->Tint(), kPressed);
  Send(&ComponentHooks::PointerUp);
  EXPECT_EQ(mImage->Tint(), kNormal);
  EXPECT_EQ(mImage->GetColor(), Color::White()) << "the look never touches the colour";

  mButton->SetInteractable(false);
  EXPECT_EQ(mImage->Tint(), kDisabled);
  Send(&ComponentHooks::PointerDown);
  EXPECT_FALSE(mButton->IsPressed()) << "a disabled button takes no press";
  EXPECT_EQ(mImage->Tint(), kDisabled);
  mButton->SetInteractable(true);
  EXPECT_EQ(mImage->Tint(), kNormal);

  // A fade group that stops interaction shows the disabled look below it and ends a press.
  Send(&ComponentHooks::PointerDown);
  auto* group = mPanel->AddComponent<CanvasGroup>();
  group->SetInteractable(false);
  EXPECT_EQ(mImage->Tint(), kDisabled);
  EXPECT_FALSE(mButton->IsPressed());
  group->SetInteractable(true);
  EXPECT_EQ(mImage->Tint(), kNormal);
  group->SetInteractable(false);
  group->SetEnabled(false);
  EXPECT_EQ(mImage->Tint(), kNormal) << "a switched-off group stops nothing";
  group->SetEnabled(true);
  EXPECT_EQ(mImage->Tint(), kDisabled);
  GameObject::Destroy(group);
  Frames(1);
  EXPECT_EQ(mImage->Tint(), kNormal) << "nor does a destroyed one";
}

TEST_F(ButtonTest, TheTargetGraphicCarriesTheLook) {
  GameObject* frame =
      &test::PlaceRect("Frame", &mButton->GetTransform(), {0, 0, 200, 100})->GetGameObject();
  auto* other = frame->AddComponent<Image>();
  mButton->SetInteractable(false);
  mButton->SetTargetGraphic(other);
  EXPECT_EQ(mButton->TargetGraphic(), other);
  EXPECT_EQ(other->Tint(), kDisabled);
  EXPECT_EQ(mImage->Tint(), Color::White()) << "the old target loses the look";

  // Once the chosen target is gone there is none: the own image does not take over.
  GameObject::Destroy(frame);
  Frames(1);
  EXPECT_EQ(mButton->TargetGraphic(), nullptr);
  mButton->SetInteractable(true);
  mButton->SetInteractable(false);
  EXPECT_EQ(mImage->Tint(), Color::White());
  mButton->SetTargetGraphic(nullptr);
  EXPECT_EQ(mButton->TargetGraphic(), mImage);
  EXPECT_EQ(mImage->Tint(), kDisabled);
}

TEST_F(ButtonTest, AButtonAddedBeforeItsImageShowsItsLookFromTheStart) {
  GameObject* go =
      &test::PlaceRect("mBtnLate", &mPanel->GetTransform(), {0, 0, 10, 10})->GetGameObject();
  auto* button = go->AddComponent<Button>();
  button->SetInteractable(false);
  auto* image = go->AddComponent<Image>();
  Frames(1);
  EXPECT_EQ(image->Tint(), button->DisabledColor());
}

}  // namespace
}  // namespace mf
