#include "battle/WarUnit.h"

#include <algorithm>
#include <cstdint>

void WarUnit::OnCreate() {
  mTrans = &GetTransform();
  AwakeInit();
}

void WarUnit::InitAttr(const WarUnitAttr& pAttr) {
  MaxHP = pAttr.MaxHP;
  Damage = pAttr.Damage;
  MoveSpeed = pAttr.MoveSpeed;
  AtkType = pAttr.AtkType;
  AtkDistance = pAttr.AtkDistance;
  AtkArea = pAttr.AtkArea;
  AtkInterval = pAttr.AtkInterval;
  // A record with negative hit points makes a unit that is dead from the start, not one
  // below 0 (a hit on it would read as overflow).
  mCurHp = std::max(0, MaxHP);
}

mf::Vec3 WarUnit::RelativePos(mf::Vec3 /*pRefPos*/) {
  // A soldier whose object was created inactive and never shown has no cached transform yet,
  // but is still a target the groups measure.
  return mTrans ? mTrans->Position() : GetTransform().Position();
}

int WarUnit::Hurt(int pDamage, bool pSplash) {
  if (mCurHp <= 0) return 0;
  // Nothing heals: a negative hit counts as a hit of 0.
  const int damage = std::max(0, pDamage);
  const int lost = std::min(damage, mCurHp);
  // mCurHp is at least 1 here, so the difference and its absolute value stay within int.
  const int left = mCurHp - damage;
  const int overflow = left < 0 ? -left : 0;
  mCurHp = std::max(0, left);
  HandleHurt(damage);
  DelHurt.Raise(lost);
  if (mCurHp <= 0) Die();
  if (overflow > 0 && pSplash) DelSplash.Raise(this, overflow);
  return overflow;
}

void WarUnit::Die() {
  mCurHp = 0;
  HandleDie();
  DelDie.Raise(this);
  DelDie.Clear();
}
