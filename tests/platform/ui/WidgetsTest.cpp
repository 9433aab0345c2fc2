// The basic widgets: the canvas registry, image fill and text width.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/engine/GameObject.h"
#include "platform/ui/Font.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "tests/support/EngineFixture.h"

namespace mf {
namespace {

class WidgetsTest : public test::EngineTest {};

Canvas* MakeCanvas(const char* pName, int pOrder) {
  auto* go = GameObject::CreateWith<RectTransform>(pName);
  auto* c = go->AddComponent<Canvas>();
  c->SetSortOrder(pOrder);
  return c;
}

TEST_F(WidgetsTest, CanvasesComeBySortOrderThenEnableOrder) {
  Canvas* top = MakeCanvas("Top", 10);
  Canvas* base = MakeCanvas("Base", 0);
  Canvas* overlay = MakeCanvas("Overlay", 10);
  Canvas* under = MakeCanvas("Under", -5);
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
  float in, out;
};
class ImageFillTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(ImageFillTest, FillAmountIsClamped) {
  Image image;
  image.SetFillAmount(GetParam().in);
  EXPECT_FLOAT_EQ(image.FillAmount(), GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ImageFillTest,
    ::testing::Values(FillCase{0.25f, 0.25f}, FillCase{0.0f, 0.0f}, FillCase{1.0f, 1.0f},
                      FillCase{-0.5f, 0.0f}, FillCase{1.7f, 1.0f},
                      FillCase{std::numeric_limits<float>::infinity(), 1.0f},
                      FillCase{std::numeric_limits<float>::quiet_NaN(), 0.0f}));

TEST_F(WidgetsTest, TextPreferredWidthFollowsTheFont) {
  auto font = Font::Default();
  ASSERT_NE(font, nullptr) << Font::LastError();
  auto* go = GameObject::CreateWith<RectTransform>("Label");
  auto* text = go->AddComponent<Text>();
  EXPECT_EQ(text->PreferredWidth(), 0.0f);
  text->SetText("Merge 合成");
  text->SetFontSize(36);
  EXPECT_FLOAT_EQ(text->PreferredWidth(), font->MeasureWidth("Merge 合成", 36));
  float at36 = text->PreferredWidth();
  text->SetFontSize(72);
  EXPECT_NEAR(text->PreferredWidth(), 2 * at36, 1.0f);
}

}  // namespace
}  // namespace mf
