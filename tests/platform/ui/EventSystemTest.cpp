// The UI ray cast: which widgets a point of the canvas reaches, in which order, and the
// pointer's "over the UI" test.
#include "platform/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/input/Pointer.h"
#include "platform/modules/StandardModules.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/UiBuilder.h"

namespace mf {
namespace {

using test::MakeCanvas;
using test::PlaceRect;
using test::StretchRect;

// Flattens a ray cast result to object names, front hit first, so a test can compare the whole
// order with one list. On the way it checks that each hit's object is the owner of its graphic. It
// uses EXPECT because ASSERT only compiles in functions that return void.
std::vector<std::string> Names(const std::vector<UiHit>& pHits) {
  std::vector<std::string> out;
  for (const UiHit& h : pHits) {
    EXPECT_EQ(h.object, &h.graphic->GetGameObject());
    out.push_back(h.object->Name());
  }
  return out;
}

// Returns the new image so that a caller can go on to set its alpha, enabled flag or raycast
// target in the same statement.
Image* AddImage(Transform* pRect) { return pRect->GetGameObject().AddComponent<Image>(); }

class EventSystemTest : public test::EngineTest {
 protected:
  // Current() is null when no engine exists, so this dereference relies on the fixture's engine
  // being alive for the whole test.
  EventSystem& Events() { return *EventSystem::Current(); }
  std::vector<std::string> HitsAt(Vec2 p) { return Names(Events().RaycastAll(p)); }
};

// One screen with a widget for every rule: a backdrop canvas under the main one, the main
// canvas's panel, and two popups of the same sort order above.
class RaycastRulesTest : public EventSystemTest {
 protected:
  // Rectangles are x, y, width, height in canvas pixels with y upwards on a 1080 x 1920 canvas,
  // and a child's numbers are canvas pixels too, not offsets in its parent. Each rule has its own
  // area of the screen. A new widget must stay clear of the others, or it turns up in the hit
  // lists of their cases.
  void SetUp() override {
    EventSystemTest::SetUp();
    Canvas* back = MakeCanvas("Back", -1);
    // This image and Bg below both fill the screen, so a point that reaches no other widget still
    // gives Bg, then BackImg. An empty list can therefore only come from a point off the screen.
    AddImage(StretchRect("BackImg", &back->GetTransform()));

    Canvas* main = MakeCanvas("Main", 0);
    Transform* panel = StretchRect("PanelA", &main->GetTransform());
    mPanel = &panel->GetGameObject();
    AddImage(StretchRect("Bg", panel));

    Transform* btn = PlaceRect("Btn", panel, {100, 100, 200, 100});
    AddImage(btn);
    btn->GetGameObject().AddComponent<Button>();
    // The label covers exactly the button's rectangle and keeps its default flags. If text were a
    // target by default, it would come before Btn at (250, 150).
    PlaceRect("BtnLabel", btn, {100, 100, 200, 100})->GetGameObject().AddComponent<Text>();
    AddImage(PlaceRect("BtnIcon", btn, {120, 120, 40, 40}));

    AddImage(PlaceRect("Covered", panel, {400, 100, 200, 100}));
    // Cover spans 350..650 x 50..250 and so contains all of Covered, which was added first. At
    // (450, 150) both are hit, the later sibling in front.
    AddImage(PlaceRect("Cover", panel, {350, 50, 300, 200}));

    Transform* faded = PlaceRect("Faded", panel, {700, 100, 200, 100});
    faded->GetGameObject().AddComponent<CanvasGroup>()->SetAlpha(0);
    // Both the group and the image get alpha 0, so neither way of being invisible may take the
    // widget out of the ray cast.
    AddImage(faded)->SetAlpha(0);

    Transform* noBlock = PlaceRect("NoBlock", panel, {100, 400, 200, 200});
    mNoBlock = noBlock->GetGameObject().AddComponent<CanvasGroup>();
    // The flag sits on the parent while the image is on a child, which shows that the block
    // reaches down the subtree.
    mNoBlock->SetBlocksRaycasts(false);
    AddImage(PlaceRect("NoBlockImg", noBlock, {100, 400, 200, 200}));

    Transform* offGroup = PlaceRect("OffGroup", panel, {400, 400, 200, 200});
    auto* group = offGroup->GetGameObject().AddComponent<CanvasGroup>();
    group->SetBlocksRaycasts(false);
    // The group would block just like the one above, but a disabled group has no say, so OffGroup
    // is still hit.
    group->SetEnabled(false);
    AddImage(offGroup);

    Transform* closed = PlaceRect("Closed", panel, {700, 400, 200, 200});
    AddImage(closed);
    closed->GetGameObject().SetActive(false);
    mClosed = &closed->GetGameObject();

    Transform* mask = PlaceRect("Mask", panel, {100, 700, 400, 200});
    mask->GetGameObject().AddComponent<Mask>();
    AddImage(mask);
    // Mask covers 100..500 x 700..900 and Mask2 covers 300..700 x 600..800, so Clipped, though as
    // large as the screen, can only be hit in their overlap, 300..500 x 700..800. The point (400,
    // 750) lies in it, while (600, 650) is only in the inner mask. Mask2 has no graphic and so is
    // in no hit list.
    Transform* mask2 = PlaceRect("Mask2", mask, {300, 600, 400, 200});
    mask2->GetGameObject().AddComponent<Mask>();
    AddImage(PlaceRect("Clipped", mask2, {0, 0, 1080, 1920}));

    Transform* dead = PlaceRect("Dead", panel, {700, 700, 200, 200});
    AddImage(dead);
    // Destruction takes effect at a later frame, and the table is run before any frame passes. The
    // object is thus still there, and the ray cast has to skip it by its pending state.
    GameObject::Destroy(&dead->GetGameObject());
    Transform* deadImage = PlaceRect("DeadImage", panel, {700, 1300, 200, 200});
    // Here only the image component is destroyed and its object lives on, so checking the object
    // alone would not be enough.
    GameObject::Destroy(AddImage(deadImage));

    AddImage(PlaceRect("Hidden", panel, {700, 1000, 200, 200}))->SetEnabled(false);
    AddImage(PlaceRect("NoTarget", panel, {100, 1000, 200, 200}))->SetRaycastTarget(false);

    Transform* zoom = PlaceRect("Zoom", panel, {100, 1300, 100, 100});
    zoom->SetLocalScale({2, 2, 1});  // now 100..300 x 1300..1500
    AddImage(zoom);
    // Built by hand instead of with PlaceRect, because this case needs an offset and a size given
    // in the scaled parent's own units.
    auto* zoomChild = static_cast<RectTransform*>(
        &GameObject::CreateWith<RectTransform>("ZoomChild", zoom)->GetTransform());
    zoomChild->SetAnchors({0, 0}, {0, 0});
    zoomChild->SetPivot({0, 0});
    // Without the parent's scale the child would lie at 150..200 x 1350..1400. The table probes
    // (175, 1375) for this reason and expects Zoom alone.
    zoomChild->SetAnchoredPosition({50, 50});  // in Zoom's units: 200..300 x 1400..1500
    zoomChild->SetSizeDelta({50, 50});
    AddImage(zoomChild);

    mPopup = MakeCanvas("Popup", 5);
    AddImage(PlaceRect("Dialog", &mPopup->GetTransform(), {0, 1600, 1080, 320}));
    // Same sort order as Popup but made later, so it wins the tie. ToastImg overlaps only the
    // upper part of Dialog: y 1700 reaches Dialog alone, y 1850 reaches both.
    Canvas* toast = MakeCanvas("Toast", 5);
    AddImage(PlaceRect("ToastImg", &toast->GetTransform(), {0, 1800, 1080, 120}));
  }
  // Raw pointers are fine inside one test: nothing here is destroyed.
  GameObject* mPanel = nullptr;
  GameObject* mClosed = nullptr;
  CanvasGroup* mNoBlock = nullptr;
  Canvas* mPopup = nullptr;
};

// One row of the table: the point to cast at and the names expected there, front first.
struct RayCase {
  const char* name;
  Vec2 point;
  std::vector<std::string> hits;
};

TEST_F(RaycastRulesTest, EveryRuleOnOneScreen) {
  const std::vector<std::string> base = {"Bg", "BackImg"};
  // Puts the two full-screen images behind the expected widgets. The list is taken by value, so
  // the insertion changes only this call's copy.
  auto over = [&](std::vector<std::string> pTop) {
    pTop.insert(pTop.end(), base.begin(), base.end());
    return pTop;
  };
  const RayCase cases[] = {
      {"a button over the background, its label no target", {250, 150}, over({"Btn"})},
      {"an icon inside the button comes first", {130, 130}, over({"BtnIcon", "Btn"})},
      {"left and bottom edges are in", {100, 100}, over({"Btn"})},
      {"the right edge is out", {300, 150}, base},
      {"the top edge is out", {250, 200}, base},
      {"a later sibling covers an earlier one", {450, 150}, over({"Cover", "Covered"})},
      {"a fully faded widget still catches presses", {750, 150}, over({"Faded"})},
      {"a group with blocks-raycasts off hides its subtree", {150, 450}, base},
      {"a disabled group blocks nothing", {450, 450}, over({"OffGroup"})},
      {"an inactive panel is not hit", {750, 450}, base},
      {"inside the outer mask only", {150, 750}, over({"Mask"})},
      {"inside both masks", {400, 750}, over({"Clipped", "Mask"})},
      {"inside the inner mask only", {600, 650}, base},
      {"an object waiting for destruction", {750, 750}, base},
      {"an image waiting for destruction", {750, 1350}, base},
      {"a disabled image", {750, 1050}, base},
      {"an image that is no target", {150, 1050}, base},
      {"a scaled panel scales its child's offset and size",
       {250, 1450},
       over({"ZoomChild", "Zoom"})},
      {"the child's unscaled place is only the panel", {175, 1375}, over({"Zoom"})},
      {"a canvas of a higher sort order first", {500, 1700}, over({"Dialog"})},
      {"equal sort orders: the one enabled later first", {500, 1850}, over({"ToastImg", "Dialog"})},
      {"left of the screen", {-1, 500}, {}},
      {"right of the screen", {1080, 500}, {}},
  };
  for (const RayCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(HitsAt(c.point), c.hits);
    // The single-hit call must agree with the front of the full list, and must return a null
    // object where that list is empty.
    UiHit top = Events().RaycastTop(c.point);
    EXPECT_EQ(top.object ? top.object->Name() : "", c.hits.empty() ? "" : c.hits.front());
  }

  // Once the destroyed ones are gone, and after another frame, nothing changes.
  Frames(2);
  // Both points gave the same result while the destruction was pending, so the real removal must
  // not be visible to a caller.
  EXPECT_EQ(HitsAt({750, 750}), base);
  EXPECT_EQ(HitsAt({750, 1350}), base);
}

TEST_F(RaycastRulesTest, ChangesShowAtOnce) {
  // Reopening a closed panel, lifting a group's block, and re-enabling a canvas (which then
  // counts as the later one of its sort order).
  mClosed->SetActive(true);
  // No frame runs anywhere in this test, so each change has to reach the ray cast at the very next
  // call, with no stale order or cached state in between.
  EXPECT_EQ(HitsAt({750, 450}), (std::vector<std::string>{"Closed", "Bg", "BackImg"}));
  mNoBlock->SetBlocksRaycasts(true);
  EXPECT_EQ(HitsAt({150, 450}), (std::vector<std::string>{"NoBlockImg", "Bg", "BackImg"}));
  mPopup->SetEnabled(false);
  EXPECT_EQ(HitsAt({500, 1850}), (std::vector<std::string>{"ToastImg", "Bg", "BackImg"}));
  mPopup->SetEnabled(true);
  EXPECT_EQ(HitsAt({500, 1850}), (std::vector<std::string>{"Dialog", "ToastImg", "Bg", "BackImg"}));
  // Closing the main panel leaves only the backdrop and the popups.
  mPanel->SetActive(false);
  // The same point gave Btn, Bg and BackImg while the panel was active.
  EXPECT_EQ(HitsAt({250, 150}), (std::vector<std::string>{"BackImg"}));
}

TEST_F(EventSystemTest, ANestedCanvasIsACanvasOfItsOwnInsideTheGroupsAboveIt) {
  Canvas* main = MakeCanvas("Main", 0);
  Transform* holder = StretchRect("Holder", &main->GetTransform());
  AddImage(holder);
  Canvas* inner = MakeCanvas("Inner", 10, holder);
  AddImage(StretchRect("InnerImg", &inner->GetTransform()));
  Canvas* popup = MakeCanvas("Popup", 5);
  AddImage(StretchRect("PopImg", &popup->GetTransform()));

  // Inner is a child of Holder in the canvas of order 0, yet its own order of 10 puts it above the
  // popup's 5. Sorting by the hierarchy would leave it below PopImg.
  EXPECT_EQ(HitsAt({10, 10}), (std::vector<std::string>{"InnerImg", "PopImg", "Holder"}));
  // A group above the nested canvas still blocks it.
  auto* group = holder->GetGameObject().AddComponent<CanvasGroup>();
  group->SetBlocksRaycasts(false);
  // Holder's own image goes as well, since a group also covers the object it sits on.
  EXPECT_EQ(HitsAt({10, 10}), (std::vector<std::string>{"PopImg"}));
  group->SetBlocksRaycasts(true);
  // So does a mask that leaves the point out.
  Transform* frame = PlaceRect("Frame", &main->GetTransform(), {0, 0, 100, 100});
  frame->GetGameObject().AddComponent<Mask>();
  // Moves Inner from under Holder to under the masked Frame. ASSERT ends the test if the move is
  // refused, because the checks below depend on the new parent.
  ASSERT_TRUE(inner->GetTransform().SetParent(frame, false));
  EXPECT_EQ(HitsAt({200, 200}), (std::vector<std::string>{"PopImg", "Holder"}));
  EXPECT_EQ(HitsAt({10, 10}), (std::vector<std::string>{"InnerImg", "PopImg", "Holder"}));
  // A disabled nested canvas is part of the outer one again, drawn (and hit) in its place.
  inner->SetEnabled(false);
  // InnerImg falls from above the popup to the outer canvas's order of 0. It stays in front of
  // Holder because Frame, its new parent, is the later sibling.
  EXPECT_EQ(HitsAt({10, 10}), (std::vector<std::string>{"PopImg", "InnerImg", "Holder"}));
}

TEST_F(EventSystemTest, TwoCanvasesOnOneObjectAreWalkedOnce) {
  Canvas* canvas = MakeCanvas("Main", 0);
  // The second canvas has a different sort order, so a walk for each canvas would list Img twice,
  // once at order 0 and once at order 3.
  canvas->GetGameObject().AddComponent<Canvas>()->SetSortOrder(3);
  AddImage(StretchRect("Img", &canvas->GetTransform()));
  EXPECT_EQ(HitsAt({10, 10}), (std::vector<std::string>{"Img"}));
}

TEST_F(EventSystemTest, AnObjectsGraphicsAreHitInReverseComponentOrder) {
  Canvas* canvas = MakeCanvas("Main", 0);
  GameObject* go = &StretchRect("Both", &canvas->GetTransform())->GetGameObject();
  auto* image = go->AddComponent<Image>();
  auto* text = go->AddComponent<Text>();
  // Text is not a raycast target by default, so without this the image would be the only hit.
  text->SetRaycastTarget(true);
  auto top = [&] { return Events().RaycastTop({10, 10}).graphic; };
  EXPECT_EQ(top(), text);
  // Enabling them again in the other order changes nothing: the text is still drawn last.
  image->SetEnabled(false);
  text->SetEnabled(false);
  text->SetEnabled(true);
  image->SetEnabled(true);
  EXPECT_EQ(top(), text);
  EXPECT_EQ(Events().RaycastAll({10, 10}).size(), 2u);
  text->SetEnabled(false);
  EXPECT_EQ(top(), image);
}

// Health bars follow their soldiers by their local position in a stretched holder, and a tip
// rises by its world y: either way the ray cast finds the widget where it is drawn.
TEST_F(EventSystemTest, WidgetsPlacedByLocalOrWorldPositionAreHitWhereTheyAreDrawn) {
  Canvas* canvas = MakeCanvas("Main", 0);
  Transform* holder = StretchRect("mCtnHp", &canvas->GetTransform());
  auto* bar = static_cast<RectTransform*>(
      &GameObject::CreateWith<RectTransform>("HudHp", holder)->GetTransform());
  bar->SetSizeDelta({80, 12});
  bar->SetLocalScale({1.5f, 1.5f, 1});  // 120 x 18 pixels around its centre
  AddImage(bar);
  struct Case {
    Vec3 local;
    Vec2 centre;
  };
  const Case cases[] = {
      {{0, 0, 0}, {540, 960}}, {{-240, 300, 0}, {300, 1260}}, {{490, -890, 0}, {1030, 70}}};
  const Vec2* previous = nullptr;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.local.x << "," << c.local.y);
    bar->SetLocalPosition(c.local);
    EXPECT_EQ(HitsAt(c.centre), (std::vector<std::string>{"HudHp"}));
    // Half the scaled size is 60 x 9, so 59 left and 8 up is just inside, while 10 up and 61 right
    // are just outside. With the unscaled half size of 40 x 6 this point would miss.
    EXPECT_EQ(HitsAt({c.centre.x - 59, c.centre.y + 8}), (std::vector<std::string>{"HudHp"}));
    EXPECT_TRUE(HitsAt({c.centre.x, c.centre.y + 10}).empty());
    EXPECT_TRUE(HitsAt({c.centre.x + 61, c.centre.y}).empty());
    if (previous) {
      EXPECT_TRUE(HitsAt(*previous).empty()) << "gone from where it was";
    }
    // The loop variable refers into the cases array, so this address stays valid in the next
    // round.
    previous = &c.centre;
  }

