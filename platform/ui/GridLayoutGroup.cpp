#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace mf {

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
