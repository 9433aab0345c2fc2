#include "platform/ui/Widgets.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/OrderedRegistry.h"
#include "platform/render/Camera.h"
#include "platform/ui/Font.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiIndex.h"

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

void Canvas::OnEnable() {
  GetEngine().Get<CanvasRegistry>().canvases.Add(this, mRegistrySlot);
  GetEngine().Get<UiIndex>().AddCanvas(GetGameObject());
  RefreshRectangle();
}

void Canvas::OnDisable() {
  GetEngine().Get<CanvasRegistry>().canvases.Remove(mRegistrySlot);
  GetEngine().Get<UiIndex>().RemoveCanvas(GetGameObject());
  RefreshRectangle();
}

void Canvas::RefreshRectangle() {
  // The object's rectangle is the screen while any canvas on it is in effect (the index counts
  // them); an object without a rectangle covers nothing.
  auto* rect = dynamic_cast<RectTransform*>(&GetTransform());
  if (!rect) return;
  const UiIndex::Parts* parts = GetEngine().Get<UiIndex>().Find(GetGameObject());
  rect->SetCoversScreen(parts && parts->canvases > 0);
}

std::vector<Canvas*> Canvas::All() { return All(Engine::Current()); }

std::vector<Canvas*> Canvas::All(Engine& pEngine) {
  std::vector<Canvas*> out = pEngine.Get<CanvasRegistry>().canvases.Items();
  std::stable_sort(out.begin(), out.end(),
                   [](const Canvas* a, const Canvas* b) { return a->mSortOrder < b->mSortOrder; });
  return out;
}

void Graphic::OnEnable() { GetEngine().Get<UiIndex>().AddGraphic(this); }
void Graphic::OnDisable() { GetEngine().Get<UiIndex>().RemoveGraphic(this); }

Rect Graphic::CanvasRect() const {
  if (auto* rect = dynamic_cast<const RectTransform*>(&GetTransform())) return rect->CanvasRect();
  return {};
}

void Image::SetFillAmount(float pAmount) {
  // Written so that NaN lands on 0 rather than slipping through the clamp.
  mFillAmount = pAmount > 0.0f ? std::min(pAmount, 1.0f) : 0.0f;
}

Image::FillOrigin Image::EffectiveFillOrigin() const {
  switch (mFillMethod) {
    case FillMethod::Horizontal:
      return mFillOrigin == FillOrigin::Right ? FillOrigin::Right : FillOrigin::Left;
    case FillMethod::Vertical:
      return mFillOrigin == FillOrigin::Top ? FillOrigin::Top : FillOrigin::Bottom;
    case FillMethod::Radial360: break;
  }
  return mFillOrigin;
}

float Text::PreferredWidth() const {
  auto font = Font::Default();
  return font ? font->MeasureWidth(mText, static_cast<float>(mFontSize)) : 0.0f;
}

int Text::DrawnFontSize() const {
  if (!mShrinkToFit || mFontSize <= 1 || mText.empty()) return mFontSize;
  auto font = Font::Default();
  if (!font) return mFontSize;
  const Rect r = CanvasRect();
  int lines = 1;
  for (char c : mText) lines += c == '\n';
  // The block a size takes: its widest line, and its lines from the first ascender to the last
  // descender (as the renderer lays them out).
  auto fits = [&](int pSize) {
    const float size = static_cast<float>(pSize);
    const float height = size + (lines - 1) * (size + font->LineGap(size));
    return font->MeasureWidth(mText, size) <= r.width + 0.01f && height <= r.height + 0.01f;
  };
  if (fits(mFontSize)) return mFontSize;
  // Widths and heights grow in proportion to the size (kerning aside): start from the
  // proportional guess and step down to a size that really fits.
  const float width = font->MeasureWidth(mText, static_cast<float>(mFontSize));
  const float height =
      mFontSize + (lines - 1) * (mFontSize + font->LineGap(static_cast<float>(mFontSize)));
  float scale = 1.0f;
  if (width > 0) scale = std::min(scale, r.width / width);
  if (height > 0) scale = std::min(scale, r.height / height);
  int size = std::clamp(static_cast<int>(mFontSize * scale), 1, mFontSize);
  while (size > 1 && !fits(size)) --size;
  return size;
}

// --- CanvasGroup ---

float CanvasGroup::EffectiveAlpha(const GameObject& pObject) {
  float alpha = 1.0f;
  for (const Transform* t = &pObject.GetTransform(); t; t = t->GetParent())
    for (auto* group : t->GetGameObject().GetComponents<CanvasGroup>())
      if (group->mInEffect) alpha *= group->mAlpha;
  return alpha;
}

bool CanvasGroup::InteractableInHierarchy(const GameObject& pObject) {
  for (const Transform* t = &pObject.GetTransform(); t; t = t->GetParent())
    for (auto* group : t->GetGameObject().GetComponents<CanvasGroup>())
      if (group->mInEffect && !group->mInteractable) return false;
  return true;
}

