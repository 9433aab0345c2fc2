// War units: attributes, hurts and deaths with their events.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "battle/WarUnit.h"
#include "platform/engine/GameObject.h"
#include "tests/support/EngineFixture.h"

namespace {

// A war unit that writes down its own hooks beside what the subscribers of its events see,
// so one list shows the order of everything a hurt does.
class RecordingUnit : public WarUnit {
 public:
  std::vector<std::string>* log = nullptr;
  bool transformCachedAtAwake = false;
  int awakeCount = 0;

  void Subscribe(mf::Ref<mf::Object> pOwner) {
    DelHurt.Add(pOwner, [this](int pLost) { Write("DelHurt " + std::to_string(pLost)); });
    DelDie.Add(pOwner, [this](WarUnit* pUnit) {
      Write(std::string("DelDie ") + (pUnit == this ? "self" : "other"));
    });
    DelSplash.Add(pOwner, [this](WarUnit* pUnit, int pOverflow) {
      Write(std::string("DelSplash ") + (pUnit == this ? "self " : "other ") +
            std::to_string(pOverflow));
    });
  }
  int HpNow() const { return mCurHp; }

 protected:
  void AwakeInit() override {
    ++awakeCount;
    transformCachedAtAwake = mTrans == &GetTransform();
  }
  void HandleHurt(int pDamage) override { Write("HandleHurt " + std::to_string(pDamage)); }
  void HandleDie() override {
    Write("HandleDie hp " + std::to_string(mCurHp) + (IsDead() ? " dead" : " alive"));
  }

