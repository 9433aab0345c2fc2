#include "platform/ui/Mask.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LogicalScreen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiIndex.h"

namespace mf {

namespace {
Rect Intersect(Rect a, Rect b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
}  // namespace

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

}  // namespace mf
