// The battle content's promises: every type and level has its arrow, attack effect and sound;
// every soldier of every unit model carries what the battle looks for; the controllers answer
// the five triggers; the pose shows the animator's state; the stages keep the battlefield
// clear; the game scene's battle objects are wired into the level controller.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "battle/Arrow.h"
#include "battle/ArrowTrail.h"
#include "battle/AutoRotate.h"
#include "battle/DelayDestroy.h"
#include "battle/EnemyManager.h"
#include "battle/PlayerManager.h"
#include "battle/ScreenShake.h"
#include "battle/SoldierACTrigger.h"
#include "battle/SoldierStates.h"
#include "battle/SoldierUnit.h"
#include "battle/TeamLook.h"
#include "content/battle/BattleContent.h"
#include "content/battle/SoldierAnimator.h"
#include "content/battle/SoldierPose.h"
#include "content/battle/StageAtmosphere.h"
#include "core/Const.h"
#include "core/GameConfig.h"
#include "core/GameManager.h"
#include "core/Utils.h"
#include "flow/GameLogic.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectPool.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/TweenAnimation.h"
#include "tests/support/GameFixture.h"

namespace {

using content::battle::SoldierPose;

class BattleContentTest : public mf::test::GameTest {
 protected:
  int MaxLevel() const { return GameConfig::Instance()->BlockMaxLevel; }

  static std::vector<mf::Transform*> Soldiers(mf::GameObject* pModel) {
    std::vector<mf::Transform*> out;
    for (mf::Transform* child : pModel->GetTransform().Children())
      if (child->GetGameObject().Name() == "Soldier") out.push_back(child);
    return out;
  }

  static mf::Transform* Child(mf::Transform* pParent, const std::string& pName) {
    for (mf::Transform* child : pParent->Children())
      if (child->GetGameObject().Name() == pName) return child;
    return nullptr;
  }

