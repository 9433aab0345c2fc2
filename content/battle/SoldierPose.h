#pragma once
// The soldiers' visible motion until the art arrives: every frame, after the animators have
// advanced, it reads the soldier's animator (current state and normalised time) and poses the
// model's parts: a bob while running, a swing of both arms (monsters) or a draw and release of
// the bow string (humans) during the attack clip, a hop while cheering, a fall backwards when
// dead. It runs for every soldier in the battle, so the parts are cached by the model builder
// and nothing is looked up by name per frame.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace mf {
class Animator;
class Transform;
}  // namespace mf
class SoldierUnit;

namespace content::battle {

class SoldierPose : public mf::Component {
 public:
  enum class Look { Monster, Human };
  // What the pose is of; the states it knows by the trigger names of their controller.
  enum class Motion { None, Idle, Run, Attack, Win, Die };

  // Set by the model builder.
  Look mLook = Look::Monster;
  float mSize = 1;                    // the model's scale: bobs and hops grow with it
  mf::Ref<mf::Animator> mAnimator;    // the soldier's
  mf::Ref<SoldierUnit> mSoldier;      // whose attack interval times the blow with the hit
  mf::Ref<mf::Transform> mModel;      // the parts' root, at the soldier's feet
  mf::Ref<mf::Transform> mShoulderL;  // monsters: the arms' pivots
  mf::Ref<mf::Transform> mShoulderR;
  mf::Ref<mf::Transform> mBow;  // humans: the bow, and its string's rest place on it
  mf::Ref<mf::Transform> mString;
  mf::Vec3 mStringRest;

  // The motion shown last and its phase (0..1 through the clip; loops wrap).
  Motion CurrentMotion() const { return mMotion; }
  float Phase() const { return mPhase; }
  // Where in the attack clip the blow lands (or the string is let go) and the motion is over:
  // the battle's hit moment, worked out when the attack begins.
  float StrikePhase() const { return mStrike; }
  float RecoveredPhase() const { return mRecovered; }

 protected:
  void OnLateUpdate() override;
  uint32_t HookMask() const override { return kHookLateUpdate | kHookEvents; }

 private:
  void Pose(Motion pMotion, float pPhase);
  Motion MotionOf(const std::string& pStateName) const;

  // The animator's state name is a reference into its controller, so a change of address is
  // a change of state, and the names are compared only then.
  const std::string* mLastState = nullptr;
  Motion mMotion = Motion::None;
  float mPhase = -1;
  float mStrike = 0.6f;
  float mRecovered = 1;
};

}  // namespace content::battle
