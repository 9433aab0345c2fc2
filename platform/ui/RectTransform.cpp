#include "platform/ui/RectTransform.h"

#include "platform/render/Camera.h"

namespace mf {

namespace {
constexpr Vec2 kScreenSize{kCanvasWidth, kCanvasHeight};
// Where a canvas sits in the world: canvas pixels are world units, and its pivot is the
// screen's centre.
constexpr Vec3 kScreenCentre{kCanvasWidth * 0.5f, kCanvasHeight * 0.5f, 0};

Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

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

CanvasFrame CanvasFrame::Screen() {
  return {{0, 0, kCanvasWidth, kCanvasHeight}, {kScreenCentre.x, kScreenCentre.y}, {1, 1}};
}

// --- The one position ---

RectTransform::Basis RectTransform::BasisOf(const Transform* pParent) {
  if (auto* rect = dynamic_cast<const RectTransform*>(pParent)) return rect->OwnBasis();
  // A root's local position is its world position, which is its canvas position: the
  // rectangle it is anchored in has its pivot at the world's origin, the screen's lower left.
  return {kScreenSize, {0, 0}};
}

RectTransform::Basis RectTransform::OwnBasisIn(const Basis& pParent) const {
  if (CoversScreen()) return {kScreenSize, {0.5f, 0.5f}};
  return {SizeIn(pParent), mPivot};
}

Vec2 RectTransform::SizeIn(const Basis& pParent) const {
  return Mul(mAnchorMax - mAnchorMin, pParent.size) + mSizeDelta;
}

Vec2 RectTransform::ReferenceIn(const Basis& pParent) const {
  // The point of the parent's rectangle the anchors pick, lerped by the pivot, measured from
  // the parent's pivot.
  const Vec2 at = mAnchorMin + Mul(mAnchorMax - mAnchorMin, mPivot);
  return Mul(pParent.size, at - pParent.pivot);
}

Vec2 RectTransform::AnchoredPositionIn(const Basis& pParent) const {
  const Vec2 reference = ReferenceIn(pParent);
  const Vec3 local = LocalPosition();
  const Vec2 at{local.x, local.y};
  // The same sum PlaceAt made: true while neither the local position nor the reference moved
  // (and whenever else it holds, the value set is as right as the difference).
  if (at == mSetAnchored + reference) return mSetAnchored;
  return at - reference;
}

void RectTransform::PlaceAt(Vec2 pAnchored, const Basis& pParent) {
  const Vec2 at = pAnchored + ReferenceIn(pParent);
  SetLocalPosition({at.x, at.y, LocalPosition().z});
  mSetAnchored = pAnchored;
}

Vec2 RectTransform::AnchoredPosition() const { return AnchoredPositionIn(BasisOf(GetParent())); }

void RectTransform::SetAnchoredPosition(Vec2 pPosition) {
  PlaceAt(pPosition, BasisOf(GetParent()));
}

void RectTransform::Rebase(const Basis& pOld, const Basis& pNew) {
  if (pOld == pNew) return;
  for (Transform* child : Children()) {
    auto* rect = dynamic_cast<RectTransform*>(child);
    // Objects without a rectangle are not anchored: they keep their local place.
    if (!rect) continue;
    const Basis childOld = rect->OwnBasisIn(pOld);
    const Basis childNew = rect->OwnBasisIn(pNew);
    rect->PlaceAt(rect->AnchoredPositionIn(pOld), pNew);
    rect->Rebase(childOld, childNew);
  }
}

void RectTransform::SetAnchors(Vec2 pMin, Vec2 pMax) {
  if (pMin == mAnchorMin && pMax == mAnchorMax) return;
  const Basis parent = BasisOf(GetParent());
  const Vec2 anchored = AnchoredPositionIn(parent);
  const Basis before = OwnBasisIn(parent);
  mAnchorMin = pMin;
  mAnchorMax = pMax;
  PlaceAt(anchored, parent);
  Rebase(before, OwnBasisIn(parent));
}

void RectTransform::SetPivot(Vec2 pPivot) {
  if (pPivot == mPivot) return;
  const Basis parent = BasisOf(GetParent());
  const Vec2 anchored = AnchoredPositionIn(parent);
  const Basis before = OwnBasisIn(parent);
  mPivot = pPivot;
  PlaceAt(anchored, parent);
  // The children's local positions are measured from the pivot.
  Rebase(before, OwnBasisIn(parent));
}

void RectTransform::SetSizeDelta(Vec2 pSize) {
  if (pSize == mSizeDelta) return;
  const Basis parent = BasisOf(GetParent());
  const Basis before = OwnBasisIn(parent);
  mSizeDelta = pSize;
  Rebase(before, OwnBasisIn(parent));
}

void RectTransform::SetOffsets(Vec2 pOffsetMin, Vec2 pOffsetMax) {
  // offsetMin = anchoredPosition - sizeDelta * pivot; offsetMax = offsetMin + sizeDelta.
  const Vec2 size = pOffsetMax - pOffsetMin;
  SetSizeDelta(size);
  SetAnchoredPosition(pOffsetMin + Mul(size, mPivot));
}

Vec2 RectTransform::OffsetMin() const { return AnchoredPosition() - Mul(mSizeDelta, mPivot); }

Vec2 RectTransform::OffsetMax() const { return OffsetMin() + mSizeDelta; }

void RectTransform::SetCoversScreen(bool pCovers) {
  if (pCovers == CoversScreen()) return;
  const Basis before = OwnBasis();
  SetPinned(pCovers);
  // Children anchored to the canvas keep their anchored positions when its rectangle turns
  // into the screen and back.
  Rebase(before, OwnBasis());
}

Vec3 RectTransform::PinnedPosition() const { return kScreenCentre; }

void RectTransform::AfterParentChange(Transform* pOldParent, bool pWorldPositionStays) {
  // A canvas covers the screen wherever it hangs.
  if (CoversScreen()) return;
  const Basis before = OwnBasisIn(BasisOf(pOldParent));
  // With the world position kept the whole rectangle stays where it was on screen: the world
  // scale is kept already, and a stretched size delta makes up for the new parent's size.
  if (pWorldPositionStays)
    mSizeDelta = before.size - Mul(mAnchorMax - mAnchorMin, BasisOf(GetParent()).size);
  Rebase(before, OwnBasis());
}

// --- Rectangles on the canvas ---

CanvasFrame RectTransform::FrameIn(const CanvasFrame& pParent) const {
  const Vec2 ps = pParent.scale;
  const Vec3 own = LocalScale();
  const Vec3 local = LocalPosition();
  const Vec2 scale{ps.x * own.x, ps.y * own.y};
  const Vec2 span = mAnchorMax - mAnchorMin;
  // The parent's rectangle is already scaled, so the stretched part of the size takes only
  // this object's scale; the size delta is in the parent's unscaled units and takes the
  // parent's scale too.
  const Vec2 size{own.x * span.x * pParent.rect.width + scale.x * mSizeDelta.x,
                  own.y * span.y * pParent.rect.height + scale.y * mSizeDelta.y};
  // The local position is the pivot's offset from the parent's pivot, in the parent's units:
  // exactly what the world matrix does with it.
  const Vec2 pivot{pParent.pivot.x + ps.x * local.x, pParent.pivot.y + ps.y * local.y};
  return {{pivot.x - size.x * mPivot.x, pivot.y - size.y * mPivot.y, size.x, size.y}, pivot, scale};
}

CanvasFrame RectTransform::FrameBelowPlainParent() const {
  // The parent's place in the world (the origin for a root) holds a screen-sized rectangle
  // with its pivot at the lower left, scaled by the parent.
  const Transform* parent = GetParent();
  CanvasFrame base{{0, 0, kCanvasWidth, kCanvasHeight}, {0, 0}, {1, 1}};
  if (!parent) return FrameIn(base);
  const Vec3 at = parent->Position(), scale = parent->LossyScale();
  base = {{at.x, at.y, kCanvasWidth * scale.x, kCanvasHeight * scale.y},
          {at.x, at.y},
          {scale.x, scale.y}};
  CanvasFrame frame = FrameIn(base);
  // A turned parent turns the offset too: the world position says where the pivot is.
  const Vec3 pivot = Position();
  frame.rect.x += pivot.x - frame.pivot.x;
  frame.rect.y += pivot.y - frame.pivot.y;
  frame.pivot = {pivot.x, pivot.y};
  return frame;
}

CanvasFrame RectTransform::Frame() const {
  // A canvas is the whole logical screen, whatever its own rectangle says.
  if (CoversScreen()) return CanvasFrame::Screen();
  if (auto* p = dynamic_cast<const RectTransform*>(GetParent())) return FrameIn(p->Frame());
  return FrameBelowPlainParent();
}

Rect RectTransform::CanvasRect() const { return Frame().Bounds(); }

Vec2 RectTransform::RectSize() const { return OwnBasis().size; }

}  // namespace mf
