#include "platform/ui/Widgets.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/OrderedRegistry.h"
#include "platform/render/Camera.h"
#include "platform/ui/Font.h"
#include "platform/ui/RectTransform.h"

namespace mf {

namespace {
// The canvases of one engine, in the order they were enabled, which breaks sort-order ties.
struct CanvasRegistry {
  OrderedRegistry<Canvas> canvases;
};

Rect Intersect(Rect a, Rect b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
}  // namespace

void Canvas::OnEnable() { GetEngine().Get<CanvasRegistry>().canvases.Add(this, mRegistrySlot); }
void Canvas::OnDisable() { GetEngine().Get<CanvasRegistry>().canvases.Remove(mRegistrySlot); }

std::vector<Canvas*> Canvas::All() {
  std::vector<Canvas*> out = Engine::Current().Get<CanvasRegistry>().canvases.Items();
  std::stable_sort(out.begin(), out.end(),
                   [](const Canvas* a, const Canvas* b) { return a->mSortOrder < b->mSortOrder; });
  return out;
}

Rect Graphic::CanvasRect() const {
  if (auto* rect = dynamic_cast<const RectTransform*>(&GetTransform())) return rect->CanvasRect();
  return {};
}

void Image::SetFillAmount(float pAmount) {
  // Written so that NaN lands on 0 rather than slipping through the clamp.
  mFillAmount = pAmount > 0.0f ? std::min(pAmount, 1.0f) : 0.0f;
}

float Text::PreferredWidth() const {
  auto font = Font::Default();
  return font ? font->MeasureWidth(mText, static_cast<float>(mFontSize)) : 0.0f;
}

// --- CanvasGroup ---

float CanvasGroup::EffectiveAlpha(const GameObject& pObject) {
  float alpha = 1.0f;
  for (const Transform* t = &pObject.GetTransform(); t; t = t->GetParent())
    for (auto* group : t->GetGameObject().GetComponents<CanvasGroup>())
      if (group->IsEnabled()) alpha *= group->mAlpha;
  return alpha;
}

bool CanvasGroup::InteractableInHierarchy(const GameObject& pObject) {
  for (const Transform* t = &pObject.GetTransform(); t; t = t->GetParent())
    for (auto* group : t->GetGameObject().GetComponents<CanvasGroup>())
      if (group->IsEnabled() && !group->mInteractable) return false;
  return true;
}

bool CanvasGroup::RaycastsBlocked(const GameObject& pObject) {
  for (const Transform* t = &pObject.GetTransform(); t; t = t->GetParent())
    for (auto* group : t->GetGameObject().GetComponents<CanvasGroup>())
      if (group->IsEnabled() && !group->mBlocksRaycasts) return true;
  return false;
}

// --- Button ---

void Button::AddListener(Listener pListener) {
  if (pListener) mListeners.push_back({std::move(pListener), {}, false});
}

void Button::AddListener(Ref<Object> pOwner, Listener pListener) {
  if (pListener && pOwner) mListeners.push_back({std::move(pListener), pOwner, true});
}

void Button::RemoveAllListeners() { mListeners.clear(); }

bool Button::IsInteractableInHierarchy() const {
  return mInteractable && IsActiveAndEnabled() && !IsDestroyPending() &&
         CanvasGroup::InteractableInHierarchy(GetGameObject());
}

bool Button::Click() {
  if (!IsInteractableInHierarchy()) return false;
  // A copy: a listener may add or remove listeners (a panel rebinding its buttons), and the
  // ones it adds wait for the next click.
  std::vector<Entry> listeners = mListeners;
  std::erase_if(mListeners, [](const Entry& e) { return e.owned && !e.owner; });
  for (const Entry& e : listeners) {
    if (e.owned && !e.owner) continue;
    e.run();
  }
  return true;
}

void Button::SetInteractable(bool pOn) {
  mInteractable = pOn;
  if (!pOn) mPressed = false;
  ApplyLook();
}

Graphic* Button::TargetGraphic() const {
  if (Graphic* g = mTargetGraphic.Get()) return g;
  return GetGameObject().GetComponent<Image>();
}

void Button::SetColors(Color pNormal, Color pPressed, Color pDisabled) {
  mNormalColor = pNormal;
  mPressedColor = pPressed;
  mDisabledColor = pDisabled;
  ApplyLook();
}

void Button::ApplyLook() {
  Graphic* g = TargetGraphic();
  if (!g) return;
  if (!mInteractable)
    g->SetTint(mDisabledColor);
  else
    g->SetTint(mPressed ? mPressedColor : mNormalColor);
}

void Button::OnEnable() { ApplyLook(); }

void Button::OnDisable() {
  mPressed = false;
  ApplyLook();
}

void Button::OnPointerDown(const PointerEvent&) {
  if (!IsInteractableInHierarchy()) return;
  mPressed = true;
  ApplyLook();
}

void Button::OnPointerUp(const PointerEvent&) {
  mPressed = false;
  ApplyLook();
}

void Button::OnPointerClick(const PointerEvent&) { Click(); }

// --- Mask ---

Rect Mask::ClipRect(const GameObject& pObject, bool pIncludeSelf) {
  Rect clip{0, 0, kCanvasWidth, kCanvasHeight};
  const Transform* t = &pObject.GetTransform();
  if (!pIncludeSelf) t = t->GetParent();
  for (; t; t = t->GetParent()) {
    auto* rect = dynamic_cast<const RectTransform*>(t);
    if (!rect) continue;
    for (auto* mask : t->GetGameObject().GetComponents<Mask>())
      if (mask->IsEnabled()) clip = Intersect(clip, rect->CanvasRect());
  }
  return clip;
}

// --- GridLayoutGroup ---

void GridLayoutGroup::SetPadding(float pLeft, float pRight, float pTop, float pBottom) {
  mPadLeft = pLeft;
  mPadRight = pRight;
  mPadTop = pTop;
  mPadBottom = pBottom;
}

void GridLayoutGroup::Apply() {
  auto* own = dynamic_cast<RectTransform*>(&GetTransform());
  if (!own) return;
  Vec2 size = own->RectSize();
  int columns = mColumns;
  if (columns == 0) {
    float usable = size.x - mPadLeft - mPadRight + mSpacing.x;
    float step = mCellSize.x + mSpacing.x;
    columns = step > 0 ? std::max(1, static_cast<int>(usable / step)) : 1;
  }
  int index = 0;
  for (Transform* child : own->Children()) {
    auto* rect = dynamic_cast<RectTransform*>(child);
    if (!rect || !child->GetGameObject().ActiveSelf()) continue;
    int col = index % columns, row = index / columns;
    // Anchored to the upper left corner, pivot at the cell's centre.
    rect->SetAnchors({0, 1}, {0, 1});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(mCellSize);
    rect->SetAnchoredPosition({mPadLeft + col * (mCellSize.x + mSpacing.x) + mCellSize.x * 0.5f,
                               -(mPadTop + row * (mCellSize.y + mSpacing.y) + mCellSize.y * 0.5f)});
    ++index;
  }
}

}  // namespace mf
