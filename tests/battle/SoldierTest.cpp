// Soldiers in a fight built directly: the attack timing, melee strikes on contacts and their
// sounds, a dead contact sending the soldier back to choose, the health bar, the cheer, ranged
// shooting.
#include <gtest/gtest.h>

#include <deque>

#include "battle/Arrow.h"
#include "battle/SoldierStates.h"
#include "content/ui/PanelBuilders.h"
#include "core/Const.h"
#include "core/PlayerData.h"
#include "core/Utils.h"
#include "device/AudioManager.h"
#include "platform/audio/PlayedOneShots.h"
#include "platform/engine/ObjectPool.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Image.h"
#include "tests/battle/BattleTestSupport.h"
#include "tests/support/DeviceRecorders.h"
#include "ui/HudHp.h"
#include "ui/PanelGame.h"

namespace {

using mf::Vec3;

TEST(AttackTimingTest, SpeedHitAndRepeatFollowTheClipAndTheInterval) {
  const struct {
    float len, interval, speed, hit, repeat;
  } cases[] = {
      {4.3f, 1, 4.3f, 0.6f, 1},        // a human of level 10
      {0.8f, 1, 0.8f, 0.48f, 0.8f},    // a human of level 1
      {2.0f, 0.5f, 4.0f, 0.3f, 0.5f},  // a fast interval: the clip is squeezed into it
      {0.5f, 2, 0.5f, 0.3f, 0.5f},     // a slow interval: the short clip repeats sooner
  };
  for (const auto& c : cases) {
    const AttackTiming t = GetAttackTiming(c.len, c.interval);
    EXPECT_FLOAT_EQ(t.speed, c.speed) << c.len << "/" << c.interval;
    EXPECT_FLOAT_EQ(t.hitDelay, c.hit) << c.len << "/" << c.interval;
    EXPECT_FLOAT_EQ(t.repeatDelay, c.repeat) << c.len << "/" << c.interval;
  }
  // The clip lengths of those two humans come from the tables.
  EXPECT_FLOAT_EQ(Utils::GetAtkAniLength(BlockType::Human, 10), 4.3f);
  EXPECT_FLOAT_EQ(Utils::GetAtkAniLength(BlockType::Human, 1), 0.8f);
  // No interval would restart the attack inside its own start: it lasts one clip.
  const AttackTiming none = GetAttackTiming(0.8f, 0);
  EXPECT_FLOAT_EQ(none.repeatDelay, 0.8f);
}

class SoldierTest : public mf::test::BattleTest {};

TEST_F(SoldierTest, AMeleeSoldierStrikesTheFirstContactOnlyUnlessItHasAnArea) {
  for (int area : {0, 1}) {
    SoldierUnit* me = MakeSoldier(GroupType::Player, {0, 0, 100.0f * area},
                                  Attr(100, 10, AttackType::Near, 0, area, 1, 0));
    SoldierUnit* first = MakeDummy(GroupType::Enemy, {0.995f, 0, 100.0f * area}, 1000, 1);
    SoldierUnit* second = MakeDummy(GroupType::Enemy, {-30, 0, 0}, 1000, 2);
    SoldierUnit* third = MakeDummy(GroupType::Enemy, {-40, 0, 0}, 1000, 3);
    me->Active();
    // The first one touches; the other two come in once the fight has begun.
    StepSeconds(0.2);
    ASSERT_EQ(me->AttackTarget.size(), 1u) << "area " << area;
    EXPECT_EQ(me->CurrentState, "SoldierStateAttack");
    second->GetTransform().SetPosition({-0.995f, 0, 100.0f * area});
    third->GetTransform().SetPosition({0, 0, 100.0f * area + 0.995f});
    StepSeconds(0.1);
    ASSERT_EQ(me->AttackTarget.size(), 3u) << "area " << area;
    EXPECT_EQ(me->AttackTarget.front().Get(), first);
    const int hp2 = second->CurHp(), hp3 = third->CurHp(), hp1 = first->CurHp();
    StepSeconds(2);
    // Two more blows in two seconds, each of CountDamage(1, 1, 10).
    EXPECT_EQ(first->CurHp(), hp1 - 20) << "area " << area;
    EXPECT_EQ(second->CurHp(), area ? hp2 - 20 : 1000) << "area " << area;
    EXPECT_EQ(third->CurHp(), area ? hp3 - 20 : 1000) << "area " << area;
    for (SoldierUnit* s : {me, first, second, third}) s->GetGameObject().SetActive(false);
    StepSeconds(0.1);
  }
}

// A melee blow strikes with splash on: what is left of it after killing its target goes on to
// the target's block mates, in the order they joined, wherever they stand.
TEST_F(SoldierTest, AKillingMeleeBlowPassesItsExcessToTheBlockMates) {
  SoldierUnit* me =
      MakeSoldier(GroupType::Player, {0, 0, 0}, Attr(100, 35, AttackType::Near, 0, 0, 1, 0));
  SoldierUnit* struck = MakeDummy(GroupType::Enemy, {0.995f, 0, 0}, 10, 1);
  SoldierUnit* second = MakeDummy(GroupType::Enemy, {-30, 0, 0}, 10, 1);
  SoldierUnit* third = MakeDummy(GroupType::Enemy, {-40, 0, 0}, 10, 1);
  SoldierUnit* fourth = MakeDummy(GroupType::Enemy, {-50, 0, 0}, 10, 1);
  SoldierUnit* otherBlock = MakeDummy(GroupType::Enemy, {-60, 0, 0}, 10, 2);
  me->Active();
  StepSeconds(1);
  // 35 on the first: 10 kill it, 25 pass on: the second and the third die, the fourth keeps 5.
  EXPECT_TRUE(struck->IsDead());
  EXPECT_TRUE(second->IsDead());
  EXPECT_TRUE(third->IsDead());
  EXPECT_EQ(fourth->CurHp(), 5);
  EXPECT_EQ(otherBlock->CurHp(), 10) << "another block takes none of it";
  EXPECT_EQ(mEnemies->TotalDamage(), 35);
}

TEST_F(SoldierTest, TheFirstMeleeContactStartsTheFightAndTheHitLandsOnTime) {
  // Runs to a standing enemy, touches it, strikes: the hit 0.6 × len after the attack began.
  SoldierUnit* me = MakeSoldier(GroupType::Player, {0, 0, 0}, Attr(100, 10));
  SoldierUnit* target = MakeDummy(GroupType::Enemy, {4, 0, 0}, 1000);
  me->Active();
  EXPECT_EQ(me->StateMachine().CurrentState(), "SoldierStateRun");
  Steps(1);
  EXPECT_EQ(me->CurrentState, "SoldierStateIdle");
  Steps(1);
  EXPECT_EQ(me->MoveTarget.Get(), target);
  int steps = 0;
  while (me->CurrentState != "SoldierStateAttack" && steps < 200) {
    Steps(1);
    ++steps;
  }
  ASSERT_LT(steps, 200);
  EXPECT_EQ(me->AttackTarget.front().Get(), target);
  const float hit = GetAttackTiming(Utils::GetAtkAniLength(me->BType, me->Level), 1).hitDelay;
  StepSeconds(hit - 0.06);
  EXPECT_EQ(target->CurHp(), 1000);
  StepSeconds(0.1);
  EXPECT_EQ(target->CurHp(), 1000 - Utils::CountDamage(1, 1, 10));
  EXPECT_EQ(mEnemies->TotalDamage(), Utils::CountDamage(1, 1, 10));
}

// The run's target is chosen once, in Idle: a nearer enemy turning up on the way does not turn
// the soldier, which keeps running at the one it picked until that one dies.
TEST_F(SoldierTest, ARunningSoldierKeepsTheTargetItPickedUntilItDies) {
  SoldierUnit* me = MakeSoldier(GroupType::Player, {0, 0, 0}, Attr(100, 10));
  SoldierUnit* far = MakeDummy(GroupType::Enemy, {30, 0, 0}, 1000);
  me->Active();
  StepSeconds(0.2);
  ASSERT_EQ(me->MoveTarget.Get(), far);
  ASSERT_EQ(me->CurrentState, "SoldierStateRun");
  // Beside the path, three units off: far nearer than the first pick, yet out of touch.
  const Vec3 at = me->GetTransform().Position();
  SoldierUnit* near = MakeDummy(GroupType::Enemy, {at.x + 1, 0, 3}, 1000);
  StepSeconds(0.5);
  EXPECT_EQ(me->MoveTarget.Get(), far);
  EXPECT_EQ(me->CurrentState, "SoldierStateRun");
  const Vec3 now = me->GetTransform().Position();
  EXPECT_GT(now.x, at.x + 1) << "still running along the x axis, at the first pick";
  EXPECT_NEAR(now.z, 0, 0.05f);
  // Once it is dead, the next Idle picks the nearest one left.
  far->Die();
  StepSeconds(0.1);
  EXPECT_EQ(me->MoveTarget.Get(), near);
}

TEST_F(SoldierTest, EveryBlowSoundsItsTypesAndLevelsAttackAtSixTenths) {
  struct Case {
    BlockType type;
    int level;
    const char* clip;  // the level table's: humans of levels 4 and 5 share level 4's
  };
  const Case cases[] = {{BlockType::Monster, 5, "Audio/Monster/Monster_05_Attack"},
                        {BlockType::Human, 5, "Audio/Human/Human_04_Attack"},
                        {BlockType::Human, 10, "Audio/Human/Human_08_Attack"}};
  float z = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clip);
    SoldierUnit* me = MakeSoldier(GroupType::Player, {0, 0, z},
                                  Attr(100, 10, AttackType::Near, 0, 0, 1, 0), c.type, c.level);
    SoldierUnit* target = MakeDummy(GroupType::Enemy, {0.9f, 0, z}, 1000);
    me->Active();
    const mf::PlayedOneShots::History& played = mf::PlayedOneShots::Of(*mEngine).Entries();
    // The first hit lands within a second of the touch; one blow, one sound.
    const int hp = target->CurHp();
    int steps = 0;
    while (target->CurHp() == hp && steps++ < 100) Steps(1);
    ASSERT_LT(target->CurHp(), hp);
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.back().label, "") << "a clip by path, of no kind";
    EXPECT_EQ(played.back().clip, c.clip);
    EXPECT_FLOAT_EQ(played.back().volume, 0.6f);
    const mf::AudioRecorder::Request& out = mf::test::Recorders().audio->Requests().back();
    EXPECT_EQ(out.kind, mf::AudioRecorder::Request::Kind::OneShot);
    EXPECT_EQ(out.clip, c.clip);
    EXPECT_FLOAT_EQ(out.volume, 0.6f);
    // A blow that finds its only enemy dead lands nothing and sounds nothing.
    const size_t sounds = mf::test::Recorders().audio->Requests().size();
    target->Die();
    StepSeconds(1.5);
    EXPECT_EQ(mf::test::Recorders().audio->Requests().size(), sounds);
    for (SoldierUnit* s : {me, target}) s->GetGameObject().SetActive(false);
    z += 100;
  }
}

