#pragma once
// The transform of a UI object: a rectangle placed relative to its parent's rectangle by
// anchors (fractions of the parent), a pivot (fraction of itself), an anchored position and a
// size delta. Rectangles are in canvas pixels, origin at the bottom left.
#include "platform/engine/Transform.h"

namespace mf {

// The layer every UI object starts on ("UI" in the layer table): the pointer's "over the UI"
// test asks for it.
inline constexpr int kUiLayer = 5;

// Where a rectangle lies on the canvas, and the scale its children inherit: the product of the
// local scales from the canvas down to it, its own included. Offsets and sizes of a child are
// in its parent's unscaled units, so a scaled panel scales everything inside it.
struct CanvasFrame {
  Rect rect;  // canvas pixels; a negative scale makes the width or height negative
  Vec2 scale{1, 1};
  // The rectangle with a positive width and height (a mirrored widget still covers its area).
  Rect Bounds() const;
  static CanvasFrame Screen();
};

class RectTransform : public Transform {
 public:
  // GameObject::CreateWith<RectTransform> puts the new object on this layer.
  static constexpr int kDefaultLayer = kUiLayer;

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

  // The rectangle in canvas pixels (positive width and height). An object whose Canvas is in
  // effect (enabled, on an active object) covers the whole screen, 0..1080 x 0..1920. The local
  // scales of the object and of its ancestors multiply its size around its pivot, and those of its
  // ancestors its offset from them. Rotations are not applied. Walks up to the canvas on every
  // call.
  Rect CanvasRect() const;
  // The frame of this rectangle (as CanvasRect, with the scale its children inherit).
  CanvasFrame Frame() const;
  // The frame of this rectangle given its parent's: one step of a walk down a UI tree, which
  // carries the frame from parent to child instead of walking up for each object. Pure
  // geometry: it does not look for a Canvas on the object.
  CanvasFrame FrameIn(const CanvasFrame& pParent) const;
  // Size of the rectangle in its own unscaled units (what a layout inside it works with).
  Vec2 RectSize() const;

  std::string TypeName() const override { return "RectTransform"; }

 private:
  bool HoldsCanvas() const;
  Vec2 mAnchorMin{0.5f, 0.5f};
  Vec2 mAnchorMax{0.5f, 0.5f};
  Vec2 mPivot{0.5f, 0.5f};
  Vec2 mAnchoredPosition;
  Vec2 mSizeDelta{100, 100};
};

}  // namespace mf