 private:
  void Write(const std::string& pLine) {
    if (log) log->push_back(pLine);
  }
};

class WarUnitTest : public mf::test::EngineTest {
 protected:
  // A unit with pHp hit points whose hooks write to mLog, and its events too when pSubscribed.
  RecordingUnit* MakeUnit(int pHp, bool pSubscribed = true) {
    auto* unit = mf::GameObject::Create("Soldier")->AddComponent<RecordingUnit>();
    unit->log = &mLog;
    WarUnitAttr attr;
    attr.MaxHP = pHp;
    unit->InitAttr(attr);
    mOwner = mf::GameObject::Create("Group");
    if (pSubscribed) unit->Subscribe(mOwner);
    return unit;
  }
  std::vector<std::string> mLog;
  mf::GameObject* mOwner = nullptr;
};

TEST_F(WarUnitTest, AHitLargerThanTheHitPointsKillsAndOverflows) {
  struct Case {
    const char* what;
    bool splash;
    bool subscribed;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"splash",
       true,
       true,
       {"HandleHurt 8", "DelHurt 5", "HandleDie hp 0 dead", "DelDie self", "DelSplash self 3"}},
      // Without splash the overflow is still returned, but nobody hears of it.
      {"no splash",
       false,
       true,
       {"HandleHurt 8", "DelHurt 5", "HandleDie hp 0 dead", "DelDie self"}},
      // A unit nobody listens to (not in a group yet) hurts and dies all the same.
      {"nobody listening", true, false, {"HandleHurt 8", "HandleDie hp 0 dead"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    mLog.clear();
    RecordingUnit* unit = MakeUnit(5, c.subscribed);
    EXPECT_EQ(unit->Hurt(8, c.splash), 3);
    EXPECT_EQ(mLog, c.expected);
    EXPECT_TRUE(unit->IsDead());
    EXPECT_EQ(unit->HpNow(), 0);
    // DelDie is spent: nothing is left to raise it to.
    EXPECT_TRUE(unit->DelDie.Empty());
    EXPECT_EQ(unit->DelHurt.Empty(), !c.subscribed);
  }
}

TEST_F(WarUnitTest, HitsThatDoNotOverflow) {
  struct Case {
    const char* what;
    int hp;
    int damage;
    int hpAfter;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"a hit of 0 still hurts", 5, 0, 5, {"HandleHurt 0", "DelHurt 0"}},
      {"a wound", 5, 2, 3, {"HandleHurt 2", "DelHurt 2"}},
      {"an exact kill has nothing to pass on",
       5,
       5,
       0,
       {"HandleHurt 5", "DelHurt 5", "HandleDie hp 0 dead", "DelDie self"}},
      // Nothing heals: a negative hit is a hit of 0.
      {"a negative hit", 5, -4, 5, {"HandleHurt 0", "DelHurt 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    mLog.clear();
    RecordingUnit* unit = MakeUnit(c.hp);
    EXPECT_EQ(unit->Hurt(c.damage, true), 0);
    EXPECT_EQ(unit->HpNow(), c.hpAfter);
    EXPECT_EQ(mLog, c.expected);
  }
}

TEST_F(WarUnitTest, TheLargestHitOverflowsWithoutWrapping) {
  RecordingUnit* unit = MakeUnit(5);
  EXPECT_EQ(unit->Hurt(INT_MAX, true), INT_MAX - 5);
  EXPECT_EQ(mLog.back(), "DelSplash self " + std::to_string(INT_MAX - 5));
  EXPECT_EQ(mLog[1], "DelHurt 5");
}

TEST_F(WarUnitTest, ADeadUnitTakesNothing) {
  RecordingUnit* unit = MakeUnit(5);
  ASSERT_EQ(unit->Hurt(5, true), 0);
  // A second subscriber after the death, as a late listener would be.
  int late = 0;
  unit->DelDie.Add([&](WarUnit*) { ++late; });
  unit->DelSplash.Add([&](WarUnit*, int) { ++late; });
  mLog.clear();
  for (int damage : {0, 1, 8, INT_MAX}) {
    EXPECT_EQ(unit->Hurt(damage, true), 0);
    EXPECT_EQ(unit->Hurt(damage, false), 0);
  }
  EXPECT_TRUE(mLog.empty());
  EXPECT_EQ(late, 0);
  EXPECT_EQ(unit->HpNow(), 0);
}

TEST_F(WarUnitTest, DieRaisesItsEventOnceThenClearsIt) {
  RecordingUnit* unit = MakeUnit(5);
  int second = 0;
  // A subscriber that subscribes again while the death is raised: that one is cleared too.
  unit->DelDie.Add([&](WarUnit* pUnit) {
    ++second;
    pUnit->DelDie.Add([&](WarUnit*) { ++second; });
  });
  unit->Die();
  EXPECT_EQ(mLog, (std::vector<std::string>{"HandleDie hp 0 dead", "DelDie self"}));
  EXPECT_EQ(second, 1);
  EXPECT_TRUE(unit->DelDie.Empty());
  // Dying again (a direct call) runs the unit's own death, but there is no one left to tell.
  unit->Die();
  EXPECT_EQ(mLog.back(), "HandleDie hp 0 dead");
  EXPECT_EQ(second, 1);
}

TEST_F(WarUnitTest, InitAttrCopiesTheRecordAndHeals) {
  auto* unit = mf::GameObject::Create("Soldier")->AddComponent<RecordingUnit>();
  // Before it is given attributes a unit has no hit points and the record's defaults.
  EXPECT_TRUE(unit->IsDead());
  EXPECT_EQ(unit->MaxHP, 5);
  EXPECT_EQ(unit->Damage, 1);
  EXPECT_EQ(unit->MoveSpeed, 30.0f);
  EXPECT_EQ(unit->AtkType, AttackType::Near);
  EXPECT_EQ(unit->AtkInterval, 1.0f);
  EXPECT_EQ(unit->Hurt(3, true), 0);

  WarUnitAttr attr;
  attr.MaxHP = 25;
  attr.Damage = 7;
  attr.MoveSpeed = 2.5f;
  attr.AtkType = AttackType::Far;
  attr.AtkDistance = 12;
  attr.AtkArea = 1;
  attr.AtkInterval = 0.75f;
  unit->InitAttr(attr);
  EXPECT_EQ(unit->MaxHP, 25);
  EXPECT_EQ(unit->Damage, 7);
  EXPECT_EQ(unit->MoveSpeed, 2.5f);
  EXPECT_EQ(unit->AtkType, AttackType::Far);
  EXPECT_EQ(unit->AtkDistance, 12.0f);
  EXPECT_EQ(unit->AtkArea, 1);
  EXPECT_EQ(unit->AtkInterval, 0.75f);
  EXPECT_EQ(unit->HpNow(), 25);
  EXPECT_FALSE(unit->IsDead());

  // A record without hit points makes a unit that is dead from the start, never one below 0.
  attr.MaxHP = -3;
  unit->InitAttr(attr);
  EXPECT_EQ(unit->HpNow(), 0);
  EXPECT_TRUE(unit->IsDead());
}

TEST_F(WarUnitTest, TheTransformIsCachedBeforeTheKindSetsItselfUp) {
  mf::GameObject* board = mf::GameObject::Create("Board");
  board->GetTransform().SetLocalPosition({10, 0, 5});
  auto* active =
      mf::GameObject::Create("Soldier", &board->GetTransform())->AddComponent<RecordingUnit>();
  EXPECT_EQ(active->awakeCount, 1);
  EXPECT_TRUE(active->transformCachedAtAwake);

  // A soldier of a block whose model was never shown is created only at its first activation,
  // yet it is a target all the same and must tell where it stands.
  mf::GameObject* hidden = mf::GameObject::CreateInactive("Hidden", &board->GetTransform());
  hidden->GetTransform().SetLocalPosition({1, 2, 3});
  auto* waiting = hidden->AddComponent<RecordingUnit>();
  EXPECT_EQ(waiting->awakeCount, 0);
  EXPECT_EQ(waiting->RelativePos({100, 100, 100}), (mf::Vec3{11, 2, 8}));
  hidden->SetActive(true);
  EXPECT_EQ(waiting->awakeCount, 1);
  EXPECT_TRUE(waiting->transformCachedAtAwake);

  // The world position, whatever the reference.
  board->GetTransform().SetLocalPosition({-4, 0, 0});
  EXPECT_EQ(waiting->RelativePos(mf::Vec3::Zero()), (mf::Vec3{-3, 2, 3}));
  EXPECT_EQ(active->RelativePos({7, 7, 7}), (mf::Vec3{-4, 0, 0}));
}

}  // namespace
