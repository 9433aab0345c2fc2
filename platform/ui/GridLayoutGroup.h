#pragma once
// Lays out the active direct children of its object in a grid of equal cells.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace mf {

// Places the active direct children of its object in a grid of equal cells, row by row from
// the upper left, left to right: the card book's pages. With Columns 0 as many columns fit as
// the width allows. Applied when enabled, at every late update while enabled, and on Apply().
class GridLayoutGroup : public Component {
 public:
  Vec2 CellSize() const { return mCellSize; }
  void SetCellSize(Vec2 pSize) { mCellSize = pSize; }
  Vec2 Spacing() const { return mSpacing; }
  void SetSpacing(Vec2 pSpacing) { mSpacing = pSpacing; }
  // Insets: left, right, top, bottom.
  void SetPadding(float pLeft, float pRight, float pTop, float pBottom);
  int Columns() const { return mColumns; }
  void SetColumns(int pColumns) { mColumns = pColumns < 0 ? 0 : pColumns; }
  // Sets the anchors, pivot, size and anchored position of each active child.
  void Apply();

 protected:
  void OnEnable() override { Apply(); }
  void OnLateUpdate() override { Apply(); }
  uint32_t HookMask() const override { return kHookLateUpdate | kHookEvents; }

 private:
  Vec2 mCellSize{100, 100};
  Vec2 mSpacing;
  float mPadLeft = 0, mPadRight = 0, mPadTop = 0, mPadBottom = 0;
  int mColumns = 0;
};

}  // namespace mf
