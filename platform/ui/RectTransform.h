#pragma once
// The transform of a UI object: a rectangle placed relative to its parent's rectangle by
// anchors (fractions of the parent), a pivot (fraction of itself), an anchored position and a
// size delta. Rectangles are in canvas pixels, origin at the bottom left, and so are the world
// positions of UI objects: a UI object's world x and y are where its pivot is drawn.
#include "platform/engine/Transform.h"

namespace mf {

// The layer every UI object starts on ("UI" in the layer table): the pointer's "over the UI"
// test asks for it.
inline constexpr int kUiLayer = 5;

// Where a rectangle lies on the canvas, where its pivot is, and the scale its children
// inherit: the product of the local scales from the canvas down to it, its own included.
// Offsets and sizes of a child are in its parent's unscaled units, so a scaled panel scales
// everything inside it.
struct CanvasFrame {
  Rect rect;   // canvas pixels; a negative scale makes the width or height negative
  Vec2 pivot;  // canvas pixels: the object's world x and y
  Vec2 scale{1, 1};
  // The rectangle with a positive width and height (a mirrored widget still covers its area).
  Rect Bounds() const;
  // The frame of a canvas: the whole screen, its pivot at the centre.
  static CanvasFrame Screen();
};

// One position: the anchored position is a view of the transform's local position, so
// SetLocalPosition, SetPosition and SetAnchoredPosition all move the same rectangle, and
// Position() is where its pivot is drawn. The local position is relative to the parent's pivot,
// in the parent's unscaled units; the anchored position is the same point relative to the
// anchor reference point (where the anchors, lerped by this object's pivot, fall in the
// parent's rectangle). Changing the anchors or the pivot keeps the anchored position (the
// local position moves to match); a parent's rectangle that changes size or pivot moves its
// children's local positions with their anchors, so their anchored positions stay too.
// Rotations are kept and reported but place nothing: rectangles are drawn unrotated, so a UI
// object's world matrix (what its children and world position are placed by) leaves them out.
class RectTransform : public Transform {
 public:
  // GameObject::CreateWith<RectTransform> puts the new object on this layer.
  static constexpr int kDefaultLayer = kUiLayer;

  RectTransform() { SetRotationPlaces(false); }

  Vec2 AnchorMin() const { return mAnchorMin; }
  Vec2 AnchorMax() const { return mAnchorMax; }
  // Keeps the anchored position.
  void SetAnchors(Vec2 pMin, Vec2 pMax);
  Vec2 Pivot() const { return mPivot; }
  // Keeps the anchored position: with anchors that do not stretch, the pivot stays where it is
  // and the rectangle moves around it.
  void SetPivot(Vec2 pPivot);
  // The local x and y less the anchor reference point. A value set is read back exactly while
  // the local position and the reference point stay as that set left them.
  Vec2 AnchoredPosition() const;
  // Sets the local x and y (z kept).
  void SetAnchoredPosition(Vec2 pPosition);
  Vec2 SizeDelta() const { return mSizeDelta; }
  void SetSizeDelta(Vec2 pSize);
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
  // The frame of this rectangle (as CanvasRect, with the pivot and the scale its children
  // inherit).
  CanvasFrame Frame() const;
  // The frame of this rectangle given its parent's: one step of a walk down a UI tree, which
  // carries the frame from parent to child instead of walking up for each object. Pure
  // geometry: it does not look for a Canvas on the object, and it expects the parent to be a
  // RectTransform.
  CanvasFrame FrameIn(const CanvasFrame& pParent) const;
  // Size of the rectangle in its own unscaled units (what a layout inside it works with).
  Vec2 RectSize() const;
  // While a canvas on this object is in effect: the object covers the screen, and its world
  // placement is pinned to the screen's centre (540, 960, 0) with no rotation and scale one,
  // whatever its own values and its parents say.
  bool CoversScreen() const { return IsPinned(); }

 protected:
  // Anchors, size and pivot are not put back by a pool: a UI object is built anew each time.
  bool Reusable() const override { return false; }
  void AfterParentChange(Transform* pOldParent, bool pWorldPositionStays) override;
  Vec3 PinnedPosition() const override;

 private:
  friend class Canvas;
  // The rectangle children are placed in: its size in its own units and its pivot.
  struct Basis {
    Vec2 size;
    Vec2 pivot;
    bool operator==(const Basis&) const = default;
  };
  // What pParent gives its children; an object that is no rectangle (or none: the world) gives
  // a screen-sized rectangle with its pivot at the lower left, at its own origin.
  static Basis BasisOf(const Transform* pParent);
  Basis OwnBasisIn(const Basis& pParent) const;
  Basis OwnBasis() const { return OwnBasisIn(BasisOf(GetParent())); }
  Vec2 SizeIn(const Basis& pParent) const;
  Vec2 ReferenceIn(const Basis& pParent) const;
  Vec2 AnchoredPositionIn(const Basis& pParent) const;
  void PlaceAt(Vec2 pAnchored, const Basis& pParent);
  // After this rectangle's basis changed from pOld to pNew: every child rectangle keeps its
  // anchored position, and the change passes on to the children of those whose size changed.
  void Rebase(const Basis& pOld, const Basis& pNew);
  // A canvas on this object came into or went out of effect; pCovers: one still is.
  void SetCoversScreen(bool pCovers);
  CanvasFrame FrameBelowPlainParent() const;

  Vec2 mAnchorMin{0.5f, 0.5f};
  Vec2 mAnchorMax{0.5f, 0.5f};
  Vec2 mPivot{0.5f, 0.5f};
  Vec2 mSizeDelta{100, 100};
  // The anchored position last set. Local minus reference would round it; while the local
  // position is still the sum it was set to, this is what is read, so a position kept across
  // changes of anchors, pivots and sizes never drifts.
  Vec2 mSetAnchored;
};

}  // namespace mf
