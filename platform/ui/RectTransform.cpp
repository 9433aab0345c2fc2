#include "platform/ui/RectTransform.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiIndex.h"

namespace mf {

Rect CanvasFrame::Bounds() const {
  Rect r = rect;
  if (r.width < 0) {
    r.x += r.width;
    r.width = -r.width;
  }
  if (r.height < 0) {
    r.y += r.height;
    r.height = -r.height;
  }
  return r;
}

CanvasFrame CanvasFrame::Screen() { return {{0, 0, kCanvasWidth, kCanvasHeight}, {1, 1}}; }

bool RectTransform::HoldsCanvas() const {
  // The widgets keep the index up to date: one look-up instead of a type test per component,
  // for every step of the walk up to the canvas.
  const UiIndex* index = GetEngine().Find<UiIndex>();
  const UiIndex::Parts* parts = index ? index->Find(GetGameObject()) : nullptr;
  return parts && parts->canvases > 0;
}

CanvasFrame RectTransform::FrameIn(const CanvasFrame& pParent) const {
  const Rect& pr = pParent.rect;
  const Vec2 ps = pParent.scale;
  const Vec3 own = LocalScale();
  const Vec2 scale{ps.x * own.x, ps.y * own.y};
  const Vec2 span = mAnchorMax - mAnchorMin;
  // The parent's rectangle is already scaled, so the stretched part of the size takes only
  // this object's scale; the size delta and the anchored position are in the parent's
  // unscaled units and take the parent's scale too.
  const Vec2 size{own.x * span.x * pr.width + scale.x * mSizeDelta.x,
                  own.y * span.y * pr.height + scale.y * mSizeDelta.y};
  // The anchor reference point: where the pivot sits when the anchored position is zero.
  const Vec2 pivotPos{
      pr.x + pr.width * (mAnchorMin.x + span.x * mPivot.x) + ps.x * mAnchoredPosition.x,
      pr.y + pr.height * (mAnchorMin.y + span.y * mPivot.y) + ps.y * mAnchoredPosition.y};
  return {{pivotPos.x - size.x * mPivot.x, pivotPos.y - size.y * mPivot.y, size.x, size.y}, scale};
}

CanvasFrame RectTransform::Frame() const {
  // A canvas is the whole logical screen, whatever its own rectangle says.
  if (HoldsCanvas()) return CanvasFrame::Screen();
  if (auto* p = dynamic_cast<const RectTransform*>(GetParent())) return FrameIn(p->Frame());
  return FrameIn(CanvasFrame::Screen());
}

Rect RectTransform::CanvasRect() const { return Frame().Bounds(); }

Vec2 RectTransform::RectSize() const {
  if (HoldsCanvas()) return {kCanvasWidth, kCanvasHeight};
  Vec2 parent{kCanvasWidth, kCanvasHeight};
  if (auto* p = dynamic_cast<const RectTransform*>(GetParent())) parent = p->RectSize();
  return {(mAnchorMax.x - mAnchorMin.x) * parent.x + mSizeDelta.x,
          (mAnchorMax.y - mAnchorMin.y) * parent.y + mSizeDelta.y};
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