  mf::GameObject* Model(BlockType pType, int pLevel) {
    auto prefab = mf::Resources::Load<mf::Prefab>(Const::Path::GetBlockUnit(pType, pLevel));
    return prefab ? prefab->Instantiate() : nullptr;
  }
};

TEST_F(BattleContentTest, EveryTypeAndLevelHasItsArrowEffectAndSound) {
  ASSERT_GE(MaxLevel(), 10);
  for (BlockType type : {BlockType::Monster, BlockType::Human}) {
    for (int level = 1; level <= MaxLevel(); ++level) {
      SCOPED_TRACE(ToString(type) + " " + std::to_string(level));
      auto bullet = mf::Resources::Load<mf::Prefab>(Const::Path::GetBullet(type, level));
      ASSERT_NE(bullet, nullptr);
      mf::GameObject* arrowObj = bullet->Instantiate();
      auto* arrow = arrowObj->GetComponent<Arrow>();
      ASSERT_NE(arrow, nullptr);
      EXPECT_EQ(arrow->mSpeed, content::battle::kArrowSpeed);
      ASSERT_NE(arrow->mPfbExplode, nullptr);
      ASSERT_NE(arrow->mShootSound, nullptr);
      ASSERT_NE(arrow->mHitSound, nullptr);
      EXPECT_EQ(arrow->mShootSound->name, content::battle::kArrowShootSoundPath);
      // The impact removes itself once its burst is over.
      mf::GameObject* hit = arrow->mPfbExplode->Instantiate();
      auto* hitFx = hit->GetComponent<mf::ParticleEffect>();
      auto* hitDelay = hit->GetComponent<DelayDestroy>();
      ASSERT_TRUE(hitFx && hitDelay);
      EXPECT_GT(hitDelay->Delay, hitFx->Settings().duration + hitFx->Settings().lifetime);
      EXPECT_FALSE(hitFx->Settings().looping);

      auto atkFx = mf::Resources::Load<mf::Prefab>(Const::Path::GetAtkFx(type, level));
      ASSERT_NE(atkFx, nullptr);
      mf::GameObject* fx = atkFx->Instantiate();
      auto* delay = fx->GetComponent<DelayDestroy>();
      ASSERT_NE(delay, nullptr);
      float burstEnd = 0;
      for (mf::Transform* child : fx->GetTransform().Children())
        if (auto* p = child->GetGameObject().GetComponent<mf::ParticleEffect>())
          burstEnd = std::max(burstEnd, p->Settings().duration + p->Settings().lifetime);
      EXPECT_GT(burstEnd, 0.0f) << "an attack effect shows a burst";
      EXPECT_GT(delay->Delay, burstEnd);
      EXPECT_LT(delay->Delay, burstEnd + 1.0f) << "and does not linger";

      const std::string soundPath = Const::Path::GetAtkSound(type, level);
      auto sound = mf::Resources::Load<mf::AudioClip>(soundPath);
      ASSERT_NE(sound, nullptr);
      EXPECT_EQ(sound->name, soundPath);
      EXPECT_GT(sound->seconds, 0.0f);
      mf::GameObject::Destroy(arrowObj);
      mf::GameObject::Destroy(hit);
      mf::GameObject::Destroy(fx);
    }
    // Past the configuration's levels, as the unit models.
    for (int level : {0, MaxLevel() + 1}) {
      EXPECT_EQ(mf::Resources::Load<mf::Prefab>(Const::Path::GetBullet(type, level)), nullptr);
      EXPECT_EQ(mf::Resources::Load<mf::Prefab>(Const::Path::GetAtkFx(type, level)), nullptr);
    }
  }
  Frames(1);
}

TEST_F(BattleContentTest, ArrowsGrowWithTheLevel) {
  auto lengthOf = [](int pLevel) {
    mf::GameObject* a = content::battle::BuildArrow(BlockType::Human, pLevel, nullptr);
    mf::Transform* shaft = nullptr;
    for (mf::Transform* c : a->GetTransform().Children())
      if (c->GetGameObject().Name() == "Shaft") shaft = c;
    const float len = shaft ? shaft->LocalScale().z : 0;
    mf::GameObject::Destroy(a);
    return len;
  };
  EXPECT_GT(lengthOf(1), 0.0f);
  EXPECT_LT(lengthOf(1), lengthOf(5));
  EXPECT_LT(lengthOf(5), lengthOf(10));
}

// The streak behind an arrow comes out as it flies (none behind the bow at the release), is
// capped at its length, lies behind the arrow and goes with it; a reused arrow starts without one;
// nobody watching, it is left alone.
TEST_F(BattleContentTest, AnArrowsTrailGrowsBehindItUpToItsLength) {
  auto prefab = mf::Resources::Load<mf::Prefab>(Const::Path::GetBullet(BlockType::Human, 5));
  ASSERT_NE(prefab, nullptr);
  for (bool shown : {true, false}) {
    SCOPED_TRACE(shown ? "shown" : "not shown");
    mf::Application::SetPresentation(shown);
    for (int use = 0; use < 2; ++use) {
      SCOPED_TRACE(use);
      mf::GameObject* obj = mf::ObjectPool::Current().Spawn(prefab);
      ASSERT_NE(obj, nullptr);
      auto* arrow = obj->GetComponent<Arrow>();
      auto* trail = obj->GetComponent<ArrowTrail>();
      ASSERT_TRUE(arrow);
      ASSERT_TRUE(trail);
      mf::Ref<mf::GameObject> ref(obj);
      // No target: it flies its 40 units and lands harmlessly.
      arrow->Init(GroupType::Player, 1, {0, 1, 0}, {0, 1, 40}, nullptr);
      Frames(1);
      ASSERT_EQ(trail->GetArrow(), arrow);
      mf::Transform* nearHalf = trail->Near();
      mf::Transform* farHalf = trail->Far();
      ASSERT_TRUE(nearHalf && farHalf);
      EXPECT_LT(trail->CurrentLength(), trail->mLength * 0.7f) << "just out of the bow";
      EXPECT_FALSE(farHalf->GetGameObject().ActiveSelf());
      Frames(10);
      ASSERT_TRUE(ref);
      mf::GameObject& nearObj = nearHalf->GetGameObject();
      if (!shown) {
        EXPECT_EQ(trail->CurrentLength(), 0.0f);
        EXPECT_FALSE(nearObj.ActiveSelf());
      } else {
        EXPECT_FLOAT_EQ(trail->CurrentLength(), trail->mLength);
        EXPECT_TRUE(nearObj.ActiveSelf());
        EXPECT_TRUE(farHalf->GetGameObject().ActiveSelf());
        const float tipZ = obj->GetTransform().Position().z;
        EXPECT_LT(nearHalf->Position().z, tipZ);
        EXPECT_LT(farHalf->Position().z, nearHalf->Position().z);
        // Both halves together are the streak, from behind the fletching.
        EXPECT_NEAR(nearHalf->LocalScale().z + farHalf->LocalScale().z, trail->mLength, 1e-4f);
      }
      Frames(60);
      EXPECT_FALSE(ref) << "landed";
    }
  }
}

TEST_F(BattleContentTest, EverySoldierCarriesItsBattleParts) {
  for (BlockType type : {BlockType::Monster, BlockType::Human}) {
    for (int level = 1; level <= MaxLevel(); ++level) {
      SCOPED_TRACE(ToString(type) + " " + std::to_string(level));
      mf::GameObject* model = Model(type, level);
      ASSERT_NE(model, nullptr);
      const std::vector<mf::Transform*> soldiers = Soldiers(model);
      ASSERT_FALSE(soldiers.empty());
      float radius = 0;
      for (mf::Transform* t : soldiers) {
        mf::GameObject& s = t->GetGameObject();
        auto* body = s.GetComponent<mf::Rigidbody>();
        auto* capsule = s.GetComponent<mf::CapsuleCollider>();
        auto* animator = s.GetComponent<mf::Animator>();
        auto* unit = s.GetComponent<SoldierUnit>();
        ASSERT_TRUE(body && capsule && animator && unit);
        // The soldier's creation hook found its own parts and froze it for the board.
        EXPECT_EQ(unit->Body(), body);
        EXPECT_EQ(unit->Collider(), capsule);
        EXPECT_NE(unit->Avatar(), nullptr);
        EXPECT_TRUE(body->IsKinematic());
        EXPECT_FALSE(capsule->IsEnabled());
        EXPECT_EQ(capsule->Direction(), mf::CapsuleCollider::kAxisY);
        EXPECT_GT(capsule->Height(), capsule->Radius() * 2 - 1e-4f);
        EXPECT_NEAR(capsule->Center().y, capsule->Height() / 2, 1e-4f);
        radius = capsule->Radius();

        const auto& ctl = animator->Controller();
        ASSERT_NE(ctl, nullptr);
        for (const char* trigger : kSoldierACTriggerNames) {
          EXPECT_GE(ctl->FindTrigger(trigger), 0) << trigger;
          EXPECT_TRUE(animator->HasState(std::string("Base Layer.") + trigger)) << trigger;
        }
        EXPECT_EQ(ctl->Triggers().size(), kSoldierACTriggerNames.size());
        EXPECT_FLOAT_EQ(ctl->ClipLength(content::battle::kClipAttack),
                        Utils::GetAtkAniLength(type, level));
        EXPECT_EQ(animator->CurrentStateName(), "TriggerIdle");

        // The hit point at the chest: above the feet, below the head.
        ASSERT_NE(unit->HitTrans.Get(), nullptr);
        const float chest = unit->HitTrans->Position().y - t->Position().y;
        EXPECT_GT(chest, 0.2f);
        EXPECT_LT(chest, capsule->Height());
        if (type == BlockType::Human) {
          ASSERT_NE(unit->AtkTrans.Get(), nullptr);
          // At the bow: in front of the archer's middle, at arm height.
          const mf::Vec3 local = t->InverseTransformPoint(unit->AtkTrans->Position());
          EXPECT_GT(local.z, 0.0f);
          EXPECT_GT(local.y, chest * 0.5f);
        } else {
          EXPECT_EQ(unit->AtkTrans.Get(), nullptr);
        }
        EXPECT_NE(s.GetComponent<SoldierPose>(), nullptr);
      }
      // Neighbours in the formation stand just apart: no overlap, and less than a fifth of
      // the spacing between them.
      if (soldiers.size() > 1) {
        float nearest = 1e9f;
        for (size_t i = 0; i < soldiers.size(); ++i)
          for (size_t j = i + 1; j < soldiers.size(); ++j)
            nearest = std::min(
                nearest, mf::Distance(soldiers[i]->LocalPosition(), soldiers[j]->LocalPosition()));
        EXPECT_GT(nearest, 2 * radius);
        EXPECT_LT(nearest - 2 * radius, nearest * 0.2f);
      }
      mf::GameObject::Destroy(model);
    }
  }
  Frames(1);
}

TEST_F(BattleContentTest, ALevelShowsInTheLookWhileTheBodyKeepsItsShape) {
  for (BlockType type : {BlockType::Monster, BlockType::Human}) {
    float lastDrawn = 0, firstDrawn = 0;
    mf::Color lastTrim = mf::Color::Clear();
    for (int level = 1; level <= MaxLevel(); ++level) {
      SCOPED_TRACE(ToString(type) + " " + std::to_string(level));
      mf::GameObject* model = Model(type, level);
      ASSERT_NE(model, nullptr);
      for (mf::Transform* soldier : Soldiers(model)) {
        mf::Transform* look = Child(Child(soldier, "Model"), "Look");
        ASSERT_NE(look, nullptr);
        mf::Transform* head = Child(look, "Head");
        ASSERT_NE(head, nullptr);
        // The collider is as tall as the unscaled parts: the look's scale never reaches the
        // body the battle moves.
        const float bodyTop = head->LocalPosition().y + head->LocalScale().y / 2;
        auto* capsule = soldier->GetGameObject().GetComponent<mf::CapsuleCollider>();
        EXPECT_FLOAT_EQ(capsule->Height(), std::max(bodyTop, 2 * capsule->Radius()));
        EXPECT_GE(look->LocalScale().y, 1.0f) << "never drawn smaller than the body";
        const float drawn = bodyTop * look->LocalScale().y;
        EXPECT_GE(drawn, lastDrawn - 1e-5f) << "a level is never drawn smaller than the last";
        lastDrawn = drawn;
        if (level == 1) firstDrawn = drawn;
        // A trim of the level's own colour, a crest from level 3 on.
        mf::Transform* belt = Child(look, "Belt");
        ASSERT_NE(belt, nullptr);
        const mf::Color trim =
            belt->GetGameObject().GetComponent<mf::MeshRenderer>()->GetMaterial()->GetColor();
        EXPECT_FALSE(trim == lastTrim) << "the trim changes colour with every level";
        EXPECT_EQ(Child(look, "Crest") != nullptr, level >= 3);
      }
      const std::vector<mf::Transform*> soldiers = Soldiers(model);
      ASSERT_FALSE(soldiers.empty());
      lastTrim = Child(Child(Child(soldiers[0], "Model"), "Look"), "Belt")
                     ->GetGameObject()
                     .GetComponent<mf::MeshRenderer>()
                     ->GetMaterial()
                     ->GetColor();
      mf::GameObject::Destroy(model);
    }
    EXPECT_GT(lastDrawn, firstDrawn * 1.25f) << "the highest level stands clearly taller";
  }
  Frames(1);
}

TEST_F(BattleContentTest, SoldiersShareAControllerPerAttackLength) {
  using content::battle::SoldierController;
  // Human levels 1-3 share 0.8 s, and monster levels 3 and 4 share 1 s with human level 4.
  EXPECT_EQ(SoldierController(BlockType::Human, 1), SoldierController(BlockType::Human, 3));
  EXPECT_EQ(SoldierController(BlockType::Monster, 3), SoldierController(BlockType::Human, 4));
  EXPECT_NE(SoldierController(BlockType::Human, 1), SoldierController(BlockType::Human, 10));
  EXPECT_FLOAT_EQ(SoldierController(BlockType::Human, 10)->ClipLength("Attack"), 4.3f);
}

// Every trigger leads to its state from every other state; loops go on, one-shots stop.
TEST_F(BattleContentTest, EachTriggerEntersItsStateFromAnyState) {
  struct Case {
    SoldierACTrigger trigger;
    bool loops;
  };
  const Case cases[] = {{SoldierACTrigger::TriggerIdle, true},
                        {SoldierACTrigger::TriggerRun, true},
                        {SoldierACTrigger::TriggerAttack, false},
                        {SoldierACTrigger::TriggerWin, true},
                        {SoldierACTrigger::TriggerDie, false}};
  auto* animator = mf::GameObject::Create("Soldier")->AddComponent<mf::Animator>(
      content::battle::SoldierController(BlockType::Human, 1));
  for (const Case& from : cases) {
    for (const Case& to : cases) {
      SCOPED_TRACE(std::string(ToString(from.trigger)) + " -> " + ToString(to.trigger));
      ASSERT_TRUE(animator->Play(std::string("Base Layer.") + ToString(from.trigger)));
      Frames(1);
      // As the avatar does: the stale triggers first, then the new one.
      for (const char* name : kSoldierACTriggerNames) animator->ResetTrigger(name);
      animator->SetTrigger(ToString(to.trigger));
      Frames(1);
      EXPECT_EQ(animator->CurrentStateName(), ToString(to.trigger));
      Frames(60 * 5);
      EXPECT_EQ(animator->CurrentStateName(), ToString(to.trigger)) << "no way out by itself";
      if (to.loops) {
        EXPECT_GT(animator->NormalizedTime(), 1.0f);
      } else {
        EXPECT_FLOAT_EQ(animator->NormalizedTime(), 1.0f);
      }
    }
  }
}

TEST_F(BattleContentTest, AnAttackRestartsItsClipWhileADeathDoesNot) {
  auto* animator = mf::GameObject::Create("Soldier")->AddComponent<mf::Animator>(
      content::battle::SoldierController(BlockType::Monster, 1));
  animator->SetTrigger("TriggerAttack");
  Frames(30);
  const float before = animator->StateTime();
  EXPECT_GT(before, 0.3f);
  animator->SetTrigger("TriggerAttack");
  Frames(1);
  EXPECT_LT(animator->StateTime(), before);
  animator->SetTrigger("TriggerDie");
  Frames(30);
  const float fallen = animator->StateTime();
  animator->SetTrigger("TriggerDie");
  Frames(1);
  EXPECT_GT(animator->StateTime(), fallen);
}

// The pose reads the animator: a run bobs, a monster's attack raises its arms before the blow,
// an archer's draws the string before the release, a death lays the soldier on its back.
TEST_F(BattleContentTest, ThePoseShowsTheAnimatorsState) {
  for (BlockType type : {BlockType::Monster, BlockType::Human}) {
    SCOPED_TRACE(ToString(type));
    mf::GameObject* model = Model(type, 3);
    ASSERT_NE(model, nullptr);
    mf::Transform* soldier = Soldiers(model).front();
    auto* animator = soldier->GetGameObject().GetComponent<mf::Animator>();
    auto* pose = soldier->GetGameObject().GetComponent<SoldierPose>();
    mf::Transform* body = Child(soldier, "Model");
    ASSERT_TRUE(animator && pose && body);
    Frames(2);
    EXPECT_EQ(pose->CurrentMotion(), SoldierPose::Motion::Idle);
    EXPECT_EQ(body->LocalPosition().y, 0.0f);

    animator->SetTrigger("TriggerRun");
    float highest = 0;
    for (int i = 0; i < 30; ++i) {
      Frames(1);
      highest = std::max(highest, body->LocalPosition().y);
    }
    EXPECT_EQ(pose->CurrentMotion(), SoldierPose::Motion::Run);
    EXPECT_GT(highest, 0.05f);

    animator->SetTrigger("TriggerAttack");
    Frames(1);
    const float len = animator->CurrentClipLength();
    // Just before the strike (where the battle's hit falls in the clip) and well after it.
    while (animator->NormalizedTime() < 0.8f * pose->StrikePhase()) Frames(1);
    if (type == BlockType::Monster) {
      mf::Transform* shoulder = pose->mShoulderL.Get();
      ASSERT_NE(shoulder, nullptr);
      // The arm hangs down at rest; wound up, it points up.
      const mf::Vec3 hand = shoulder->Rotation() * mf::Vec3{0, -1, 0};
      EXPECT_GT(hand.y, 0.3f) << "wound up";
    } else {
      mf::Transform* string = pose->mString.Get();
      ASSERT_NE(string, nullptr);
      EXPECT_LT(string->LocalPosition().z, pose->mStringRest.z - 0.05f) << "drawn";
    }
    while (animator->NormalizedTime() < 1.0f) Frames(1);
    Frames(1);
    if (type == BlockType::Human) {
      EXPECT_FLOAT_EQ(pose->mString->LocalPosition().z, pose->mStringRest.z) << "released";
    }
    EXPECT_GT(len, 0.0f);

    animator->SetTrigger("TriggerDie");
    Frames(60);
    // The model's up axis now lies along the ground: the soldier fell backwards.
    const mf::Vec3 up = body->Rotation() * mf::Vec3{0, 1, 0};
    EXPECT_LT(std::abs(up.y), 0.05f);
    EXPECT_LT(up.z, -0.9f);
    mf::GameObject::Destroy(model);
  }
}

// The visible blow lands where the battle deals the hit: a clip shorter or longer than the
// attack interval plays at the battle's attack speed, and the slam (monsters) or the release
// (archers) follows the hit timer, not a fixed share of the clip. Before the hit the arm is up
// or the string drawn; on the frame after it the arm is down or the string home.
TEST_F(BattleContentTest, TheBlowOrReleaseIsDrawnWhenTheHitLands) {
  struct Case {
    BlockType type;
    int level;
  };
  // Clip lengths 0.8 (archer 1), 0.833 (monster 8), 1.167 (monster 2) and 4.3 (archer 10).
  const Case cases[] = {{BlockType::Human, 1},
                        {BlockType::Monster, 8},
                        {BlockType::Monster, 2},
                        {BlockType::Human, 10}};
  // At game speed 2 everything runs on game time: the same moments, in half the frames.
  for (float speed : {1.0f, 2.0f})
    for (const Case& c : cases) {
      SCOPED_TRACE(ToString(c.type) + " " + std::to_string(c.level) + " at speed " +
                   std::to_string(speed));
      mf::Time::SetScale(speed);
      const float frame = speed / 60;  // game seconds a frame
      mf::GameObject* model = Model(c.type, c.level);
      ASSERT_NE(model, nullptr);
      mf::Transform* soldier = Soldiers(model).front();
      auto* animator = soldier->GetGameObject().GetComponent<mf::Animator>();
      auto* pose = soldier->GetGameObject().GetComponent<SoldierPose>();
      ASSERT_TRUE(animator && pose);
      Frames(2);
      const AttackTiming timing =
          GetAttackTiming(Utils::GetAtkAniLength(c.type, c.level), pose->mSoldier->AtkInterval);
      // As the attack state asks for it.
      animator->SetSpeed(timing.speed);
      animator->SetTrigger("TriggerAttack");
      Frames(1);
      ASSERT_EQ(pose->CurrentMotion(), SoldierPose::Motion::Attack);
      // Game seconds since the clip began.
      auto elapsed = [&] { return animator->StateTime() / timing.speed; };
      auto hand = [&] { return (pose->mShoulderL->Rotation() * mf::Vec3{0, -1, 0}).y; };
      auto drawn = [&] { return pose->mStringRest.z - pose->mString->LocalPosition().z; };
      if (c.type == BlockType::Monster) {
        ASSERT_NE(pose->mShoulderL, nullptr);
        while (elapsed() < 0.6f * timing.hitDelay) Frames(1);
        EXPECT_GT(hand(), 0.3f) << "wound up over the head";
      } else {
        ASSERT_NE(pose->mString, nullptr);
        while (elapsed() < timing.hitDelay - 1.5f * frame) Frames(1);
        EXPECT_GT(drawn(), 0.1f) << "drawn just before the release";
      }
      while (elapsed() < timing.hitDelay + 0.5f * frame) Frames(1);
      if (c.type == BlockType::Monster)
        EXPECT_LT(hand(), -0.5f) << "come down in front";
      else
        EXPECT_LT(drawn(), 0.02f) << "let go";
      mf::GameObject::Destroy(model);
    }
  mf::Time::SetScale(1);
}

TEST(AttackPhasesTest, TheHitAndTheRestartInTheClipsOwnTime) {
  struct Case {
    float len, interval, hit, end;
  };
  const Case cases[] = {
      {1.0f, 1, 0.6f, 1.0f},
      {0.8f, 1, 0.48f, 0.8f},    // slower than its length: hit at 0.48 s of a 1 s clip
      {4.3f, 1, 0.6f, 1.0f},     // faster: 0.6 s of the 1 s it takes
      {1.0f, 0.5f, 0.6f, 1.0f},  // twice as fast, hit and restart at 0.3 s and 0.5 s
      {0, 1, 0.6f, 1.0f},        // no length counts as 1 s
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.len) + " / " + std::to_string(c.interval));
    const AttackPhases p = GetAttackPhases(c.len, c.interval);
    EXPECT_NEAR(p.hit, c.hit, 1e-5f);
    EXPECT_NEAR(p.end, c.end, 1e-5f);
  }
}