  Transform* panel = StretchRect("PanelTips", &canvas->GetTransform());
  auto* tip = static_cast<RectTransform*>(
      &GameObject::CreateWith<RectTransform>("mTxtTips", panel)->GetTransform());
  tip->SetSizeDelta({800, 100});
  tip->GetGameObject().AddComponent<Text>()->SetRaycastTarget(true);
  tip->SetLocalPosition({0, 0, 0});
  const Vec3 start = tip->Position();
  EXPECT_EQ(HitsAt({540, 960}), (std::vector<std::string>{"mTxtTips"}));
  // Raising the tip by 150 takes its span from 910..1010 to 1060..1160. So y 1150 is now inside,
  // and y 1000, which was inside before, is out.
  tip->SetPosition({start.x, start.y + 150, start.z});
  EXPECT_EQ(HitsAt({540, 1150}), (std::vector<std::string>{"mTxtTips"}));
  EXPECT_TRUE(HitsAt({540, 1000}).empty());
}

TEST_F(EventSystemTest, UiObjectsStartOnTheUiLayer) {
  EXPECT_EQ(Layers::NameToLayer("UI"), kUiLayer);
  // Widget has no parent, so the layer comes from being created with a RectTransform and not from
  // a canvas above it. The two objects without one start on layer 0.
  GameObject* ui = GameObject::CreateWith<RectTransform>("Widget");
  EXPECT_EQ(ui->Layer(), kUiLayer);
  EXPECT_EQ(GameObject::CreateWith<RectTransform>("Child", &ui->GetTransform())->Layer(), kUiLayer);
  EXPECT_EQ(GameObject::Create("Scenery")->Layer(), 0);
  EXPECT_EQ(GameObject::CreateWith<Transform>("Plain")->Layer(), 0);
}

