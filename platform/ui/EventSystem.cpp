#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiIndex.h"

namespace mf {

namespace {

// One walk of a canvas's tree in the reverse of the drawing order: an object's children from
// the last to the first (each subtree the same way), then the object's own graphics from the
// last to the first. A fade group that blocks ray casts or a mask that leaves the point out
// ends the walk of its whole subtree at once, so closed and clipped parts cost one look each.
// What an object holds comes from the UI index, one look-up per object; nothing is allocated.
class Walk {
 public:
  Walk(const UiIndex& pIndex, Vec2 pPoint, std::vector<UiHit>* pOut, UiHit* pFirst)
      : mIndex(pIndex), mPoint(pPoint), mOut(pOut), mFirst(pFirst) {}
  bool Done() const { return mDone; }

  // pParentFrame: the parent's frame, or null when the parent is no rectangle.
  void Visit(GameObject& pObject, const CanvasFrame* pParentFrame, const GameObject* pRoot) {
    if (!pObject.ActiveInHierarchy() || pObject.IsDestroyPending()) return;
    const UiIndex::Parts* parts = mIndex.Find(pObject);
    bool masked = false, holdsCanvas = false;
    if (parts) {
      for (const CanvasGroup* group : parts->groups)
        if (!group->BlocksRaycasts()) return;
      masked = parts->masks > 0;
      holdsCanvas = parts->canvases > 0;
      // A nested canvas is walked as a canvas of its own.
      if (holdsCanvas && &pObject != pRoot) return;
    }
    // The transform is component 0 of every object, and most UI objects have a rectangle:
    // the cast below hits its fast path.
    auto* rect = dynamic_cast<RectTransform*>(&pObject.GetTransform());
    // Without a rectangle an object covers nothing, and the rectangles right below it are
    // placed from its place in the world (Frame() walks up for those, as CanvasRect does).
    const CanvasFrame frame = !rect                                   ? CanvasFrame{}
                              : pParentFrame && !rect->CoversScreen() ? rect->FrameIn(*pParentFrame)
                                                                      : rect->Frame();
    const bool inside = rect && frame.Bounds().Contains(mPoint);
    if (masked && rect && !inside) return;

    const CanvasFrame* below = rect ? &frame : nullptr;
    const auto& children = pObject.GetTransform().Children();
    for (size_t i = children.size(); i-- > 0;) {
      Visit(children[i]->GetGameObject(), below, pRoot);
      if (mDone) return;
    }
    if (!inside || !parts) return;
    for (size_t i = parts->graphics.size(); i-- > 0;) {
      Graphic* graphic = parts->graphics[i];
      if (!graphic->RaycastTarget() || graphic->IsDestroyPending()) continue;
      UiHit hit{graphic, &pObject};
      if (!mOut) {
        *mFirst = hit;
        mDone = true;
        return;
      }
      mOut->push_back(hit);
    }
  }

 private:
  const UiIndex& mIndex;
  Vec2 mPoint;
  std::vector<UiHit>* mOut;
  UiHit* mFirst;
  bool mDone = false;
};

// A canvas inside another object still sits inside the masks and fade groups above it.
bool ReachableBelow(const GameObject& pCanvasObject, Vec2 pPoint) {
  const Transform* parent = pCanvasObject.GetTransform().GetParent();
  if (!parent) return true;
  const GameObject& above = parent->GetGameObject();
  return !CanvasGroup::RaycastsBlocked(above) && Mask::ClipRect(above, true).Contains(pPoint);
}

}  // namespace

void EventSystem::Install(Engine& pEngine) {
  if (EventSystem* system = pEngine.Install<EventSystem>("UI")) system->mEngine = &pEngine;
}

EventSystem* EventSystem::Current() {
  if (!Engine::HasCurrent()) return nullptr;
  return &Engine::Current().Installed<EventSystem>();
}

Engine& EventSystem::GetEngine() const { return mEngine ? *mEngine : Engine::Current(); }

void EventSystem::Raycast(Vec2 pScreen, std::vector<UiHit>* pOut, UiHit* pFirst) const {
  // Drawn in this order, so the last canvas drawn is the first one hit.
  const std::vector<Canvas*> canvases = Canvas::All(GetEngine());
  Walk walk(GetEngine().Get<UiIndex>(), pScreen, pOut, pFirst);
  for (size_t i = canvases.size(); i-- > 0 && !walk.Done();) {
    GameObject& root = canvases[i]->GetGameObject();
    // Two canvases on one object make one canvas, walked once (at its later place).
    auto same = [&](const Canvas* c) { return &c->GetGameObject() == &root; };
    if (std::any_of(canvases.begin() + static_cast<std::ptrdiff_t>(i) + 1, canvases.end(), same))
      continue;
    if (!ReachableBelow(root, pScreen)) continue;
    walk.Visit(root, nullptr, &root);
  }
}

std::vector<UiHit> EventSystem::RaycastAll(Vec2 pScreen) const {
  std::vector<UiHit> out;
  RaycastAll(pScreen, out);
  return out;
}

void EventSystem::RaycastAll(Vec2 pScreen, std::vector<UiHit>& pOut) const {
  pOut.clear();
  Raycast(pScreen, &pOut, nullptr);
}

UiHit EventSystem::RaycastTop(Vec2 pScreen) const {
  UiHit first;
  Raycast(pScreen, nullptr, &first);
  return first;
}

}  // namespace mf