// Nothing shows the frames: the animator runs on (the battle times its blows by it) but the
// parts stay at rest; shown again, the pose picks the animator's state up the next frame.
TEST_F(BattleContentTest, WithoutPresentationThePoseLeavesThePartsAlone) {
  mf::GameObject* model = Model(BlockType::Monster, 3);
  ASSERT_NE(model, nullptr);
  mf::Transform* soldier = Soldiers(model).front();
  auto* animator = soldier->GetGameObject().GetComponent<mf::Animator>();
  auto* pose = soldier->GetGameObject().GetComponent<SoldierPose>();
  mf::Transform* body = Child(soldier, "Model");
  ASSERT_TRUE(animator && pose && body && pose->mShoulderL);
  Frames(2);
  mf::Application::SetPresentation(false);
  const mf::Quat arm = pose->mShoulderL->LocalRotation();
  animator->SetTrigger("TriggerRun");
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    EXPECT_EQ(body->LocalPosition().y, 0.0f) << "frame " << i;
  }
  EXPECT_EQ(animator->CurrentStateName(), "TriggerRun");
  EXPECT_EQ(pose->mShoulderL->LocalRotation(), arm);

  mf::Application::SetPresentation(true);
  float highest = 0;
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    highest = std::max(highest, body->LocalPosition().y);
  }
  EXPECT_EQ(pose->CurrentMotion(), SoldierPose::Motion::Run);
  EXPECT_GT(highest, 0.05f);
  mf::GameObject::Destroy(model);
}