TEST_F(SoldierTest, ADeadOnlyContactSendsTheSoldierBackToChooseANewTarget) {
  SoldierUnit* me =
      MakeSoldier(GroupType::Player, {0, 0, 0}, Attr(100, 10, AttackType::Near, 0, 0, 1, 0));
  SoldierUnit* touching = MakeDummy(GroupType::Enemy, {0.9f, 0, 0}, 1000);
  SoldierUnit* far = MakeDummy(GroupType::Enemy, {10, 0, 0}, 1000);
  me->Active();
  StepSeconds(0.3);
  ASSERT_EQ(me->CurrentState, "SoldierStateAttack");
  touching->Die();
  // Its death froze it: the contact ended silently and the dead entry is still listed.
  ASSERT_EQ(me->AttackTarget.size(), 1u);
  // At the next attack (within a second) it is dropped; Idle picks the far one.
  StepSeconds(1.1);
  EXPECT_TRUE(me->AttackTarget.empty());
  EXPECT_EQ(me->MoveTarget.Get(), far);
  EXPECT_EQ(me->CurrentState, "SoldierStateRun");
}

TEST_F(SoldierTest, TheBarShowsAtTheFirstHurtAndGoesAtDeathAndTheSoldierThreeSecondsLater) {
  content::ui::BuildPanelGame(mCanvas);
  PlayerData::Instance()->SetCurrentLevel(5);
  ASSERT_NE(mUi->OpenUI<PanelGame>(), nullptr);
  SoldierUnit* enemy = MakeSoldier(GroupType::Enemy, {0, 0, 0}, Attr(40, 1));
  SoldierUnit* ours = MakeSoldier(GroupType::Player, {0, 0, 30}, Attr(40, 1));
  enemy->Active();
  ours->Active();
  ASSERT_NE(enemy->HpBar(), nullptr);
  ASSERT_NE(ours->HpBar(), nullptr);
  EXPECT_FALSE(enemy->HpBar()->GetGameObject().ActiveSelf());
  // Red for the enemy, green for ours.
  EXPECT_EQ(enemy->HpBar()->ImgAvailable(), enemy->HpBar()->mImgRedHp.Get());
  EXPECT_EQ(ours->HpBar()->ImgAvailable(), ours->HpBar()->mImgGreenHp.Get());
  enemy->Hurt(10, true);
  EXPECT_TRUE(enemy->HpBar()->GetGameObject().ActiveSelf());
  EXPECT_FLOAT_EQ(enemy->HpBar()->ImgAvailable()->FillAmount(), 0.75f);
  enemy->Hurt(100, true);
  EXPECT_FALSE(enemy->HpBar()->GetGameObject().ActiveSelf());
  EXPECT_EQ(enemy->StateMachine().CurrentState(), "SoldierStateDead");
  EXPECT_FALSE(enemy->IsActive());
  EXPECT_FALSE(enemy->Collider()->IsEnabled());
  StepSeconds(2.9);
  EXPECT_TRUE(enemy->GetGameObject().ActiveSelf());
  StepSeconds(0.2);
  EXPECT_FALSE(enemy->GetGameObject().ActiveSelf());
}

