#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/OrderedRegistry.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiIndex.h"

namespace mf {

namespace {
// The canvases of one engine, in the order they were enabled, which breaks sort-order ties.
struct CanvasRegistry {
  OrderedRegistry<Canvas> canvases;
};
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

}  // namespace mf