// What a crowd shows of a soldier is its surface: each part's, roughly, from its drawn size
// (a box's faces, the round primitives a share of their boxes).
float SurfaceOf(const mf::MeshRenderer& pPart) {
  const mf::Vec3 s = pPart.GetTransform().LossyScale();
  float x = std::abs(s.x), y = std::abs(s.y), z = std::abs(s.z), round = 0.8f;
  switch (pPart.Mesh()) {
    case mf::PrimitiveMesh::Box: round = 1; break;
    case mf::PrimitiveMesh::Sphere: break;
    case mf::PrimitiveMesh::Capsule:
    case mf::PrimitiveMesh::Cylinder: y *= 2; break;  // two units high at scale 1
    case mf::PrimitiveMesh::Plane: return 0;
  }
  return 2 * round * (x * y + y * z + z * x);
}

// A colour in the warm family of the enemy's orange (gold, orange, amber) or in the cool one of
// the player's blue: what a glance takes for the one side or the other.
bool LooksLike(mf::Color pColor, GroupType pSide) {
  const float hi = std::max({pColor.r, pColor.g, pColor.b});
  const float lo = std::min({pColor.r, pColor.g, pColor.b});
  if (hi < 0.35f || hi - lo < 0.45f * hi) return false;  // dark or greyish: neither side's
  float hue = 0;
  if (hi == pColor.r)
    hue = 60 * std::fmod((pColor.g - pColor.b) / (hi - lo) + 6, 6.0f);
  else if (hi == pColor.g)
    hue = 60 * ((pColor.b - pColor.r) / (hi - lo) + 2);
  else
    hue = 60 * ((pColor.r - pColor.g) / (hi - lo) + 4);
  return pSide == GroupType::Enemy ? hue >= 18 && hue <= 60 : hue >= 190 && hue <= 250;
}