TEST_F(EventSystemTest, PointerIsOverUiWhenTheTopHitIsOnTheUiLayer) {
  Canvas* canvas = MakeCanvas("Main", 0);
  Transform* panel = PlaceRect("Panel", &canvas->GetTransform(), {0, 0, 500, 500});
  AddImage(panel);
  Transform* odd = PlaceRect("Odd", panel, {0, 0, 100, 100});
  AddImage(odd);
  odd->GetGameObject().SetLayer(0);

  struct Case {
    Vec2 pointer;
    bool over;
  };
  const Case cases[] = {{{300, 300}, true}, {{700, 700}, false}, {{50, 50}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pointer.x << "," << c.pointer.y);
    Pointer::Report(c.pointer, false);
    Frames(1);
    EXPECT_EQ(Pointer::IsOverUI(), c.over);
  }
}

TEST(EventSystemWithoutEngineTest, NoEngineNoEventSystem) {
  EXPECT_EQ(EventSystem::Current(), nullptr);
  EXPECT_FALSE(Pointer::IsOverUI());
}

TEST(EventSystemWithoutEngineTest, EachEngineCastsIntoItsOwnCanvases) {
  Engine outer(1);
  InstallStandardModules(outer);
  Canvas* canvas = MakeCanvas("Main", 0);
  AddImage(StretchRect("OuterImg", &canvas->GetTransform()));
  EventSystem* outerEvents = EventSystem::Current();
  {
    Engine inner(2);
    InstallStandardModules(inner);
    EventSystem* innerEvents = EventSystem::Current();
    ASSERT_NE(innerEvents, outerEvents);
    EXPECT_TRUE(innerEvents->RaycastAll({10, 10}).empty());
    // The outer engine's system still answers for its own scene while the inner one runs.
    EXPECT_EQ(Names(outerEvents->RaycastAll({10, 10})), (std::vector<std::string>{"OuterImg"}));
    EXPECT_EQ(&outer.Get<EventSystem>(), outerEvents);
  }
  EXPECT_EQ(EventSystem::Current(), outerEvents);
}

}  // namespace
}  // namespace mf
