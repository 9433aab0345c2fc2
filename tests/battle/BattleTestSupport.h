#pragma once
// Battle tests without the level run: soldiers made directly (body, capsule, an animator with
// the five triggers, the soldier), two army groups facing each other, and whole frames of game
// time. The game fixture gives the configuration, the player's record and a UI manager, so the
// fight panel and its health bars can be built where a test needs them.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "battle/EnemyManager.h"
#include "battle/GroupManager.h"
#include "battle/PlayerManager.h"
#include "battle/SoldierUnit.h"
#include "core/WarUnitAttr.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/ui/UiTestSupport.h"

namespace mf::test {

// A soldier model's controller: a state per trigger, named like it, each reached from any
// state.
inline std::shared_ptr<const AnimatorController> SoldierTestController() {
  AnimatorControllerBuilder b;
  for (const char* t : kSoldierACTriggerNames) b.Trigger(t);
  b.State("TriggerIdle", "Idle", 2.0f)
      .Loop()
      .State("TriggerRun", "Run", 0.8f)
      .Loop()
      .State("TriggerAttack", "Attack", 1.0f)
      .State("TriggerWin", "Cheer", 1.5f)
      .Loop()
      .State("TriggerDie", "Die", 1.2f);
  for (const char* t : kSoldierACTriggerNames) b.AnyStateTransition(t, {t});
  return b.Build();
}

class BattleTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    mController = SoldierTestController();
    mPlayers = GameObject::Create("PlayerGroup")->AddComponent<GroupManager>();
    mEnemies = GameObject::Create("EnemyGroup")->AddComponent<GroupManager>();
  }

  // One record of attributes; the rest stay at their defaults.
  static WarUnitAttr Attr(int pHp, int pDamage, AttackType pType = AttackType::Near,
                          float pDistance = 0, int pArea = 0, float pInterval = 1,
                          float pSpeed = 250) {
    WarUnitAttr a;
    a.MaxHP = pHp;
    a.Damage = pDamage;
    a.AtkType = pType;
    a.AtkDistance = pDistance;
    a.AtkArea = pArea;
    a.AtkInterval = pInterval;
    a.MoveSpeed = pSpeed;
    return a;
  }

  // A soldier as a unit model holds it, frozen, joined to the group of its side (the other
  // side's group as its opponent). Not activated.
  SoldierUnit* MakeSoldier(GroupType pSide, Vec3 pAt, const WarUnitAttr& pAttr,
                           BlockType pBType = BlockType::Monster, int pLevel = 1,
                           int pGroupID = 0) {
    GameObject* go = GameObject::Create(pSide == GroupType::Player ? "Ours" : "Theirs");
    go->GetTransform().SetPosition(pAt);
    go->AddComponent<Rigidbody>();
    auto* capsule = go->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.5f);
    go->AddComponent<Animator>(mController);
    auto* s = go->AddComponent<SoldierUnit>();
    s->BType = pBType;
    s->Level = pLevel;
    s->GroupID = pGroupID;
    s->Group = pSide;
    GroupManager* own = pSide == GroupType::Player ? mPlayers : mEnemies;
    s->AgainstGroup = pSide == GroupType::Player ? mEnemies : mPlayers;
    s->InitAttr(pAttr);
    own->AddSoldier(s);
    return s;
  }
  // A soldier that only stands there to be touched and hurt: frozen (it never acts), but
  // its collider is on, so it has contacts.
  SoldierUnit* MakeDummy(GroupType pSide, Vec3 pAt, int pHp, int pGroupID = 0) {
    SoldierUnit* s = MakeSoldier(pSide, pAt, Attr(pHp, 0), BlockType::Monster, 1, pGroupID);
    s->Collider()->SetEnabled(true);
    return s;
  }

  using UiTest::Frames;
  // Frames of one physics step each (0.02 s of game time at speed 1).
  void Steps(int pCount) { Frames(pCount, 0.02); }
  void StepSeconds(double pSeconds) { Steps(static_cast<int>(std::lround(pSeconds / 0.02))); }
  void Frames(int pCount, double pDt) {
    for (int i = 0; i < pCount; ++i) mEngine->Tick(pDt);
  }

  std::shared_ptr<const AnimatorController> mController;
  GroupManager* mPlayers = nullptr;
  GroupManager* mEnemies = nullptr;
};

}  // namespace mf::test