// In a melee the side's colour leads the top level's look too, whose gold is trim: of what a
// level-10 soldier shows in one side's colour family or the other's, its own side's covers the
// most by far, for both kinds and both sides. (A gold hide made the player's monsters read as
// the enemy's orange.)
TEST_F(BattleContentTest, TheSidesColourLeadsTheTopLevelsLook) {
  for (BlockType type : {BlockType::Monster, BlockType::Human}) {
    for (GroupType side : {GroupType::Player, GroupType::Enemy}) {
      const GroupType other = side == GroupType::Player ? GroupType::Enemy : GroupType::Player;
      {
        const int level = MaxLevel();
        SCOPED_TRACE(ToString(type) + (side == GroupType::Player ? " player" : " enemy"));
        mf::GameObject* model = Model(type, level);
        ASSERT_NE(model, nullptr);
        TeamLook::SetTeamOf(*model, side);
        mf::Transform* soldier = Soldiers(model).at(0);
        const TeamLook* look = soldier->GetGameObject().GetComponent<TeamLook>();
        ASSERT_NE(look, nullptr);
        float own = 0, others = 0;
        std::vector<mf::Transform*> open{Child(soldier, "Model")};
        while (!open.empty()) {
          mf::Transform* t = open.back();
          open.pop_back();
          for (mf::Transform* c : t->Children()) open.push_back(c);
          const auto* part = t->GetGameObject().GetComponent<mf::MeshRenderer>();
          if (!part) continue;
          const mf::Color c = part->GetMaterial()->GetColor();
          if (LooksLike(c, side)) own += SurfaceOf(*part);
          if (LooksLike(c, other)) others += SurfaceOf(*part);
        }
        EXPECT_GT(own, 2.5f * others) << "own " << own << ", the other side's " << others;
        mf::GameObject::Destroy(model);
      }
    }
  }
  Frames(1);
}

