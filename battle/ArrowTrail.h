#pragma once
// The streak behind a flying arrow: two thin translucent boxes behind its fletching, the nearer
// brighter, that stretch with the distance flown up to their full length (so none pokes out
// behind the bow at the release) and move with the arrow. Picture only: it reads the arrow and
// writes nothing the battle reads, and with the presentation off it does nothing. The boxes are
// one kind of mesh, so every arrow's streak in the air is one instanced draw.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace mf {
class Transform;
}
class Arrow;

class ArrowTrail : public mf::Component {
 public:
  // The two halves are the arrow's children of these names.
  static constexpr const char* kNearName = "TrailNear";  // the bright half, by the fletching
  static constexpr const char* kFarName = "TrailFar";    // the faint half, behind it

  // Set by the template.
  float mLength = 1.6f;  // both halves at full length, world units
  float mWidth = 0.05f;
  float mBehind = 0.35f;  // from the arrow's origin back to where the streak begins

  // How long the streak is now (0 before the arrow has flown past its own fletching).
  float CurrentLength() const { return mCurrent; }
  // The arrow and the halves, found at every start: a pooled arrow's parts are new to every
  // handle at each use.
  Arrow* GetArrow() const { return mArrow.Get(); }
  mf::Transform* Near() const { return mNear.Get(); }
  mf::Transform* Far() const { return mFar.Get(); }

  bool Reusable() const override { return true; }

 protected:
  void OnStart() override;
  void OnLateUpdate() override;
  uint32_t HookMask() const override { return kHookLateUpdate | kHookEvents; }
  void ResetForReuse() override { mCurrent = 0; }

 private:
  float mCurrent = 0;
  mf::Ref<Arrow> mArrow;
  mf::Ref<mf::Transform> mNear;
  mf::Ref<mf::Transform> mFar;
};