TEST_F(SoldierTest, WithoutAnOpenFightPanelASoldierHasNoBar) {
  SoldierUnit* s = MakeSoldier(GroupType::Enemy, {0, 0, 0}, Attr(40, 1));
  s->Active();
  EXPECT_EQ(s->HpBar(), nullptr);
  s->Hurt(5, true);
  EXPECT_EQ(s->CurHp(), 35);
}

TEST_F(SoldierTest, OnceItsArmyHasWonASoldierCheersAndNoLongerMoves) {
  SoldierUnit* me = MakeSoldier(GroupType::Player, {0, 0, 0}, Attr(100, 10));
  MakeDummy(GroupType::Enemy, {20, 0, 0}, 1000);
  me->Active();
  StepSeconds(0.5);
  const Vec3 before = me->GetTransform().Position();
  ASSERT_GT(before.x, 0.5f);
  mPlayers->Win();
  StepSeconds(1);
  EXPECT_EQ(me->CurrentState, "SoldierStateWin");
  const Vec3 after = me->GetTransform().Position();
  EXPECT_NEAR(after.x, before.x, 0.05f);  // the last step's velocity may still carry it
  const Vec3 settled = after;
  StepSeconds(1);
  EXPECT_EQ(me->GetTransform().Position(), settled);
  EXPECT_TRUE(me->Avatar()->mAnimators.front()->IsTriggerSet("TriggerWin") ||
              me->Avatar()->mAnimators.front()->CurrentStateName() == "TriggerWin");
}