// The stages dress the ground around the boards, each in its own colours, with something
// turning; nothing of them stands on the boards or the ground between them, by the sell slot
// or high in the foreground.
TEST_F(BattleContentTest, StagesAreDistinctAndKeepTheBattlefieldClear) {
  std::vector<mf::Color> grounds;
  for (int stage = 1; stage <= content::battle::kStageCount; ++stage) {
    SCOPED_TRACE(stage);
    auto prefab = mf::Resources::Load<mf::Prefab>(Const::Path::GetStage(stage));
    ASSERT_NE(prefab, nullptr);
    mf::GameObject* root = prefab->Instantiate();
    ASSERT_NE(root, nullptr);
    int spinners = 0;
    int props = 0;
    std::vector<mf::Transform*> open{&root->GetTransform()};
    while (!open.empty()) {
      mf::Transform* t = open.back();
      open.pop_back();
      for (mf::Transform* c : t->Children()) open.push_back(c);
      mf::GameObject& go = t->GetGameObject();
      if (go.GetComponent<AutoRotate>()) ++spinners;
      auto* r = go.GetComponent<mf::MeshRenderer>();
      if (!r) continue;
      if (go.Name() == "Ground") grounds.push_back(r->GetMaterial()->GetColor());
      const mf::Vec3 p = t->Position();
      if (p.y < 0.02f && (r->Mesh() == mf::PrimitiveMesh::Plane)) continue;  // flat ground
      ++props;
      // The two boards with the ground between them, and a soldier's height over them.
      const bool onBattlefield = std::abs(p.x) < 8.2f && p.z > -12.0f && p.z < 11.5f;
      EXPECT_FALSE(onBattlefield) << go.Name() << " at " << p.x << ", " << p.y << ", " << p.z;
      // Nor on or beside the sell slot's plate, which rises to (0, 0, -14) in the board's view,
      // and nothing tall in the foreground the battle camera looks over.
      const bool byTheSellPlate = std::abs(p.x) < 4.5f && p.z > -16.0f && p.z < -12.0f;
      EXPECT_FALSE(byTheSellPlate) << go.Name() << " at " << p.x << ", " << p.z;
      if (p.z < -12.0f && std::abs(p.x) < 8.2f) {
        EXPECT_LT(p.y, 1.5f) << go.Name();
      }
    }
    EXPECT_GE(spinners, 1);
    EXPECT_GE(props, 10);
    mf::GameObject::Destroy(root);
  }
  ASSERT_EQ(grounds.size(), 4u);
  for (size_t i = 0; i < grounds.size(); ++i)
    for (size_t j = i + 1; j < grounds.size(); ++j) {
      const mf::Color a = grounds[i], b = grounds[j];
      EXPECT_GT(std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b), 0.2f)
          << "stages " << i + 1 << " and " << j + 1;
    }
  EXPECT_EQ(mf::Resources::Load<mf::Prefab>(Const::Path::GetStage(5)), nullptr);
  Frames(1);
}

