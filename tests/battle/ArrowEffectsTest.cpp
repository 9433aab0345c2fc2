// Arrows in flight and on impact (their sounds too), the camera shake, and the small effect
// components.
#include <gtest/gtest.h>

#include "battle/AlwaysLookAt.h"
#include "battle/Arrow.h"
#include "battle/AutoRotate.h"
#include "battle/DelayDestroy.h"
#include "battle/ScreenShake.h"
#include "device/AudioManager.h"
#include "platform/audio/PlayedOneShots.h"
#include "platform/render/Camera.h"
#include "tests/battle/BattleTestSupport.h"
#include "tests/support/DeviceRecorders.h"

namespace {

using mf::Vec3;

// Builds on the battle fixture: a test fires an arrow with Init, advances frames of 0.02 s, then
// reads the target's hit points and the impacts recorded here.
class ArrowEffectsTest : public mf::test::BattleTest {
 protected:
  Arrow* MakeArrow() {
    // The impact prefab is a function that records each object it creates. It captures the
    // fixture, so an arrow must not explode after the fixture is gone.
    auto* arrow = mf::GameObject::Create("Arrow")->AddComponent<Arrow>();
    arrow->mPfbExplode = std::make_shared<mf::Prefab>([this](mf::Transform* pParent) {
      mf::GameObject* fx = mf::GameObject::Create("Impact", pParent);
      mImpacts.push_back(fx);
      return fx;
    });
    return arrow;
  }
  // Held as Ref and not as raw pointers, so an impact that has since been destroyed tests false
  // instead of dangling.
  std::vector<mf::Ref<mf::GameObject>> mImpacts;
};

TEST_F(ArrowEffectsTest, AnArrowTwelveUnitsFromItsAimPointAtFiftyHitsAfterAQuarterSecondLess) {
  SoldierUnit* target = MakeDummy(GroupType::Enemy, {12, -1, 0}, 100);
  Arrow* arrow = MakeArrow();
  // The Ref turns false once the arrow destroys itself, which is how the tests see that it has
  // landed.
  mf::Ref<Arrow> ref = arrow;
  // The aim point's height becomes the target's + 1: 0 here, so the flight is 12 units.
  arrow->Init(GroupType::Player, 7, {0, 0, 0}, {12, 5, 0}, target);
  EXPECT_TRUE(arrow->IsActive());
  EXPECT_FLOAT_EQ(arrow->TargetPos().y, 0);
  // 12 units at 50 units a second take 12 / 50 = 0.24 s.
  EXPECT_FLOAT_EQ(arrow->TimeLeft(), 0.24f);
  EXPECT_FLOAT_EQ(arrow->Direction().x, 1);
  // Facing its flight.
  EXPECT_NEAR((arrow->GetTransform().Forward() - Vec3{1, 0, 0}).x, 0, 1e-5f);
  // Eleven frames make 0.22 s, one unit of flight each, so the arrow stands at x = 11 and has not
  // hit yet.
  Frames(11, 0.02);
  ASSERT_TRUE(ref);
  EXPECT_EQ(target->CurHp(), 100);
  EXPECT_NEAR(arrow->GetTransform().Position().x, 11.0f, 1e-3f);
  // The twelfth step reaches 0.24 s; one more leaves room for rounding in the time left. The hit
  // takes 7 of 100 hit points.
  Frames(2, 0.02);
  EXPECT_FALSE(ref);
  EXPECT_EQ(target->CurHp(), 93);
}

TEST_F(ArrowEffectsTest, AnArrowLandsOnATargetThatRanAwayAndShowsItsImpactWhereItStood) {
  SoldierUnit* target = MakeDummy(GroupType::Enemy, {0, 0, 10}, 100);
  Arrow* arrow = MakeArrow();
  mf::Ref<Arrow> ref = arrow;
  arrow->Init(GroupType::Player, 30, {0, 1, 0}, target->GetTransform().Position(), target);
  // Moved only after Init, so the arrow keeps the old aim point while its damage still goes to the
  // target: 100 - 30 = 70.
  target->GetTransform().SetPosition({40, 0, -20});
  Frames(30, 0.02);
  EXPECT_FALSE(ref);
  EXPECT_EQ(target->CurHp(), 70);
  ASSERT_EQ(mImpacts.size(), 1u);
  ASSERT_TRUE(mImpacts[0]);
  const Vec3 at = mImpacts[0]->GetTransform().Position();
  // The impact appears at the aim point fixed by Init: the target's first position, with its
  // height 0 raised by 1.
  EXPECT_FLOAT_EQ(at.x, 0);
  EXPECT_FLOAT_EQ(at.y, 1);
  EXPECT_FLOAT_EQ(at.z, 10);
  EXPECT_EQ(mImpacts[0]->GetTransform().Rotation(), mf::Quat::Identity());
}

TEST_F(ArrowEffectsTest, AnArrowTwangsAtReleaseAndThunksOnImpactAtSixTenths) {
  using Kind = mf::AudioRecorder::Request::Kind;
  const auto& out = mf::test::Recorders().audio->Requests();
  // One with both sounds, one without any (skipped quietly), one at a target that dies.
  for (int variant = 0; variant < 3; ++variant) {
    SCOPED_TRACE(variant);
    SoldierUnit* target = MakeDummy(GroupType::Enemy, {0, 0, 5.0f + 100 * variant}, 10);
    Arrow* arrow = MakeArrow();
    if (variant != 1) {
      arrow->mShootSound = std::make_shared<mf::AudioClip>("twang", 0.2f);
      arrow->mHitSound = std::make_shared<mf::AudioClip>("thunk", 0.1f);
    }
    const size_t before = out.size();
    arrow->Init(GroupType::Player, 3, {0, 0, 100.0f * variant}, target->GetTransform().Position(),
                target);
    if (variant == 2) target->Die();
    if (variant == 1) {
      EXPECT_EQ(out.size(), before);
    } else {
      ASSERT_EQ(out.size(), before + 1);
      EXPECT_EQ(out.back().kind, Kind::OneShot);
      EXPECT_EQ(out.back().clip, "twang");
      EXPECT_FLOAT_EQ(out.back().volume, 0.6f);
    }
    Frames(20, 0.02);
    if (variant == 1) {
      EXPECT_EQ(out.size(), before);
      continue;
    }
    ASSERT_EQ(out.size(), before + 2) << "the impact sounds, whether or not it hurts";
    EXPECT_EQ(out.back().clip, "thunk");
    EXPECT_FLOAT_EQ(out.back().volume, 0.6f);
    const mf::PlayedOneShots::Entry& last = mf::PlayedOneShots::Of(*mEngine).Entries().back();
    EXPECT_EQ(last.label, "") << "a clip by path, of no kind";
    EXPECT_EQ(last.clip, "thunk");
  }
}

TEST_F(ArrowEffectsTest, AnArrowAtADeadTargetStillLandsHarmlessly) {
  SoldierUnit* target = MakeDummy(GroupType::Enemy, {0, 0, 5}, 10);
  Arrow* arrow = MakeArrow();
  mf::Ref<Arrow> ref = arrow;
  arrow->Init(GroupType::Player, 30, {0, 0, 0}, {0, 0, 5}, target);
  target->Die();
  // Read after Die, so that whatever the death itself adds to the total is not mistaken for the
  // arrow's damage.
  const int damage = mEnemies->TotalDamage();
  Frames(20, 0.02);
  EXPECT_FALSE(ref);
  EXPECT_EQ(mImpacts.size(), 1u);
  EXPECT_EQ(mEnemies->TotalDamage(), damage);
}

TEST_F(ArrowEffectsTest, ARestartedShakeRunsItsNewTimeAndEndsOnTheFullViewport) {
  mf::GameObject* go = mf::GameObject::Create("Cam");
  auto* cam = go->AddComponent<mf::Camera>();
  auto* shake = go->AddComponent<ScreenShake>();
  shake->cam = cam;
  Frames(1, 0.02);  // started: the start values
  EXPECT_FLOAT_EQ(shake->shakeTime, 1);
  EXPECT_FLOAT_EQ(shake->frameTime, 0.03f);
  EXPECT_FLOAT_EQ(shake->shakeDelta, shake->SHAKE_DELTA);
  EXPECT_FALSE(shake->isshakeCamera);
  // The 15 frames below use 0.3 s of this one second, so 0.7 s are left when the next call comes.
  shake->Shake(1);
  bool moved = false;
  for (int i = 0; i < 15; ++i) {
    Frames(1, 0.02);
    const mf::Rect r = cam->Viewport();
    EXPECT_LE(std::fabs(r.x), 0.01f);
    EXPECT_LE(std::fabs(r.y), 0.01f);
    EXPECT_EQ(r.width, 1);
    // Gathered over the whole loop, since a single frame may show no offset.
    if (r.x != 0 || r.y != 0) moved = true;
  }
  EXPECT_TRUE(moved);
  shake->Shake(0.5f);
  // 24 frames are 0.48 s of the new 0.5 s, so it still shakes; two more make 0.52 s and end it.
  // Had the remaining 0.7 s counted, it would still be running then.
  Frames(24, 0.02);
  EXPECT_TRUE(shake->isshakeCamera);
  Frames(2, 0.02);
  EXPECT_FALSE(shake->isshakeCamera);
  EXPECT_EQ(cam->Viewport(), (mf::Rect{0, 0, 1, 1}));
  EXPECT_FLOAT_EQ(shake->shakeTime, 1);
  EXPECT_FLOAT_EQ(shake->frameTime, 0.03f);
}

TEST_F(ArrowEffectsTest, TheSmallEffectComponentsTurnFaceAndGo) {
  // The camera has to exist before the AlwaysLookAt object, which looks it up when created.
  mf::GameObject* camGo = mf::GameObject::Create("Main");
  camGo->GetTransform().SetPosition({0, 0, -10});
  camGo->AddComponent<mf::Camera>();
  mf::GameObject* face = mf::GameObject::Create("Face");
  face->GetTransform().SetPosition({0, 0, 0});
  face->AddComponent<AlwaysLookAt>();
  auto* spin = mf::GameObject::Create("Spin")->AddComponent<AutoRotate>();
  spin->mRotateSpeed = {0, 90, 0};
  mf::GameObject* fx = mf::GameObject::Create("Fx");
  fx->AddComponent<DelayDestroy>()->Delay = 0.5f;
  mf::Ref<mf::GameObject> fxRef = fx;
  // 0.4 s, short of the 0.5 s delay; the ten frames at the end bring it to 0.6 s, and the object
  // is gone.
  Frames(20, 0.02);
  // Faces the main camera, taken at creation.
  const Vec3 f = face->GetTransform().Forward();
  EXPECT_NEAR(f.z, -1, 1e-4f);
  // 90 degrees a second for 0.4 s.
  EXPECT_NEAR(spin->GetTransform().EulerAngles().y, 36, 0.01f);
  EXPECT_TRUE(fxRef);
  Frames(10, 0.02);
  EXPECT_FALSE(fxRef);
}

}  // namespace
