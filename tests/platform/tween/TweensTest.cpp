// The targets: what each tween writes, rotations, numbers, materials, jumps, punches, shakes,
// kill by target, and tweens whose target is destroyed.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <vector>

#include "platform/modules/StandardModules.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/platform/tween/TweenFixture.h"
#include "tests/support/TestSupport.h"
#include "tests/support/UiBuilder.h"

namespace mf {
namespace {

using test::Events;

// Makes tweens through the functions of Tweens on real objects, runs frames and reads the result
// back from the target. The first half covers values: simple properties, rotations, whole numbers,
// jumps, punches and shakes. The second half covers lifetime: which tweens a kill finds, and how a
// tween ends when its target, owner or material goes away. A destroyed object stays whole until
// the end of its frame, so those tests run at least one more frame before they check. Where values
// on the way are compared with exact numbers the ease is set to linear; with other curves the
// checks use end values or limits.
class TweensTest : public test::TweenTest {
 protected:
  // Under a canvas, as every widget of the game is: a fresh widget's anchored position is 0.
  RectTransform* Rect(const std::string& pName = "Rect") {
    // Makes a new canvas for each call, so two rects in one test do not share a parent.
    Transform* canvas = &test::MakeCanvas("Canvas", 0)->GetTransform();
    return GameObject::CreateWith<RectTransform>(pName, canvas)->GetComponent<RectTransform>();
  }
};

// Fills `cases` while it makes the tweens, then plays them all together. They all last 1 s with a
// linear ease, so one stop at 0.5 s and one at 1 s serve the whole list.
TEST_F(TweensTest, EveryTargetWritesItsOwnValue) {
  struct Case {
    const char* name;
    std::function<float()> read;
    float half, end;
  };
  std::vector<Case> cases;
  // Takes the tween by value: a Tween is a handle, so setting the ease on the copy changes the
  // tween itself.
  auto linear = [](Tween t) { t.SetEase(Ease::Linear); };

  Transform* moved = &Make("Moved")->GetTransform();
  linear(Tweens::Move(moved, {2, 4, 6}, 1));
  cases.push_back({"Move", [=] { return moved->Position().y; }, 2, 4});

  // A world move under a moved, scaled parent writes the local position that puts it there.
  Transform* parent = &Make("Parent")->GetTransform();
  parent->SetLocalPosition({10, 0, 0});
  parent->SetLocalScale({2, 2, 2});
  Transform* child = &GameObject::Create("Child", parent)->GetTransform();
  // The child begins at the parent's position, world x 10, and goes to 12. With the parent at 10
  // and scaled by 2, the local end is (12 - 10) / 2 = 1, and world 11 at half time is local 0.5.
  linear(Tweens::Move(child, {12, 0, 0}, 1));
  cases.push_back({"Move (world)", [=] { return child->Position().x; }, 11, 12});
  cases.push_back({"Move (local)", [=] { return child->LocalPosition().x; }, 0.5f, 1});

  Transform* axes = &Make("Axes")->GetTransform();
  // Three tweens share one transform, so each has to write its own axis alone; writing the whole
  // position would undo the other two.
  linear(Tweens::MoveX(axes, 2, 1));
  linear(Tweens::MoveY(axes, 4, 1));
  linear(Tweens::MoveZ(axes, -6, 1));
  cases.push_back({"MoveX", [=] { return axes->Position().x; }, 1, 2});
  cases.push_back({"MoveY", [=] { return axes->Position().y; }, 2, 4});
  cases.push_back({"MoveZ", [=] { return axes->Position().z; }, -3, -6});

  Transform* local = &GameObject::Create("Local", parent)->GetTransform();
  // Uses the moved and scaled parent on purpose: if this tween wrote world positions, the local y
  // would end at 2.5 instead of 5.
  linear(Tweens::LocalMove(local, {0, 5, 0}, 1));
  cases.push_back({"LocalMove", [=] { return local->LocalPosition().y; }, 2.5f, 5});
  Transform* localAxes = &GameObject::Create("LocalAxes", parent)->GetTransform();
  linear(Tweens::LocalMoveX(localAxes, 3, 1));
  linear(Tweens::LocalMoveY(localAxes, -2, 1));
  linear(Tweens::LocalMoveZ(localAxes, 1, 1));
  cases.push_back({"LocalMoveX", [=] { return localAxes->LocalPosition().x; }, 1.5f, 3});
  cases.push_back({"LocalMoveY", [=] { return localAxes->LocalPosition().y; }, -1, -2});
  cases.push_back({"LocalMoveZ", [=] { return localAxes->LocalPosition().z; }, 0.5f, 1});

  RectTransform* rect = Rect();
  linear(Tweens::AnchorPos(rect, {100, -50}, 1));
  cases.push_back({"AnchorPos", [=] { return rect->AnchoredPosition().y; }, -25, -50});
  RectTransform* rectXY = Rect("RectXY");
  linear(Tweens::AnchorPosX(rectXY, 40, 1));
  linear(Tweens::AnchorPosY(rectXY, 80, 1));
  cases.push_back({"AnchorPosX", [=] { return rectXY->AnchoredPosition().x; }, 20, 40});
  cases.push_back({"AnchorPosY", [=] { return rectXY->AnchoredPosition().y; }, 40, 80});

  Transform* scaled = &Make("Scaled")->GetTransform();
  // A scale starts at 1, not 0, so half way to 4 is 2.5.
  linear(Tweens::Scale(scaled, {2, 3, 4}, 1));
  cases.push_back({"Scale", [=] { return scaled->LocalScale().z; }, 2.5f, 4});
  Transform* uniform = &Make("Uniform")->GetTransform();
  linear(Tweens::Scale(uniform, 3, 1));
  cases.push_back({"Scale (uniform)", [=] { return uniform->LocalScale().x; }, 2, 3});

  auto* image = Make("Image")->AddComponent<Image>();
  // A fresh image is opaque white, so red falls from 1 to 0 and alpha from 1 to 0.5, with 0.75 at
  // half time.
  linear(Tweens::Color(image, {0, 1, 0, 0.5f}, 1));
  cases.push_back({"Color (red)", [=] { return image->GetColor().r; }, 0.5f, 0});
  cases.push_back({"Color (alpha)", [=] { return image->GetColor().a; }, 0.75f, 0.5f});
  auto* faded = Make("Faded")->AddComponent<Image>();
  linear(Tweens::Fade(faded, 0.2f, 1));
  cases.push_back({"Fade (graphic)", [=] { return faded->Alpha(); }, 0.6f, 0.2f});
  cases.push_back({"Fade keeps the colour", [=] { return faded->GetColor().g; }, 1, 1});
  auto* group = Make("Group")->AddComponent<CanvasGroup>();
  linear(Tweens::Fade(group, 0, 1));
  cases.push_back({"Fade (group)", [=] { return group->Alpha(); }, 0.5f, 0});

  auto* camera = Make("Camera")->AddComponent<Camera>();
  camera->SetFieldOfView(60);
  linear(Tweens::FieldOfView(camera, 80, 1));
  cases.push_back({"FieldOfView", [=] { return camera->FieldOfView(); }, 70, 80});

  auto material = std::make_shared<Material>();
  material->SetFloat("_Dissolve", 0);
  linear(Tweens::MaterialFloat(material, "_Dissolve", 1, 1));
  cases.push_back({"MaterialFloat", [=] { return material->GetFloat("_Dissolve"); }, 0.5f, 1});

  GameObject* owner = Make("Owner");
  auto counted = std::make_shared<int>(-1);
  // Half of 555 is 277.5, and the expected 278 shows that values are rounded and not cut off.
  linear(Tweens::Int(
      0, 555, [counted](int v) { *counted = v; }, 1, owner));
  cases.push_back({"Int (from)", [=] { return static_cast<float>(*counted); }, 278, 555});
  auto field = std::make_shared<int>(10);
  // This form has no start argument; the getter supplies it. The field holds 10, so half way to 20
  // is 15.
  linear(Tweens::Int([field] { return *field; }, [field](int v) { *field = v; }, 20, 1, owner));
  cases.push_back({"Int (getter)", [=] { return static_cast<float>(*field); }, 15, 20});
  auto real = std::make_shared<float>(1);
  linear(Tweens::Float([real] { return *real; }, [real](float v) { *real = v; }, 0, 1, owner));
  cases.push_back({"Float (getter)", [=] { return *real; }, 0.5f, 0});

  Advance(0.5);
  for (const Case& c : cases) EXPECT_NEAR(c.read(), c.half, 1e-5f) << c.name << " at half time";
  Advance(0.5);
  for (const Case& c : cases) EXPECT_NEAR(c.read(), c.end, 1e-5f) << c.name << " at the end";
  EXPECT_EQ(Tweens::PlayingCount(), 0);
}

TEST_F(TweensTest, AnAxisTweenLeavesTheOtherAxesToOthers) {
  Transform* t = &Make()->GetTransform();
  RectTransform* rect = Rect();
  Tweens::MoveY(t, 4, 1);
  Tweens::AnchorPosY(rect, 4, 1);
  Advance(0.25);
  // Changes the other axes in mid-tween and hands y back unchanged. A tween that had stored the
  // whole position would overwrite the 7 and the -3 in its next update.
  t->SetPosition({7, t->Position().y, -3});
  rect->SetAnchoredPosition({7, rect->AnchoredPosition().y});
  Advance(1);
  EXPECT_EQ(t->Position(), (Vec3{7, 4, -3}));
  EXPECT_EQ(rect->AnchoredPosition(), (Vec2{7, 4}));
}

TEST_F(TweensTest, RotationsTakeTheShortestWayRound) {
  Transform* t = &Make()->GetTransform();
  t->SetEulerAngles({0, 350, 0});
  // From 350 to 10 degrees the short way is 20 degrees through 0, and the long way is 340 degrees
  // through 180.
  Tweens::Rotate(t, {0, 10, 0}, 1).SetEase(Ease::Linear);
  Advance(0.5);
  // Half way the short way is straight ahead; the long way would face backwards.
  const Vec3 f = t->Forward();
  EXPECT_NEAR(f.x, 0, 1e-5f);
  EXPECT_NEAR(f.z, 1, 1e-5f);
  Advance(0.5);
  // Compares directions and not angles, since one rotation can be written as several sets of Euler
  // angles.
  const Vec3 end = Quat::Euler({0, 10, 0}) * Vec3::Forward();
  EXPECT_NEAR(Distance(t->Forward(), end), 0, 1e-5f);

  // The battle camera: tilt and turn at once, in its parent's space for a local rotation.
  Transform* parent = &Make("Rig")->GetTransform();
  parent->SetEulerAngles({0, 90, 0});
  Transform* cam = &GameObject::Create("Cam", parent)->GetTransform();
  cam->SetLocalEulerAngles({55, 0, 0});
  // The parent is turned by 90 degrees, so the wanted direction is reached only if the tween works
  // on the local rotation.
  Tweens::LocalRotate(cam, {30, 180, 0}, 1).SetEase(Ease::OutCubic);
  Advance(1);
  const Vec3 wanted = Quat::Euler({30, 180, 0}) * Vec3::Forward();
  EXPECT_NEAR(Distance(cam->LocalRotation() * Vec3::Forward(), wanted), 0, 1e-5f);
}

TEST_F(TweensTest, AnIntCountsUpInWholeStepsAndNeverLeavesItsRange) {
  GameObject* owner = Make("Owner");
  std::vector<int> shown;
  Tweens::Int(
      0, 555, [&](int v) { shown.push_back(v); }, 1, owner)
      .SetEase(Ease::Linear);
  // 70 frames of 1/60 s outlast the 1 s tween, so the last number recorded is its final one.
  Frames(70);
  ASSERT_FALSE(shown.empty());
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
  EXPECT_GE(shown.front(), 0);
  EXPECT_EQ(shown.back(), 555);

  // An overshooting curve near the ends of the int range clamps instead of overflowing.
  std::vector<int> high;
  // OutBack runs past its end before it settles, which here asks for values above INT_MAX.
  // Clamped, they show up as INT_MAX several times.
  Tweens::Int(
      INT_MAX - 10, INT_MAX, [&](int v) { high.push_back(v); }, 1, owner)
      .SetEase(Ease::OutBack);
  // Writes into the same list as the tween above. Both end in the same frame and this one was made
  // later, so its INT_MIN is the last entry.
  Tweens::Int(
      INT_MIN + 10, INT_MIN, [&](int v) { high.push_back(v); }, 1, owner)
      .SetEase(Ease::OutElastic);
  Frames(70);
  EXPECT_TRUE(std::count(high.begin(), high.end(), INT_MAX) > 1) << "it reached the top early";
  EXPECT_EQ(high.back(), INT_MIN);
}

TEST_F(TweensTest, NumbersBelongToTheirOwner) {
  int calls = 0;
  bool callback = false;
  // A null owner still gives a tween, unlike a null target or setter; its first update ends it
  // before the setter or the kill callback can run.
  Tween orphan = Tweens::Int(
                     0, 10, [&](int) { ++calls; }, 1, nullptr)
                     .OnKill([&] { callback = true; });
  Advance(kStep);
  EXPECT_EQ(calls, 0) << "a null owner counts as gone";
  EXPECT_FALSE(orphan.IsActive());
  EXPECT_FALSE(callback);

  GameObject* owner = Make("Owner");
  float value = 0;
  Tween owned = Tweens::Float(
                    0, 10, [&](float v) { value = v; }, 1, owner)
                    .OnComplete([&] { callback = true; });
  Advance(0.25);
  const float seen = value;
  EXPECT_GT(seen, 0);
  GameObject::Destroy(owner);
  Advance(kStep);  // the owner's last frame: it is whole until the end of it
  // Read after the owner's last frame, because the tween may still write during that frame; from
  // here on the value must stand still.
  const float last = value;
  Advance(1);
  EXPECT_EQ(value, last);
  EXPECT_FALSE(owned.IsActive());
  EXPECT_FALSE(callback);
}

TEST_F(TweensTest, AMaterialIsHeldWeaklyAndAnOwnerEndsItsTween) {
  auto material = std::make_shared<Material>();
  Tween held = Tweens::MaterialFloat(material, "_Dissolve", 1, 1);
  Advance(0.25);
  EXPECT_GT(material->GetFloat("_Dissolve"), 0);
  material.reset();  // nothing else keeps it
  Advance(kStep);
  EXPECT_FALSE(held.IsActive());

  auto floor = std::make_shared<Material>();
  GameObject* board = Make("Board");
  // The floor material stays alive in this test, so the tween can end early only through its
  // owner, the board.
  Tween owned = Tweens::MaterialFloat(floor, "_Dissolve", 1, 1, board);
  Advance(0.25);
  EXPECT_TRUE(Tweens::IsTweening(board));
  GameObject::Destroy(board);
  Advance(kStep);
  const float last = floor->GetFloat("_Dissolve");
  Advance(1);
  EXPECT_EQ(floor->GetFloat("_Dissolve"), last);
  EXPECT_FALSE(owned.IsActive());
}

TEST_F(TweensTest, AJumpHopsToItsHeightAndLandsOnItsEnd) {
  RectTransform* coin = Rect("Coin");
  Tweens::JumpAnchorPos(coin, {100, -100}, 300, 1, 0.5f).SetEase(Ease::Linear);
  Advance(0.25);
  EXPECT_NEAR(coin->AnchoredPosition().x, 50, 1e-4f);
  // The straight line is at -50 at half time, and the hop adds its full height of 300, which gives
  // 250.
  EXPECT_NEAR(coin->AnchoredPosition().y, -50 + 300, 1e-4f) << "the top of the hop";
  Advance(0.25);
  EXPECT_EQ(coin->AnchoredPosition(), (Vec2{100, -100}));

  // Two hops: between them it touches the straight line; with the default ease it still lands
  // exactly.
  Transform* unit = &Make("Unit")->GetTransform();
  // Two hops in 1 s take 0.5 s each, so the top of the first is at 0.25 s and the landing between
  // them at 0.5 s. Start and end are both at y 0, so y shows the hop alone.
  Tweens::Jump(unit, {4, 0, 2}, 3, 2, 1).SetEase(Ease::Linear);
  Advance(0.25);
  EXPECT_NEAR(unit->Position().y, 3, 1e-4f);
  Advance(0.25);
  EXPECT_NEAR(unit->Position().y, 0, 1e-4f);
  Advance(0.5);
  EXPECT_EQ(unit->Position(), (Vec3{4, 0, 2}));
  // Starts where the last jump landed. 0.7 s are 42 frames, so 60 are enough, and the exact
  // comparison allows no remainder of the hop.
  Tweens::Jump(unit, {-1, 2, 0}, 5, 3, 0.7f);
  Frames(60);
  EXPECT_EQ(unit->Position(), (Vec3{-1, 2, 0}));
}

TEST_F(TweensTest, APunchSwingsOutAndEndsExactlyOnItsStart) {
  struct PunchCase {
    float elasticity;
    bool passesBelow;
  };
  for (PunchCase c : {PunchCase{1, true}, PunchCase{0, false}}) {
    SCOPED_TRACE(testing::Message() << "elasticity " << c.elasticity);
    mEngine = std::make_unique<Engine>(1);
    InstallStandardModules(*mEngine);
    Transform* icon = &Make("Icon")->GetTransform();
    Tweens::PunchScale(icon, {1.2f, 1.2f, 1.2f}, 0.3f, 10, c.elasticity);
    float highest = 1, lowest = 1;
    Frames(1);
    EXPECT_GT(icon->LocalScale().x, 1) << "first towards the punch";
    for (int i = 0; i < 30; ++i) {
      Frames(1);
      highest = std::max(highest, icon->LocalScale().x);
      lowest = std::min(lowest, icon->LocalScale().x);
    }
    EXPECT_GT(highest, 1.5f);
    EXPECT_LE(highest, 2.2f);
    EXPECT_EQ(lowest < 1 - 1e-3f, c.passesBelow);
    EXPECT_EQ(icon->LocalScale(), Vec3::One());
  }
  RectTransform* rect = Rect();
  rect->SetAnchoredPosition({5, 5});
  Tweens::PunchAnchorPos(rect, {0, 30}, 0.5f);
  Transform* t = &Make()->GetTransform();
  Tweens::PunchPosition(t, {1, 0, 0}, 0.5f, 4);
  Frames(40);
  EXPECT_EQ(rect->AnchoredPosition(), (Vec2{5, 5}));
  EXPECT_EQ(t->LocalPosition(), Vec3::Zero());
}

// The anchored positions of the not-enough-coins shake, once per frame of 1/60 s.
std::vector<Vec2> ShakeSamples(uint64_t pSeed) {
  Engine engine(pSeed);
  InstallStandardModules(engine);
  auto* rect = GameObject::CreateWith<RectTransform>("Count")->GetComponent<RectTransform>();
  rect->SetAnchoredPosition({32, 0});
  Tweens::ShakeAnchorPos(rect, {0, 15}, 0.5f);
  std::vector<Vec2> samples;
  for (int i = 0; i < 40; ++i) {
    engine.Tick(1.0 / 60.0);
    samples.push_back(rect->AnchoredPosition());
  }
  return samples;
}

TEST_F(TweensTest, AShakeIsTheSameForTheSameSeedAndEndsWhereItStarted) {
  const std::vector<Vec2> first = ShakeSamples(5);
  EXPECT_EQ(first, ShakeSamples(5));
  EXPECT_NE(first, ShakeSamples(6));
  float furthest = 0;
  for (const Vec2& p : first) {
    EXPECT_EQ(p.x, 32) << "no strength across, no move across";
    EXPECT_LE(std::abs(p.y), 15 + 1e-4f);
    furthest = std::max(furthest, std::abs(p.y));
  }
  EXPECT_GT(furthest, 1) << "it did shake";
  EXPECT_EQ(first.back(), (Vec2{32, 0}));

  // Make needs the fixture's engine to be current again, now that those of ShakeSamples are gone.
  Transform* t = &Make()->GetTransform();
  t->SetLocalPosition({1, 2, 3});
  Tweens::ShakePosition(t, 0.5f, 0.4f, 20, 180, false);
  Tweens::ShakeScale(t, {0.2f, 0.4f, 0}, 0.4f);
  bool moved = false;
  // 30 frames are 0.5 s and outlast both shakes of 0.4 s, so the exact comparisons after the loop
  // see the restored start values.
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    const Vec3 off = t->LocalPosition() - Vec3{1, 2, 3};
    moved = moved || Length(off) > 0.05f;
    EXPECT_LE(std::max({std::abs(off.x), std::abs(off.y), std::abs(off.z)}), 0.5f + 1e-4f);
    EXPECT_EQ(t->LocalScale().z, 1) << "no strength along z";
  }
  EXPECT_TRUE(moved);
  EXPECT_EQ(t->LocalPosition(), (Vec3{1, 2, 3}));
  EXPECT_EQ(t->LocalScale(), Vec3::One());
}

TEST_F(TweensTest, KillByTargetFindsTheObjectItsComponentsAndItsOwnedTweens) {
  GameObject* obj = Make("Label");
  Transform* t = &obj->GetTransform();
  auto* image = obj->AddComponent<Image>();
  GameObject* other = Make("Other");
  Tweens::Move(t, {1, 1, 1}, 1);
  Tweens::Color(image, Color::Black(), 1);
  Tweens::Fade(image, 0, 1);
  Tweens::Int(
      0, 5, [](int) {}, 1, obj);
  Tween elsewhere = Tweens::Scale(&other->GetTransform(), 2, 1);
  EXPECT_EQ(Tweens::PlayingCount(), 5);
  EXPECT_TRUE(Tweens::IsTweening(obj));
  EXPECT_TRUE(Tweens::IsTweening(image));
  EXPECT_FALSE(Tweens::IsTweening(nullptr));

  // Takes the colour and fade tweens, which target the component, and leaves the move and the
  // number. The five tweens go down to 3 here, then to 2 with the move, to 1 with the number and
  // to 0 with KillAll.
  EXPECT_EQ(Tweens::Kill(image), 2) << "the component's own tweens";
  // The object has no colour tween left after the kill above, so the filter finds nothing.
  EXPECT_EQ(Tweens::Kill(obj, TweenProperty::Color), 0);
  EXPECT_EQ(Tweens::Kill(obj, TweenProperty::Position, true), 1);
  EXPECT_EQ(t->Position(), (Vec3{1, 1, 1})) << "killed with completion: at its end";
  EXPECT_TRUE(Tweens::IsTweening(obj)) << "the number it owns";
  elsewhere.Pause();
  EXPECT_TRUE(Tweens::IsTweening(other));
  EXPECT_FALSE(Tweens::IsTweening(other, true)) << "paused";
  EXPECT_EQ(Tweens::Kill(obj), 1);
  EXPECT_FALSE(Tweens::IsTweening(obj));
  // The remaining tween is paused, and KillAll counts it all the same.
  EXPECT_EQ(Tweens::KillAll(), 1);
  EXPECT_EQ(Tweens::PlayingCount(), 0);
  EXPECT_FALSE(elsewhere.IsActive());
}

TEST_F(TweensTest, ATweenWhoseTargetIsDestroyedEndsWithoutTouchingItOrCallingBack) {
  Events events;
  GameObject* unit = Make("Unit");
  unit->AddComponent<Image>();
  Tween move = Tweens::Move(&unit->GetTransform(), {5, 0, 0}, 1);
  move.OnComplete([&] { events.push_back("complete"); }).OnKill([&] { events.push_back("kill"); });
  GameObject* paused = Make("Paused");
  Tween held = Tweens::Scale(&paused->GetTransform(), 2, 1);
  // A paused tween is not moved forward, yet it has to notice that its target is gone.
  held.Pause();
  // The colour dies with its component; the move of the same object plays on.
  GameObject* panel = Make("Panel");
  auto* panelImage = panel->AddComponent<Image>();
  Tween colour = Tweens::Color(panelImage, Color::Clear(), 1);
  Tween slide = Tweens::Move(&panel->GetTransform(), {0, 3, 0}, 1);
  Advance(0.25);
  GameObject::Destroy(unit);
  GameObject::Destroy(paused);
  GameObject::Destroy(panelImage);
  // The objects are still whole in this frame and are freed at its end; the following frame is the
  // first in which the tweens find them missing.
  Advance(kStep);
  Advance(kStep);  // every write from here on would reach freed memory
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(held.IsActive());
  EXPECT_FALSE(colour.IsActive());
  EXPECT_TRUE(slide.IsActive());
  EXPECT_TRUE(events.empty());
  Advance(1);
  EXPECT_FLOAT_EQ(panel->GetTransform().Position().y, 3);
}

TEST_F(TweensTest, ACallbackMayDestroyTheTargetOfItsOwnTween) {
  GameObject* coin = Make("Coin");
  int updates = 0;
  // The coin is already at the end position, as the test is about the callbacks and not the
  // movement.
  Tween fly = Tweens::Move(&coin->GetTransform(), {0, 0, 0}, 1);
  fly.OnUpdate([&] {
    if (++updates == 2) GameObject::Destroy(coin);
  });
  Advance(1);
  EXPECT_EQ(updates, 2) << "destroyed at the end of the frame that asked; the next update "
                           "finds it gone";
  EXPECT_FALSE(fly.IsActive());
}

TEST_F(TweensTest, TearingDownTheEngineRunsNoCallbacks) {
  bool called = false;
  Tweens::Move(&Make()->GetTransform(), {1, 0, 0}, 1)
      .OnKill([&] { called = true; })
      .OnComplete([&] { called = true; });
  Sequence::Create().AppendInterval(1).OnKill([&] { called = true; });
  Advance(0.25);
  // The tween and the sequence are a quarter of the way through, so both are still active when
  // their engine is freed.
  mEngine.reset();
  EXPECT_FALSE(called);
}

TEST_F(TweensTest, ANullTargetMakesNoTween) {
  test::LogCapture log;
  EXPECT_FALSE(Tweens::Move(nullptr, {}, 1).IsActive());
  // The cast picks the overload for graphics, since Fade also takes a CanvasGroup and a bare
  // nullptr would fit both.
  EXPECT_FALSE(Tweens::Fade(static_cast<Graphic*>(nullptr), 0, 1).IsActive());
  EXPECT_FALSE(Tweens::MaterialFloat(nullptr, "_Dissolve", 1, 1).IsActive());
  // Here the owner is valid and the setter is null; this too gives a warning and an inactive
  // handle.
  EXPECT_FALSE(Tweens::Int(0, 1, nullptr, 1, Make()).IsActive());
  EXPECT_FALSE(Tweens::ShakeAnchorPos(nullptr, 3.0f, 1).IsActive());
  EXPECT_EQ(log.At(LogLevel::Warning).size(), 5u);
  EXPECT_EQ(Tweens::PlayingCount(), 0);
}

}  // namespace
}  // namespace mf
