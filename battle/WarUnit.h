#pragma once
// A fighter of the battle: hit points, the attributes from its card, its side, the opposing
// army group and the three events of being hurt, dying and overflowing a killing blow. The
// soldier is the one concrete kind; the army groups listen to the events.
#include <string>

#include "core/BlockType.h"
#include "core/WarUnitAttr.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

// The army group of one side, a component of its own (it owns the list of its soldiers).
class GroupManager;

class WarUnit : public mf::Component {
 public:
  // Once, when the unit dies; cleared after it is raised, so it never fires twice.
  mf::Event<WarUnit*> DelDie;
  // Every hurt, with the hit points actually lost (never more than the unit had).
  mf::Event<int> DelHurt;
  // A splashing hit that was more than the unit had left, with what was left over.
  mf::Event<WarUnit*, int> DelSplash;

  // Copied from the board block the soldier stands on.
  BlockType BType = BlockType::Monster;
  int Level = 0;
  // The board slot of that block: the soldiers of one block share it.
  int GroupID = 0;
  GroupType Group = GroupType::Player;
  mf::Ref<GroupManager> AgainstGroup;
  // From the attributes (InitAttr).
  int MaxHP = 5;
  int Damage = 1;
  float MoveSpeed = 30;
  AttackType AtkType = AttackType::Near;
  float AtkDistance = 0;
  int AtkArea = 0;
  float AtkInterval = 1;

  // Dead from 0 hit points on; a unit that was never given attributes has none.
  bool IsDead() const { return mCurHp <= 0; }
  int CurHp() const { return mCurHp; }

  // Takes the seven attributes and starts at full health.
  virtual void InitAttr(const WarUnitAttr& pAttr);
  // The unit's world position. The reference is for kinds that aim at a point of their own;
  // war units and soldiers ignore it.
  virtual mf::Vec3 RelativePos(mf::Vec3 pRefPos);

  // Applies a hit and returns what was left over beyond the unit's hit points (also without
  // splash). A dead unit takes nothing and returns 0, so a late arrow is harmless.
  int Hurt(int pDamage, bool pSplash);
  // Hit points to 0, the kind's own death, then DelDie (cleared after it is raised).
  void Die();

 protected:
  // The kind's own set-up, right after the transform is cached when the object is created.
  virtual void AwakeInit() {}
  // Every hurt, with the whole damage of the hit.
  virtual void HandleHurt(int /*pDamage*/) {}
  virtual void HandleDie() {}

  // Caches the transform, then AwakeInit: kinds set themselves up there.
  void OnCreate() final;

  int mCurHp = 0;
  mf::Ref<mf::Transform> mTrans;
};
