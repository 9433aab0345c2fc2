#include "platform/ui/Widgets.h"

#include <algorithm>

#include "platform/ui/Font.h"

namespace mf {

namespace {
// In the order the canvases were enabled, which breaks sort-order ties.
std::vector<Canvas*>& Canvases() {
  static std::vector<Canvas*> c;
  return c;
}
}  // namespace

void Canvas::OnEnable() { Canvases().push_back(this); }
void Canvas::OnDisable() { std::erase(Canvases(), this); }

std::vector<Canvas*> Canvas::All() {
  std::vector<Canvas*> out = Canvases();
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
