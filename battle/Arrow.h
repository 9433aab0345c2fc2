#pragma once
// An arrow: flies in a straight line at constant speed to where its target stood when it was
// released (at the target's height + 1), then shows its impact, plays its sound and hurts the
// target with splash on. It never collides on the way. Arrows come from the object pool and go
// back to it when they land (ObjectPool): Init arms a reused one exactly as a fresh one.
#include <memory>
#include <string>

#include "core/WarUnitAttr.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Resources.h"

class WarUnit;

class Arrow : public mf::Component {
 public:
  // Set by the template.
  float mSpeed = 50;  // world units a second
  std::shared_ptr<const mf::Prefab> mPfbExplode;
  std::shared_ptr<const mf::AudioClip> mShootSound;
  std::shared_ptr<const mf::AudioClip> mHitSound;

  // Arms the arrow: place, aim, flight time, the shoot sound; then it flies.
  void Init(GroupType pGroup, int pAtkVal, mf::Vec3 pInitPos, mf::Vec3 pTargetPos,
            WarUnit* pTarget);
  // The impact: effect at the aim point, hit sound, the hurt (splash on), then the arrow goes.
  void Hit();

  bool IsActive() const { return mIsActive; }
  float TimeLeft() const { return mTimer; }
  mf::Vec3 InitPos() const { return mInitPos; }
  mf::Vec3 TargetPos() const { return mTargetPos; }
  mf::Vec3 Direction() const { return mDirection; }
  GroupType MasterGroup() const { return mMasterGroup; }
  int AtkVal() const { return mAtkVal; }
  WarUnit* Target() const { return mTarget.Get(); }

 protected:
  void OnCreate() override;
  // The flight, on game time.
  void OnUpdate() override;
  uint32_t HookMask() const override { return kHookUpdate | kHookEvents; }
  bool Reusable() const override { return true; }
  void ResetForReuse() override;

 private:
  GroupType mMasterGroup = GroupType::Player;
  int mAtkVal = 0;
  mf::Ref<mf::Transform> mTrans;
  float mTimer = 0;
  mf::Vec3 mInitPos;
  mf::Vec3 mTargetPos;
  mf::Vec3 mDirection;
  mf::Ref<WarUnit> mTarget;
  bool mIsActive = false;
};
