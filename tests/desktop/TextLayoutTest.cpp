// Text placement inside its rectangle for every anchor, and line breaks.
#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "platform/backend/desktop/TextLayout.h"

namespace mf::desktop {
namespace {

// The rectangle sits off the origin and is wider than tall, so a layout that drops the offset or
// mixes up the axes misses the expected positions.
constexpr Rect kRect{100, 200, 600, 300};  // x 100..700, y 200..500
constexpr float kSize = 40;

// The signs h and v pick the expected formula on their own, so the check does not lean on how
// TextAnchor is numbered.
struct AnchorCase {
  const char* name;
  TextAnchor anchor;
  int h;  // -1 left, 0 centre, 1 right
  int v;  // 1 upper, 0 middle, -1 lower
};
// Test output names the case rather than dumping its bytes.
void PrintTo(const AnchorCase& pCase, std::ostream* pOut) { *pOut << pCase.name; }
class TextLayoutAnchorTest : public ::testing::TestWithParam<AnchorCase> {};

// Y grows upward here: the top edge is y + height, and an ascent is taken off it to reach the
// baseline.
TEST_P(TextLayoutAnchorTest, LineSitsWhereTheAnchorSays) {
  auto font = Font::Default();
  ASSERT_NE(font, nullptr) << Font::LastError();
  const AnchorCase& c = GetParam();
  TextLayout layout = LayoutText(*font, "Merge 合成", kSize, kRect, c.anchor);
  // Must stop the test on failure, because element 0 is read on the next line.
  ASSERT_EQ(layout.lineWidths.size(), 1u);
  float width = layout.lineWidths[0];
  EXPECT_NEAR(width, font->MeasureWidth("Merge 合成", kSize), 0.01f)
      << "layout and measuring agree";
  float expectedStart = c.h < 0    ? kRect.x
                        : c.h == 0 ? kRect.x + (kRect.width - width) / 2
                                   : kRect.x + kRect.width - width;
  EXPECT_NEAR(layout.glyphs.front().penX, expectedStart, 0.01f);

  float ascent = font->Ascent(kSize), descent = font->Descent(kSize);
  float top = kRect.y + kRect.height, bottom = kRect.y, middle = kRect.y + kRect.height / 2;
  float baseline = layout.firstBaseline;
  // The descent is signed and negative below the baseline. With ascent 30 and descent -10 the
  // baselines are 500 - 30 = 470 for upper, 200 + 10 = 210 for lower and 350 - 20 / 2 = 340 for
  // middle, where the line spans 330 to 370 around 350.
  float expectedBaseline = c.v > 0   ? top - ascent
                           : c.v < 0 ? bottom - descent
                                     : middle - (ascent + descent) / 2;
  EXPECT_NEAR(baseline, expectedBaseline, 0.01f);
  // Latin and Chinese glyphs share one baseline exactly, so no tolerance is given.
  for (const PlacedGlyph& g : layout.glyphs) EXPECT_EQ(g.baseline, baseline);
}

INSTANTIATE_TEST_SUITE_P(
    Anchors, TextLayoutAnchorTest,
    ::testing::Values(AnchorCase{"UpperLeft", TextAnchor::UpperLeft, -1, 1},
                      AnchorCase{"UpperCenter", TextAnchor::UpperCenter, 0, 1},
                      AnchorCase{"UpperRight", TextAnchor::UpperRight, 1, 1},
                      AnchorCase{"MiddleLeft", TextAnchor::MiddleLeft, -1, 0},
                      AnchorCase{"MiddleCenter", TextAnchor::MiddleCenter, 0, 0},
                      AnchorCase{"MiddleRight", TextAnchor::MiddleRight, 1, 0},
                      AnchorCase{"LowerLeft", TextAnchor::LowerLeft, -1, -1},
                      AnchorCase{"LowerCenter", TextAnchor::LowerCenter, 0, -1},
                      AnchorCase{"LowerRight", TextAnchor::LowerRight, 1, -1}),
    [](const ::testing::TestParamInfo<AnchorCase>& pInfo) {
      // gtest needs these names to be unique and made of letters, digits or underscores, which a
      // new case must keep to.
      return std::string(pInfo.param.name);
    });

TEST(TextLayoutTest, LineBreaksStackLinesAndAlignEachOnItsOwn) {
  auto font = Font::Default();
  ASSERT_NE(font, nullptr) << Font::LastError();
  TextLayout layout =
      LayoutText(*font, "one\nlonger line\n三", kSize, kRect, TextAnchor::MiddleRight);
  ASSERT_EQ(layout.lineWidths.size(), 3u);
  // The space counts as a glyph. Glyphs 0 to 2 are the first line, 3 to 13 the second and 14 the
  // third, which is why index 3 and back() stand for lines two and three below.
  EXPECT_EQ(layout.glyphs.size(), 3u + 11u + 1u) << "line breaks are not glyphs";
  // Right-aligned lines start at different places but must all end at x 700.
  for (size_t i = 0; i < 3; ++i)
    EXPECT_NEAR(layout.lineStarts[i] + layout.lineWidths[i], kRect.x + kRect.width, 0.01f)
        << "line " << i;
  EXPECT_GT(layout.lineWidths[1], layout.lineWidths[0]);
  // Each line one line-height below the previous, and the block centred as a whole.
  EXPECT_NEAR(layout.glyphs[0].baseline - layout.glyphs[3].baseline, layout.lineHeight, 0.01f);
  EXPECT_NEAR(layout.glyphs[3].baseline - layout.glyphs.back().baseline, layout.lineHeight, 0.01f);
  // The block runs from the first line's ascent to the last line's descent, and its middle must be
  // at y 350.
  float blockTop = layout.firstBaseline + font->Ascent(kSize);
  float blockBottom = layout.glyphs.back().baseline + font->Descent(kSize);
  EXPECT_NEAR((blockTop + blockBottom) / 2, kRect.y + kRect.height / 2, 0.01f);
  // Pens advance along a line.
  for (size_t i = 1; i < 3; ++i) EXPECT_GT(layout.glyphs[i].penX, layout.glyphs[i - 1].penX);
}

TEST(TextLayoutTest, TooWideTextOverflowsEvenlyWhenCentred) {
  auto font = Font::Default();
  ASSERT_NE(font, nullptr) << Font::LastError();
  Rect narrow{300, 0, 50, 100};
  TextLayout layout =
      LayoutText(*font, "a rather long label", kSize, narrow, TextAnchor::MiddleCenter);
  ASSERT_EQ(layout.lineWidths.size(), 1u);
  // Makes sure the text really is too wide; otherwise the centring check would say nothing about
  // overflow.
  EXPECT_GT(layout.lineWidths[0], narrow.width);
  EXPECT_NEAR(layout.lineStarts[0] + layout.lineWidths[0] / 2, narrow.x + narrow.width / 2, 0.01f);
}

}  // namespace
}  // namespace mf::desktop
