// The basic widgets: the canvas registry, image fill, text width, fade groups, masks and the
// grid layout.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/UiBuilder.h"

namespace mf {
namespace {

class WidgetsTest : public test::EngineTest {};

TEST_F(WidgetsTest, CanvasesComeBySortOrderThenEnableOrder) {
  Canvas* top = test::MakeCanvas("Top", 10);
  Canvas* base = test::MakeCanvas("Base", 0);
  Canvas* overlay = test::MakeCanvas("Overlay", 10);
  Canvas* under = test::MakeCanvas("Under", -5);
  EXPECT_EQ(Canvas::All(), (std::vector<Canvas*>{under, base, top, overlay}));

  // Inactive or disabled canvases are not drawn; coming back puts them last among equals.
  top->GetGameObject().SetActive(false);
  base->SetEnabled(false);
  EXPECT_EQ(Canvas::All(), (std::vector<Canvas*>{under, overlay}));
  top->GetGameObject().SetActive(true);
  EXPECT_EQ(Canvas::All(), (std::vector<Canvas*>{under, overlay, top}));

  GameObject::Destroy(&overlay->GetGameObject());
  Frames(1);
  EXPECT_EQ(Canvas::All(), (std::vector<Canvas*>{under, top}));
}

struct FillCase {
  const char* name;
  float in, out;
};

void PrintTo(const FillCase& pCase, std::ostream* pOut) { *pOut << pCase.name; }

class ImageFillTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(ImageFillTest, FillAmountIsClamped) {
  Image image;
  image.SetFillAmount(GetParam().in);
  EXPECT_FLOAT_EQ(image.FillAmount(), GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ImageFillTest,
    ::testing::Values(FillCase{"Quarter", 0.25f, 0.25f}, FillCase{"Zero", 0.0f, 0.0f},
                      FillCase{"One", 1.0f, 1.0f}, FillCase{"BelowZero", -0.5f, 0.0f},
                      FillCase{"AboveOne", 1.7f, 1.0f},
                      FillCase{"Infinity", std::numeric_limits<float>::infinity(), 1.0f},
                      FillCase{"NaN", std::numeric_limits<float>::quiet_NaN(), 0.0f}),
    [](const ::testing::TestParamInfo<FillCase>& pInfo) { return std::string(pInfo.param.name); });

// This binary links no backend and opens no window: what it measures is what a headless run
// measures, from the same font file the desktop renderer draws with.
TEST(ImageFillOriginTest, EachMethodReadsAnOriginOfItsOwn) {
  using M = Image::FillMethod;
  using O = Image::FillOrigin;
  struct Case {
    M method;
    O set, read;
  };
  const Case cases[] = {
      {M::Horizontal, O::Left, O::Left},   {M::Horizontal, O::Right, O::Right},
      {M::Horizontal, O::Top, O::Left},    {M::Horizontal, O::Bottom, O::Left},
      {M::Vertical, O::Bottom, O::Bottom}, {M::Vertical, O::Top, O::Top},
      {M::Vertical, O::Left, O::Bottom},   {M::Vertical, O::Right, O::Bottom},
      {M::Radial360, O::Top, O::Top},      {M::Radial360, O::Left, O::Left},
      {M::Radial360, O::Right, O::Right},  {M::Radial360, O::Bottom, O::Bottom},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << static_cast<int>(c.method) << "/" << static_cast<int>(c.set));
    // Either order of setting gives the same reading, and the setting itself is kept.
    Image originFirst, methodFirst;
    originFirst.SetFillOrigin(c.set);
    originFirst.SetFillMethod(c.method);
    methodFirst.SetFillMethod(c.method);
    methodFirst.SetFillOrigin(c.set);
    EXPECT_EQ(originFirst.EffectiveFillOrigin(), c.read);
    EXPECT_EQ(methodFirst.EffectiveFillOrigin(), c.read);
    EXPECT_EQ(methodFirst.GetFillOrigin(), c.set);
  }
}

TEST_F(WidgetsTest, TextPreferredWidthFollowsTheFont) {
  auto font = Font::Default();
  ASSERT_NE(font, nullptr) << Font::LastError();
  auto* go = GameObject::CreateWith<RectTransform>("mTxtCurrency");
  auto* text = go->AddComponent<Text>();
  EXPECT_EQ(text->PreferredWidth(), 0.0f);
  struct Case {
    const char* text;
    int size;
  };
  const Case cases[] = {{"12.6K", 40},          {"Merge 合成", 36}, {"合成する", 48},
                        {"Level 3\n第3关", 30}, {"iiii", 40},       {"WWWW", 40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    text->SetText(c.text);
    text->SetFontSize(c.size);
    EXPECT_GT(text->PreferredWidth(), 0.0f);
    EXPECT_FLOAT_EQ(text->PreferredWidth(), font->MeasureWidth(c.text, c.size));
  }
  text->SetText("Merge 合成");
  text->SetFontSize(36);
  float at36 = text->PreferredWidth();
  text->SetFontSize(72);
  EXPECT_NEAR(text->PreferredWidth(), 2 * at36, 1.0f);
  // A wide letter measures wider than a narrow one: real advances, not a count of characters.
  text->SetText("WWWW");
  float wide = text->PreferredWidth();
  text->SetText("iiii");
  EXPECT_LT(text->PreferredWidth() * 2, wide);
}

TEST_F(WidgetsTest, TextOfNoSizeHasNoWidth) {
  auto* text = GameObject::CreateWith<RectTransform>("Label")->AddComponent<Text>();
  text->SetText("12.6K");
  for (int size : {0, -40}) {
    SCOPED_TRACE(size);
    text->SetFontSize(size);
    EXPECT_EQ(text->PreferredWidth(), 0.0f);
  }
}

TEST_F(WidgetsTest, ShrinkToFitDrawsATooLargeTextAtTheLargestSizeThatFits) {
  auto font = Font::Default();
  ASSERT_NE(font, nullptr) << Font::LastError();
  Canvas* canvas = test::MakeCanvas("Canvas", 0);
  RectTransform* cell = test::PlaceRect("mTxtName", &canvas->GetTransform(), {100, 100, 300, 60});
  auto* text = cell->GetGameObject().AddComponent<Text>();
  text->SetFontSize(48);
  struct Case {
    const char* text;
    bool shrink;
    bool smaller;  // drawn below its font size
  };
  const Case cases[] = {
      {"Legendary Archer", false, false},  // off: drawn as set, overflowing
      {"Legendary Archer", true, true},    // too wide for 300 px at 48
      {"Hunter", true, false},             // fits: kept
      {"传奇弓箭手", true, false},
      {"Two\nlines", true, true},  // two lines of 48 do not fit 60 px of height
      {"", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    text->SetText(c.text);
    text->SetShrinkToFit(c.shrink);
    const int size = text->DrawnFontSize();
    EXPECT_EQ(size < 48, c.smaller) << size;
    EXPECT_LE(size, 48);
    EXPECT_GE(size, 1);
    if (!c.shrink || !*c.text) continue;
    // The size it fits at, and no larger.
    int lines = 1;
    for (const char* p = c.text; *p; ++p) lines += *p == '\n';
    auto height = [&](int pSize) {
      return pSize + (lines - 1) * (pSize + font->LineGap(static_cast<float>(pSize)));
    };
    EXPECT_LE(font->MeasureWidth(c.text, static_cast<float>(size)), 300.01f);
    EXPECT_LE(height(size), 60.01f);
    if (size < 48) {
      EXPECT_TRUE(font->MeasureWidth(c.text, size + 1.0f) > 300.01f || height(size + 1) > 60.01f)
          << "one size larger would not fit";
    }
  }
  // A rectangle of no width leaves the smallest size, never 0.
  cell->SetSizeDelta({0, 60});
  text->SetText("Hunter");
  EXPECT_EQ(text->DrawnFontSize(), 1);
}

TEST_F(WidgetsTest, FadeGroupsMultiplyTheirAlphas) {
  Canvas* canvas = test::MakeCanvas("Canvas", 0);
  Transform* panel = test::StretchRect("Panel", &canvas->GetTransform());
  Transform* sheet = test::StretchRect("Sheet", panel);
  Transform* label = test::StretchRect("Label", sheet);
  auto* outer = panel->GetGameObject().AddComponent<CanvasGroup>();
  auto* inner = sheet->GetGameObject().AddComponent<CanvasGroup>();
  auto* off = label->GetGameObject().AddComponent<CanvasGroup>();
  label->GetGameObject().AddComponent<Text>()->SetAlpha(0.1f);
  outer->SetAlpha(0.5f);
  inner->SetAlpha(0.4f);
  off->SetAlpha(0.0f);
  off->SetEnabled(false);
  // The graphic's own alpha is not part of it: the renderer multiplies that in itself.
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(label->GetGameObject()), 0.2f);
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(panel->GetGameObject()), 0.5f);
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(canvas->GetGameObject()), 1.0f);
  inner->SetAlpha(2.0f);
  EXPECT_FLOAT_EQ(inner->Alpha(), 1.0f);
  inner->SetAlpha(-1.0f);
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(label->GetGameObject()), 0.0f);
}

