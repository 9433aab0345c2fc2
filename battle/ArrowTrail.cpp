#include "battle/ArrowTrail.h"

#include <algorithm>
#include <string>

#include "battle/Arrow.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace {
// The bright half's share of the streak.
constexpr float kNearShare = 0.45f;

void PlaceHalf(mf::Transform* pHalf, float pFrom, float pLength, float pWidth) {
  if (!pHalf) return;
  // A box of length 0 would still be a (degenerate) instance: a streak not yet out has none.
  pHalf->GetGameObject().SetActive(pLength > 0.01f);
  pHalf->SetLocalPosition({0, 0, -(pFrom + pLength / 2)});
  pHalf->SetLocalScale({pWidth, pWidth, std::max(pLength, 0.01f)});
}
}  // namespace

void ArrowTrail::OnStart() {
  mArrow = GetGameObject().GetComponent<Arrow>();
  mNear = nullptr;
  mFar = nullptr;
  for (mf::Transform* child : GetTransform().Children()) {
    const std::string& name = child->GetGameObject().Name();
    if (name == kNearName) mNear = child;
    if (name == kFarName) mFar = child;
  }
}

void ArrowTrail::OnLateUpdate() {
  if (!mf::Application::Presentation(GetEngine())) return;
  const Arrow* arrow = mArrow.Get();
  if (!arrow) return;
  const float flown = mf::Distance(arrow->InitPos(), GetTransform().Position());
  mCurrent = std::clamp(flown - mBehind, 0.0f, mLength);
  const float nearLength = std::min(mCurrent, mLength * kNearShare);
  PlaceHalf(mNear.Get(), mBehind, nearLength, mWidth);
  PlaceHalf(mFar.Get(), mBehind + nearLength, mCurrent - nearLength, mWidth * 0.7f);
}
