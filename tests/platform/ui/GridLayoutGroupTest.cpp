// The grid layout of the card book's pages: where each cell goes.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/UiBuilder.h"

namespace mf {
namespace {

// Lays cells out under a page and compares where they land with corners worked out by hand. Each
// test adds cells through AddCells, sets up the grid, then runs the layout with Apply or by
// letting a frame pass. Corners turns canvas rectangles into offsets from the page's upper left,
// so the expected numbers don't depend on where the page lies.
class GridLayoutGroupTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Canvas* canvas = test::MakeCanvas("Canvas", 0);
    mPage = test::PlaceRect("mCtnHuman", &canvas->GetTransform(), {40, 100, 1000, 1600});
    mGrid = mPage->GetGameObject().AddComponent<GridLayoutGroup>();
  }
  std::vector<RectTransform*> AddCells(int pCount) {
    // All start with the same small rectangle, so distinct places can only come from the grid.
    std::vector<RectTransform*> cells;
    for (int i = 0; i < pCount; ++i)
      cells.push_back(test::PlaceRect("Cell", mPage, {0, 0, 10, 10}));
    return cells;
  }
  RectTransform* mPage = nullptr;
  GridLayoutGroup* mGrid = nullptr;
};

// Upper left corner of each cell, relative to the page's upper left corner (x right, y down).
std::vector<Vec2> Corners(const RectTransform& pPage, const std::vector<RectTransform*>& pCells) {
  Rect page = pPage.CanvasRect();
  std::vector<Vec2> out;
  for (const RectTransform* c : pCells) {
    Rect r = c->CanvasRect();
    // Canvas y grows upwards and a rectangle's y is its lower edge, so upper edges are subtracted:
    // page top 1700, cell top 1660 gives 40.
    out.push_back({r.x - page.x, (page.y + page.height) - (r.y + r.height)});
  }
  return out;
}

TEST_F(GridLayoutGroupTest, CellsGoRowByRowFromTheUpperLeft) {
  auto cells = AddCells(5);
  mGrid->SetCellSize({200, 300});
  mGrid->SetSpacing({20, 30});
  // Left 10 and top 40 start the first cell; the next column is at 10 + 200 + 20 = 230, the next
  // row at 40 + 300 + 30 = 370.
  mGrid->SetPadding(10, 0, 40, 0);
  struct Case {
    const char* name;
    // 0 derives the count from the width; a set count holds even when the fifth cell, at 890, runs
    // past the page's 1000.
    int columns;
    std::vector<Vec2> corners;
  };
  const Case cases[] = {
      // (1000 - 10 + 20) / 220 = 4.6: four fit.
      {"as many columns as fit", 0, {{10, 40}, {230, 40}, {450, 40}, {670, 40}, {10, 370}}},
      {"two columns", 2, {{10, 40}, {230, 40}, {10, 370}, {230, 370}, {10, 700}}},
      {"more columns than fit", 6, {{10, 40}, {230, 40}, {450, 40}, {670, 40}, {890, 40}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mGrid->SetColumns(c.columns);
    mGrid->Apply();
    EXPECT_EQ(Corners(*mPage, cells), c.corners);
    for (RectTransform* cell : cells) EXPECT_EQ(cell->SizeDelta(), (Vec2{200, 300}));
  }
}

TEST_F(GridLayoutGroupTest, FittingCountsExactFitsAndKeepsAtLeastOneColumn) {
  // One more than the largest expected row, so that even seven columns must wrap.
  auto cells = AddCells(8);
  struct Case {
    const char* name;
    float width, cell, spacing, padLeft, padRight;
    int firstRowCells;
  };
  // (630.6 + 0.1) / 90.1 is exactly 7 on paper, but float rounding may land just below it and must
  // not cost a column. 399 / 100 rounds down to 3, (400 - 110) / 100 to 2, and 50 / 100 is raised
  // from 0 to 1.
  const Case cases[] = {
      {"exactly seven cells and six gaps", 630.6f, 90, 0.1f, 0, 0, 7},
      {"one pixel short of four", 399, 100, 0, 0, 0, 3},
      {"padding takes its share", 400, 100, 0, 60, 50, 2},
      {"a cell wider than the page", 50, 100, 0, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mPage->SetSizeDelta({c.width, 1600});
    mGrid->SetCellSize({c.cell, 50});
    mGrid->SetSpacing({c.spacing, 0});
    mGrid->SetPadding(c.padLeft, c.padRight, 0, 0);
    mGrid->SetColumns(0);
    mGrid->Apply();
    auto corners = Corners(*mPage, cells);
    int inFirstRow = 0;
    // With no top padding the first row sits at 0 and the next at 50.
    for (const Vec2& v : corners) inFirstRow += v.y == 0;
    EXPECT_EQ(inFirstRow, c.firstRowCells);
  }
}

TEST_F(GridLayoutGroupTest, InactiveChildrenLeaveNoGapAndLateChildrenArePlacedNextFrame) {
  auto cells = AddCells(3);
  mGrid->SetCellSize({100, 100});
  mGrid->SetColumns(2);
  cells[0]->GetGameObject().SetActive(false);
  mGrid->Apply();
  EXPECT_EQ(Corners(*mPage, {cells[1], cells[2]}), (std::vector<Vec2>{{0, 0}, {100, 0}}));

  // Applied by itself at every late update: a cell shown or added later finds its place.
  cells[0]->GetGameObject().SetActive(true);
  // Cells follow child order: the first takes its slot back, pushing the third to the second row,
  // and the new one comes last.
  auto more = AddCells(1);
  Frames(1);
  EXPECT_EQ(Corners(*mPage, {cells[0], cells[1], cells[2], more[0]}),
            (std::vector<Vec2>{{0, 0}, {100, 0}, {0, 100}, {100, 100}}));
}

}  // namespace
}  // namespace mf
