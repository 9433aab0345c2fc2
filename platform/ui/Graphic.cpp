#include "platform/ui/Graphic.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiIndex.h"

namespace mf {

void Graphic::OnEnable() { GetEngine().Get<UiIndex>().AddGraphic(this); }
void Graphic::OnDisable() { GetEngine().Get<UiIndex>().RemoveGraphic(this); }

Rect Graphic::CanvasRect() const {
  if (auto* rect = dynamic_cast<const RectTransform*>(&GetTransform())) return rect->CanvasRect();
  return {};
}

}  // namespace mf