// A ranged soldier end to end: it sees the enemy in reach, shoots, and the arrow lands. Arrows
// come from the pool: the one that landed is the next one shot, so one is ever built.
TEST_F(SoldierTest, ARangedSoldierShootsArrowsThatLandOnItsTarget) {
  int arrowsMade = 0;
  const std::string bullet = Const::Path::GetBullet(BlockType::Human, 1);
  auto prefab = std::make_shared<mf::Prefab>([&arrowsMade](mf::Transform* pParent) {
    ++arrowsMade;
    mf::GameObject* go = mf::GameObject::Create("Arrow", pParent);
    go->AddComponent<Arrow>();
    return go;
  });
  mf::Resources::Register(bullet, [prefab] { return prefab; });
  const auto waiting = [&] { return mf::ObjectPool::Current().IdleCount(prefab.get()); };
  SoldierUnit* me = MakeSoldier(GroupType::Player, {0, 0, 0},
                                Attr(100, 10, AttackType::Far, 12, 0, 1, 0), BlockType::Human, 1);
  SoldierUnit* target = MakeDummy(GroupType::Enemy, {0, 0, 8}, 1000);
  me->Active();
  // In reach at once: the entry of Run already shoots.
  EXPECT_EQ(me->ShootTarget.Get(), target);
  const int perArrow = Utils::CountDamage(1, 1, 10);
  // The first step's check restarts the shot begun by the entry: releases at 0.5 s and then
  // every 0.8 s, each arrow 8 / 50 = 0.16 s in the air.
  StepSeconds(0.4);
  EXPECT_EQ(arrowsMade, 0);
  StepSeconds(0.2);
  EXPECT_EQ(arrowsMade, 1);
  EXPECT_EQ(waiting(), 0u);  // in the air
  EXPECT_EQ(target->CurHp(), 1000);
  StepSeconds(0.15);
  EXPECT_EQ(target->CurHp(), 1000 - perArrow);
  EXPECT_EQ(waiting(), 1u);  // landed, back in the pool
  StepSeconds(1.25);
  EXPECT_EQ(target->CurHp(), 1000 - 2 * perArrow);
  StepSeconds(0.4);
  EXPECT_EQ(target->CurHp(), 1000 - 3 * perArrow);
  EXPECT_EQ(arrowsMade, 1);
  EXPECT_EQ(me->CurrentState, "SoldierStateShoot");
  // Out of reach: the next shot finds nobody, the soldier goes to choose and runs.
  target->GetTransform().SetPosition({0, 0, 30});
  StepSeconds(1);
  EXPECT_EQ(me->CurrentState, "SoldierStateRun");
  EXPECT_EQ(me->MoveTarget.Get(), target);
}

}  // namespace
