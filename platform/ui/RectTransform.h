#pragma once
// The transform of a UI object: a rectangle placed relative to its parent's rectangle by
// anchors (fractions of the parent), a pivot (fraction of itself), an anchored position and a
// size delta. Rectangles are in canvas pixels, origin at the bottom left.
#include "platform/engine/Transform.h"

namespace mf {

class RectTransform : public Transform {
 public:
  Vec2 AnchorMin() const { return mAnchorMin; }
  Vec2 AnchorMax() const { return mAnchorMax; }
  void SetAnchors(Vec2 pMin, Vec2 pMax) {
    mAnchorMin = pMin;
    mAnchorMax = pMax;
  }
  Vec2 Pivot() const { return mPivot; }
  void SetPivot(Vec2 pPivot) { mPivot = pPivot; }
  Vec2 AnchoredPosition() const { return mAnchoredPosition; }
  void SetAnchoredPosition(Vec2 p) { mAnchoredPosition = p; }
  Vec2 SizeDelta() const { return mSizeDelta; }
  void SetSizeDelta(Vec2 s) { mSizeDelta = s; }
  // Stretches over the parent with the given insets (left, bottom) and (right, top).
  void SetOffsets(Vec2 pOffsetMin, Vec2 pOffsetMax);
  Vec2 OffsetMin() const;
  Vec2 OffsetMax() const;

  // The rectangle in canvas pixels. The object holding the Canvas covers the whole screen,
  // 0..1080 x 0..1920. Local scale multiplies the size around the pivot.
  Rect CanvasRect() const;
  // Size of the rectangle before scaling.
  Vec2 RectSize() const;

  std::string TypeName() const override { return "RectTransform"; }

 private:
  Rect ParentRect() const;
  Vec2 mAnchorMin{0.5f, 0.5f};
  Vec2 mAnchorMax{0.5f, 0.5f};
  Vec2 mPivot{0.5f, 0.5f};
  Vec2 mAnchoredPosition;
  Vec2 mSizeDelta{100, 100};
};

}  // namespace mf
