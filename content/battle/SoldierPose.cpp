#include "content/battle/SoldierPose.h"

#include <algorithm>
#include <cmath>

#include "battle/SoldierACTrigger.h"
#include "battle/SoldierStates.h"
#include "battle/SoldierUnit.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"

namespace content::battle {

namespace {

constexpr float kTau = 6.2831853f;
// A monster's arms are up over its head for this share of the time before the blow; the rest is
// the slam down.
constexpr float kWindUpShare = 0.75f;

float SmoothStep(float pT) {
  const float t = std::clamp(pT, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

float Fraction(float pT) { return pT - std::floor(pT); }

}  // namespace

SoldierPose::Motion SoldierPose::MotionOf(const std::string& pStateName) const {
  if (pStateName == ToString(SoldierACTrigger::TriggerIdle)) return Motion::Idle;
  if (pStateName == ToString(SoldierACTrigger::TriggerRun)) return Motion::Run;
  if (pStateName == ToString(SoldierACTrigger::TriggerAttack)) return Motion::Attack;
  if (pStateName == ToString(SoldierACTrigger::TriggerWin)) return Motion::Win;
  if (pStateName == ToString(SoldierACTrigger::TriggerDie)) return Motion::Die;
  return Motion::None;
}

void SoldierPose::OnLateUpdate() {
  // The pose moves only the drawn parts (no collider, no hit rides on them): a run nobody
  // watches skips it. The next shown frame poses from the animator's state as usual.
  if (!mf::Application::Presentation(GetEngine())) return;
  mf::Animator* animator = mAnimator.Get();
  if (!animator) return;
  const std::string& state = animator->CurrentStateName();
  if (&state != mLastState) {
    mLastState = &state;
    mMotion = MotionOf(state);
    if (mMotion == Motion::Attack) {
      // The clip plays at the battle's attack speed, which is not always its own length a
      // second: the blow is drawn where the battle's timer deals it, not at a fixed share.
      const SoldierUnit* soldier = mSoldier.Get();
      const AttackPhases phases =
          GetAttackPhases(animator->CurrentClipLength(), soldier ? soldier->AtkInterval : 1.0f);
      mStrike = std::max(phases.hit, 0.05f);
      mRecovered = std::max(phases.end, mStrike + 0.05f);
    }
  }
  const float t = animator->NormalizedTime();
  // Resting soldiers (on the board, before the fight) cost one comparison a frame.
  if (mMotion == Motion::Idle && mPhase == 0) return;
  Pose(mMotion, t);
}

void SoldierPose::Pose(Motion pMotion, float pPhase) {
  mf::Transform* model = mModel.Get();
  if (!model) return;
  mf::Vec3 lift;
  float pitch = 0;  // degrees about x: positive leans forward (the head towards +z)
  float armSwing = 0;
  float armSpread = 0;
  float draw = 0;  // 0..1: how far the string is pulled back
  switch (pMotion) {
    case Motion::None:
    case Motion::Idle: pPhase = 0; break;
    case Motion::Run: {
      const float f = Fraction(pPhase);
      lift.y = std::abs(std::sin(f * kTau)) * 0.14f * mSize;
      pitch = 10;
      armSwing = std::sin(f * kTau) * 35;
      break;
    }
    case Motion::Attack: {
      const float f = std::clamp(pPhase, 0.0f, 1.0f);
      const float windUp = mStrike * kWindUpShare;
      // Back at rest by the time the next attack restarts the clip.
      const float recovery = SmoothStep((f - mStrike) / (mRecovered - mStrike));
      if (mLook == Look::Monster) {
        // Wind up over the head, slam down in front on the strike, come back. (Negative about
        // x swings a hanging arm forwards and up.)
        if (f < windUp) {
          const float k = SmoothStep(f / windUp);
          armSwing = -155 * k;
          pitch = -8 * k;
        } else if (f < mStrike) {
          const float k = SmoothStep((f - windUp) / (mStrike - windUp));
          armSwing = -155 + 115 * k;
          pitch = -8 + 26 * k;
        } else {
          armSwing = -40 * (1 - recovery);
          pitch = 18 * (1 - recovery);
        }
      } else {
        // Draw the string back until the release, then it snaps home and the archer recoils.
        if (f < mStrike) {
          draw = SmoothStep(f / mStrike);
        } else {
          pitch = -6 * (1 - recovery);
        }
      }
      break;
    }
    case Motion::Win: {
      const float f = Fraction(pPhase);
      lift.y = std::sin(f * 3.1415927f) * 0.5f * mSize;
      armSwing = -170;
      armSpread = 20;
      break;
    }
    case Motion::Die: {
      const float k = SmoothStep(pPhase / 0.45f);
      pitch = -90 * k;
      lift.y = -0.05f * mSize * k;
      break;
    }
  }
  mPhase = pPhase;
  model->SetLocalPosition(lift);
  model->SetLocalEulerAngles({pitch, 0, 0});
  if (mf::Transform* l = mShoulderL.Get()) l->SetLocalEulerAngles({armSwing, 0, -armSpread - 8});
  if (mf::Transform* r = mShoulderR.Get()) {
    // While running the arms swing in turn; otherwise together.
    const float swingR = pMotion == Motion::Run ? -armSwing : armSwing;
    r->SetLocalEulerAngles({swingR, 0, armSpread + 8});
  }
  if (mf::Transform* s = mString.Get())
    s->SetLocalPosition({mStringRest.x, mStringRest.y, mStringRest.z - draw * 0.3f * mSize});
}

}  // namespace content::battle
