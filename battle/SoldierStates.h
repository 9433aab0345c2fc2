#pragma once
// The six behaviour states of a soldier. Each soldier's machine makes one of each on first use
// and keeps it (with its timers) for the soldier's life.
#include <memory>
#include <vector>

#include "core/BaseState.h"
#include "platform/engine/Resources.h"

namespace mf {
struct AudioClip;
}

class SoldierUnit;
class TimerUnit;
class WarUnit;

// Picks the nearest living enemy at any distance as MoveTarget; with one, runs.
class SoldierStateIdle : public BaseState<SoldierUnit> {
 public:
  void EnterState(StateType pLastState) override;
  void ExecuteState(float pDeltaTime) override;
};

// Shoots (ranged) or strikes (melee) what is in reach, else runs at MoveTarget; without one,
// back to Idle. The entry runs the step's shoot or attack check first.
class SoldierStateRun : public BaseState<SoldierUnit> {
 public:
  void EnterState(StateType pLastState) override;
  void ExecuteState(float pDeltaTime) override;

 private:
  // The shoot or attack check of a step; true when it changed the state.
  bool CheckAttack();
};

// Melee: strikes the first touching enemy (every touching one with AtkArea), again and again on
// its two timers, until nothing living touches the soldier.
class SoldierStateAttack : public BaseState<SoldierUnit> {
 public:
  void EnterState(StateType pLastState) override;
  void ExitState(StateType pNextState) override;

  std::shared_ptr<TimerUnit> mAttackTimer;  // the hit
  std::shared_ptr<TimerUnit> mActiveTimer;  // the next attack
  float mAtkAniLength = 1;

 private:
  void AttackOnce();
  void MeleeHit();
  // The hit's dead entries, kept to reuse its storage from one hit to the next.
  std::vector<WarUnit*> mDeadSeen;
  // The blow's effect and sound, loaded on the first hit: a soldier's type and level never
  // change, and building their paths on every blow cost allocations.
  std::shared_ptr<const mf::Prefab> mHitFx;
  std::shared_ptr<const mf::AudioClip> mHitSound;
  bool mHitLoaded = false;
};

// Ranged: shoots the nearest enemy in reach, again and again on its two timers, until none is
// in reach.
class SoldierStateShoot : public BaseState<SoldierUnit> {
 public:
  void EnterState(StateType pLastState) override;
  void ExitState(StateType pNextState) override;

  std::shared_ptr<TimerUnit> mShootTimer;   // the arrow's release
  std::shared_ptr<TimerUnit> mActiveTimer;  // the next shot
  float mAtkAniLength = 1;
  std::shared_ptr<const mf::Prefab> mArrowPrefab;  // loaded on the first entry

 private:
  void ShootOnce();
  void ReleaseArrow();
  bool mArrowLoaded = false;
  // The release's flash at the bow, the archer's attack effect: picture only, from the pool.
  std::shared_ptr<const mf::Prefab> mReleaseFx;
};

class SoldierStateWin : public BaseState<SoldierUnit> {
 public:
  void EnterState(StateType pLastState) override;
};

class SoldierStateDead : public BaseState<SoldierUnit> {
 public:
  void EnterState(StateType pLastState) override;
};

// The timing of one attack from the clip length and the attack interval: the clip speed, when
// the hit (or the release) lands and when the next attack begins, in seconds of game time.
struct AttackTiming {
  float speed = 1;
  float hitDelay = 0.6f;
  float repeatDelay = 1;
};
// len = the attack clip's length, interval = AtkInterval.
AttackTiming GetAttackTiming(float pAniLength, float pInterval);

// The same moments in the attack clip's normalised time, for whatever shows the attack: the hit
// lands at `hit`, and the next attack restarts the clip at `end` (1 when the clip ends first).
// A clip shorter than the interval plays slower than its length, so the hit is not at 0.6 of
// the clip: a level-1 archer (clip 0.8 s) releases at 0.48 of it.
struct AttackPhases {
  float hit = 0.6f;
  float end = 1;
};
AttackPhases GetAttackPhases(float pAniLength, float pInterval);