// Each stage brings its own sky and light: built into a scene, it gives the level's camera its
// sky and the scene's light its colour, and no two stages share either.
TEST_F(BattleContentTest, EachStageBringsItsOwnSkyAndLight) {
  mf::GameObject* lightObj = mf::GameObject::Create("Directional Light");
  auto* light = lightObj->AddComponent<mf::Light>();
  auto* cam = mf::GameObject::Create("GameCamera")->AddComponent<mf::Camera>();
  GameManager::Instance()->CurrentGameCam = cam;
  std::vector<mf::Color> skies, lights;
  for (int stage = 1; stage <= content::battle::kStageCount; ++stage) {
    SCOPED_TRACE(stage);
    cam->SetClearColor(mf::Color::Black());
    light->SetLightColor(mf::Color::Black());
    mf::GameObject* root =
        mf::Resources::Load<mf::Prefab>(Const::Path::GetStage(stage))->Instantiate();
    ASSERT_NE(root, nullptr);
    const auto* air = root->GetComponent<content::battle::StageAtmosphere>();
    ASSERT_NE(air, nullptr);
    EXPECT_TRUE(cam->ClearColor() == air->mSkyColor);
    EXPECT_TRUE(light->LightColor() == air->mLightColor);
    EXPECT_FLOAT_EQ(light->Intensity(), air->mLightIntensity);
    // A light bright enough that the side's colours keep their hue and lightness.
    EXPECT_GE(air->mLightIntensity *
                  std::min({air->mLightColor.r, air->mLightColor.g, air->mLightColor.b}),
              0.6f);
    skies.push_back(cam->ClearColor());
    lights.push_back(light->LightColor());
    mf::GameObject::Destroy(root);
    Frames(1);
  }
  auto apart = [](mf::Color a, mf::Color b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.1f;
  };
  for (size_t i = 0; i < skies.size(); ++i)
    for (size_t j = i + 1; j < skies.size(); ++j) {
      EXPECT_TRUE(apart(skies[i], skies[j])) << "skies " << i + 1 << " and " << j + 1;
      EXPECT_TRUE(apart(lights[i], lights[j])) << "lights " << i + 1 << " and " << j + 1;
    }
}

