// The tip: it rises and fades in, holds, rises and fades out, then closes its panel; a new tip
// replaces a running one.
#include <gtest/gtest.h>

#include "content/ui/PanelBuilders.h"
#include "content/ui/UiKit.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/PanelTips.h"
#include "ui/UIUtils.h"

namespace {

class PanelTipsTest : public mf::test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    content::ui::BuildPanelTips(mCanvas);
    tips = mUi->GetUI<PanelTips>();
    ASSERT_NE(tips, nullptr);
  }
  // World height of the text. Tests compare it with a value taken just after ShowTips, so only the
  // rise matters and not where the canvas puts the panel.
  float Y() const { return tips->mTxtTips->GetTransform().Position().y; }
  float Alpha() const { return tips->mTxtTips->Alpha(); }
  PanelTips* tips = nullptr;
};

TEST_F(PanelTipsTest, ATipRisesHoldsRisesAgainAndCloses) {
  UIUtils::ShowTips("Hello there");
  EXPECT_TRUE(tips->IsOpened());
  EXPECT_TRUE(mUi->Stack().empty()) << "a tip must not freeze the board";
  EXPECT_EQ(tips->ShownText(), "Hello there");
  EXPECT_FLOAT_EQ(tips->mTxtTips->GetTransform().LocalPosition().y, 0);
  EXPECT_FLOAT_EQ(Alpha(), 0);
  const float y0 = Y();
  // The builder's strip, fading with the text.
  const float stripAlpha = content::ui::Palette::NightPlate.a;

  struct Point {
    int frame;
    float rise, alpha;
  };
  const Point points[] = {{30, 60, 1}, {60, 60, 1}, {89, 60, 1}, {105, 120, 0.25f}};
  int at = 0;
  for (const Point& p : points) {
    Frames(p.frame - at);
    at = p.frame;
    EXPECT_NEAR(Y() - y0, p.rise, 3) << "frame " << p.frame;
    EXPECT_NEAR(Alpha(), p.alpha, 0.1) << "frame " << p.frame;
    EXPECT_NEAR(tips->mImgTipsBg->Alpha(), p.alpha * stripAlpha, 0.1) << "frame " << p.frame;
    EXPECT_TRUE(tips->IsOpened());
  }
  Frames(119 - at);
  EXPECT_TRUE(tips->IsOpened());
  Frames(1);
  EXPECT_NEAR(Y() - y0, 140, 0.01);
  EXPECT_FLOAT_EQ(Alpha(), 0);
  EXPECT_FALSE(tips->IsOpened()) << "the tip closes itself after its 2 s";
  EXPECT_FALSE(tips->mTxtTips->GetGameObject().ActiveSelf());
  EXPECT_EQ(tips->ShownText(), "");
}

TEST_F(PanelTipsTest, ANewTipReplacesARunningOneAndStartsOver) {
  UIUtils::ShowTips("first");
  const float y0 = Y();
  Frames(60);
  UIUtils::ShowTips("second");
  EXPECT_EQ(tips->ShownText(), "second");
  EXPECT_FLOAT_EQ(Y(), y0) << "back at the start";
  EXPECT_FLOAT_EQ(Alpha(), 0);
  // The first tip's end would have closed the panel here.
  Frames(60);
  EXPECT_TRUE(tips->IsOpened());
  // The second tip is 60 frames old and in its hold. Had it carried on the first one's animation,
  // it would be at 140 and closed.
  EXPECT_NEAR(Y() - y0, 60, 0.01);
  Frames(60);
  EXPECT_FALSE(tips->IsOpened());
}

TEST_F(PanelTipsTest, TheStripFitsTheWordsAndTheirLines) {
  UIUtils::ShowTips("Hi");
  const mf::Vec2 small = RectOf(tips->mTxtTips.Get())->RectSize();
  UIUtils::ShowTips("A much longer tip that needs far more room");
  const mf::Vec2 wide = RectOf(tips->mTxtTips.Get())->RectSize();
  UIUtils::ShowTips("two\nlines");
  const mf::Vec2 tall = RectOf(tips->mTxtTips.Get())->RectSize();
  EXPECT_GT(wide.x, small.x);
  // Longer text widens the strip only up to kMaxWidth; one line keeps its height, while a line
  // break adds to it.
  EXPECT_LE(wide.x, PanelTips::kMaxWidth);
  EXPECT_FLOAT_EQ(wide.y, small.y);
  EXPECT_GT(tall.y, small.y);
}

}  // namespace
