#include "platform/ui/Widgets.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/OrderedRegistry.h"
#include "platform/ui/Font.h"

namespace mf {

namespace {
// The canvases of one engine, in the order they were enabled, which breaks sort-order ties.
struct CanvasRegistry {
  OrderedRegistry<Canvas> canvases;
};
}  // namespace

void Canvas::OnEnable() { GetEngine().Get<CanvasRegistry>().canvases.Add(this, mRegistrySlot); }
void Canvas::OnDisable() { GetEngine().Get<CanvasRegistry>().canvases.Remove(mRegistrySlot); }

std::vector<Canvas*> Canvas::All() {
  std::vector<Canvas*> out = Engine::Current().Get<CanvasRegistry>().canvases.Items();
  std::stable_sort(out.begin(), out.end(),
                   [](const Canvas* a, const Canvas* b) { return a->mSortOrder < b->mSortOrder; });
  return out;
}

void Image::SetFillAmount(float pAmount) {
  // Written so that NaN lands on 0 rather than slipping through the clamp.
  mFillAmount = pAmount > 0.0f ? std::min(pAmount, 1.0f) : 0.0f;
}

float Text::PreferredWidth() const {
  auto font = Font::Default();
  return font ? font->MeasureWidth(mText, static_cast<float>(mFontSize)) : 0.0f;
}

}  // namespace mf