TEST_F(BattleContentTest, TheWinEffectCelebratesAndCleansUp) {
  auto prefab = mf::Resources::Load<mf::Prefab>(content::battle::kWinFxPath);
  ASSERT_NE(prefab, nullptr);
  mf::GameObject* fx = prefab->Instantiate();
  auto* delay = fx->GetComponent<DelayDestroy>();
  ASSERT_NE(delay, nullptr);
  int effects = 0;
  float longest = 0;
  for (mf::Transform* c : fx->GetTransform().Children())
    if (auto* p = c->GetGameObject().GetComponent<mf::ParticleEffect>()) {
      ++effects;
      EXPECT_FALSE(p->Settings().looping);
      longest = std::max(longest, p->Settings().duration + p->Settings().lifetime);
    }
  EXPECT_GE(effects, 4);
  EXPECT_GE(delay->Delay, longest);
  mf::GameObject::Destroy(fx);
  Frames(1);
}

// The scene's battle objects, on a level controller that has not started (its own set-up is
// the level's, not the content's).
TEST_F(BattleContentTest, BattleObjectsAreWiredIntoTheLevel) {
  mf::GameObject* camObj = mf::GameObject::Create("GameCamera");
  auto* cam = camObj->AddComponent<mf::Camera>();
  mf::GameObject* logicObj = mf::GameObject::CreateInactive("GameLogic");
  auto* logic = logicObj->AddComponent<GameLogic>();
  content::battle::BuildBattleObjects(logic, cam);

  ASSERT_NE(logic->mCtnStage.Get(), nullptr);
  ASSERT_NE(logic->mTsfWinFx.Get(), nullptr);
  EXPECT_NE(logic->mPfbWinFx, nullptr);
  ASSERT_NE(logic->mPlayerGroupMgr.Get(), nullptr);
  ASSERT_NE(logic->mEnemyGroupMgr.Get(), nullptr);
  EXPECT_NE(dynamic_cast<PlayerManager*>(logic->mPlayerGroupMgr.Get()), nullptr);
  EXPECT_NE(dynamic_cast<EnemyManager*>(logic->mEnemyGroupMgr.Get()), nullptr);
  EXPECT_EQ(logic->mPlayerGroupMgr->GetGameObject().Name(), "PlayerGroup");
  EXPECT_EQ(logic->mEnemyGroupMgr->GetGameObject().Name(), "EnemyGroup");
  ASSERT_EQ(logic->mGuideArrows.size(), 2u);
  for (const auto& arrow : logic->mGuideArrows) {
    ASSERT_NE(arrow.Get(), nullptr);
    EXPECT_FALSE(arrow->ActiveSelf());
    EXPECT_NE(arrow->GetComponent<mf::TweenAnimation>(), nullptr);
  }
  auto* shake = camObj->GetComponent<ScreenShake>();
  ASSERT_NE(shake, nullptr);
  EXPECT_EQ(shake->cam.Get(), cam);
  EXPECT_EQ(logic->mCamShake.Get(), shake);

  // The battle pose frames the enemy's floor whole, the front rows' ends and every slot of
  // the player's board in the portrait screen, from higher and further back than the board
  // view's (0, 19, -16).
  cam->GetTransform().SetPosition(logic->mBattlePos);
  cam->GetTransform().SetEulerAngles(logic->mBattleRot);
  cam->SetFieldOfView(logic->mBattleFOV);
  EXPECT_LT(logic->mBattlePos.z, -16.0f);
  EXPECT_GT(logic->mBattlePos.y, 19.0f);
  const mf::Vec3 points[] = {{-7.2f, 0, 10.5f}, {7.2f, 0, 10.5f},  {-7.2f, 0, 1.5f},
                             {7.2f, 0, 1.5f},   {-7.2f, 0, -3.6f}, {7.2f, 0, -3.6f},
                             {-5.4f, 0, -9.0f}, {5.4f, 0, -9.0f},  {0, 0, -10.8f}};
  for (const mf::Vec3& w : points) {
    const mf::Vec3 p = cam->WorldToScreenPoint(w);
    EXPECT_GT(p.z, 0.0f);
    EXPECT_GT(p.x, 0.0f) << w.x << ", " << w.z;
    EXPECT_LT(p.x, 1080.0f) << w.x << ", " << w.z;
    EXPECT_GT(p.y, 0.0f) << w.x << ", " << w.z;
    EXPECT_LT(p.y, 1920.0f) << w.x << ", " << w.z;
  }
}

}  // namespace