TEST_F(WidgetsTest, MasksNestByIntersecting) {
  Canvas* canvas = test::MakeCanvas("Canvas", 0);
  Transform* page = test::PlaceRect("Page", &canvas->GetTransform(), {100, 100, 600, 800});
  Transform* list = test::PlaceRect("List", page, {400, 0, 600, 500});
  Transform* cell = test::PlaceRect("Cell", list, {0, 0, 1080, 1920});
  EXPECT_EQ(Mask::ClipRect(cell->GetGameObject(), true), (Rect{0, 0, 1080, 1920}));
  page->GetGameObject().AddComponent<Mask>();
  auto* listMask = list->GetGameObject().AddComponent<Mask>();
  EXPECT_EQ(Mask::ClipRect(cell->GetGameObject(), true), (Rect{400, 100, 300, 400}));
  // The object's own mask counts only when asked for.
  EXPECT_EQ(Mask::ClipRect(list->GetGameObject(), false), (Rect{100, 100, 600, 800}));
  EXPECT_EQ(Mask::ClipRect(list->GetGameObject(), true), (Rect{400, 100, 300, 400}));
  listMask->SetEnabled(false);
  EXPECT_EQ(Mask::ClipRect(cell->GetGameObject(), true), (Rect{100, 100, 600, 800}));
  // Masks that do not overlap leave nothing.
  listMask->SetEnabled(true);
  static_cast<RectTransform*>(list)->SetAnchoredPosition({700, 0});
  EXPECT_EQ(Mask::ClipRect(cell->GetGameObject(), true).width, 0.0f);
}

}  // namespace
}  // namespace mf
