#include "platform/ui/RectTransform.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Widgets.h"

namespace mf {

Rect RectTransform::ParentRect() const {
  if (auto* p = dynamic_cast<const RectTransform*>(GetParent())) return p->CanvasRect();
  return {0, 0, kCanvasWidth, kCanvasHeight};
}

Vec2 RectTransform::RectSize() const {
  if (GetGameObject().GetComponent<Canvas>()) return {kCanvasWidth, kCanvasHeight};
  Rect pr = ParentRect();
  return {(mAnchorMax.x - mAnchorMin.x) * pr.width + mSizeDelta.x,
          (mAnchorMax.y - mAnchorMin.y) * pr.height + mSizeDelta.y};
}

Rect RectTransform::CanvasRect() const {
  // A canvas is the whole logical screen, whatever its own rectangle says.
  if (GetGameObject().GetComponent<Canvas>()) return {0, 0, kCanvasWidth, kCanvasHeight};
  Rect pr = ParentRect();
  Vec2 size{(mAnchorMax.x - mAnchorMin.x) * pr.width + mSizeDelta.x,
            (mAnchorMax.y - mAnchorMin.y) * pr.height + mSizeDelta.y};
  // The anchor reference point: where the pivot sits when the anchored position is zero.
  Vec2 anchorRef{pr.x + pr.width * (mAnchorMin.x + (mAnchorMax.x - mAnchorMin.x) * mPivot.x),
                 pr.y + pr.height * (mAnchorMin.y + (mAnchorMax.y - mAnchorMin.y) * mPivot.y)};
  Vec2 pivotPos = anchorRef + mAnchoredPosition;
  Vec3 s = LocalScale();
  Vec2 scaled{size.x * s.x, size.y * s.y};
  return {pivotPos.x - scaled.x * mPivot.x, pivotPos.y - scaled.y * mPivot.y, scaled.x, scaled.y};
}

void RectTransform::SetOffsets(Vec2 pOffsetMin, Vec2 pOffsetMax) {
  // offsetMin = anchoredPosition - sizeDelta * pivot; offsetMax = offsetMin + sizeDelta.
  mSizeDelta = pOffsetMax - pOffsetMin;
  mAnchoredPosition = {pOffsetMin.x + mSizeDelta.x * mPivot.x,
                       pOffsetMin.y + mSizeDelta.y * mPivot.y};
}

Vec2 RectTransform::OffsetMin() const {
  return {mAnchoredPosition.x - mSizeDelta.x * mPivot.x,
          mAnchoredPosition.y - mSizeDelta.y * mPivot.y};
}

Vec2 RectTransform::OffsetMax() const {
  Vec2 mn = OffsetMin();
  return {mn.x + mSizeDelta.x, mn.y + mSizeDelta.y};
}

}  // namespace mf