void CanvasGroup::OnEnable() {
  mInEffect = true;
  GetEngine().Get<UiIndex>().AddGroup(this);
  RefreshButtonsBelow();
}

void CanvasGroup::OnDisable() {
  mInEffect = false;
  GetEngine().Get<UiIndex>().RemoveGroup(this);
  RefreshButtonsBelow();
}

void CanvasGroup::SetInteractable(bool pOn) {
  if (mInteractable == pOn) return;
  mInteractable = pOn;
  RefreshButtonsBelow();
}

void CanvasGroup::RefreshButtonsBelow() {
  // Inactive ones too: they show the right look when they come back.
  for (Button* button : GetGameObject().GetComponentsInChildren<Button>(true))
    button->RefreshLook();
}

bool CanvasGroup::RaycastsBlocked(const GameObject& pObject) {
  for (const Transform* t = &pObject.GetTransform(); t; t = t->GetParent())
    for (auto* group : t->GetGameObject().GetComponents<CanvasGroup>())
      if (group->mInEffect && !group->mBlocksRaycasts) return true;
  return false;
}

// --- Button ---

void Button::AddListener(Listener pListener) {
  if (pListener) mListeners.push_back(std::make_shared<Entry>(Entry{std::move(pListener), {}}));
}

void Button::AddListener(Ref<Object> pOwner, Listener pListener) {
  if (pListener && pOwner)
    mListeners.push_back(std::make_shared<Entry>(Entry{std::move(pListener), pOwner, true}));
}

void Button::RemoveAllListeners() {
  // A click under way holds the entries: marked, they do not run in it.
  for (auto& e : mListeners) e->removed = true;
  mListeners.clear();
}

size_t Button::ListenerCount() const {
  return static_cast<size_t>(std::count_if(mListeners.begin(), mListeners.end(),
                                           [](const auto& e) { return !e->Gone(); }));
}

void Button::DropGoneListeners() {
  std::erase_if(mListeners, [](const auto& e) { return e->Gone(); });
}

bool Button::IsInteractableInHierarchy() const {
  return mInteractable && IsActiveAndEnabled() && !IsDestroyPending() &&
         CanvasGroup::InteractableInHierarchy(GetGameObject());
}

bool Button::Click() {
  if (!IsInteractableInHierarchy()) return false;
  DropGoneListeners();
  // The listeners as the click began; the copy shares the entries, so a removal during the
  // click still reaches them.
  const std::vector<std::shared_ptr<Entry>> listeners = mListeners;
  for (const auto& e : listeners)
    if (!e->Gone()) e->run();
  return true;
}

void Button::SetInteractable(bool pOn) {
  mInteractable = pOn;
  RefreshLook();
}

Graphic* Button::TargetGraphic() const {
  if (mTargetSet) return mTargetGraphic.Get();
  return GetGameObject().GetComponent<Image>();
}

void Button::SetTargetGraphic(Graphic* pGraphic) {
  Graphic* old = TargetGraphic();
  if (old && old != pGraphic) old->SetTint(Color::White());
  mTargetGraphic = pGraphic;
  mTargetSet = pGraphic != nullptr;
  RefreshLook();
}

void Button::SetColors(Color pNormal, Color pPressed, Color pDisabled) {
  mNormalColor = pNormal;
  mPressedColor = pPressed;
  mDisabledColor = pDisabled;
  RefreshLook();
}

void Button::RefreshLook() {
  const bool interactable = mInteractable && CanvasGroup::InteractableInHierarchy(GetGameObject());
  // A press on a button that stopped taking clicks is over: it cannot click at its release.
  if (!interactable) mPressed = false;
  Graphic* g = TargetGraphic();
  if (!g) return;
  if (!interactable)
    g->SetTint(mDisabledColor);
  else
    g->SetTint(mPressed ? mPressedColor : mNormalColor);
}

void Button::OnEnable() { RefreshLook(); }

void Button::OnDisable() {
  mPressed = false;
  RefreshLook();
}

void Button::OnPointerDown(const PointerEvent&) {
  if (!IsInteractableInHierarchy()) return;
  mPressed = true;
  RefreshLook();
}

void Button::OnPointerUp(const PointerEvent&) {
  mPressed = false;
  RefreshLook();
}

void Button::OnPointerClick(const PointerEvent&) { Click(); }

// --- Mask ---

void Mask::OnEnable() { GetEngine().Get<UiIndex>().AddMask(GetGameObject()); }
void Mask::OnDisable() { GetEngine().Get<UiIndex>().RemoveMask(GetGameObject()); }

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
    // The tolerance keeps a width made for exactly n cells from losing one to rounding.
    columns = step > 0 ? std::max(1, static_cast<int>(std::floor(usable / step + 1e-4f))) : 1;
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
