// The yes/no dialog: it slides in, answers once, and slides out before it closes; the close
// button answers neither way.
#include <gtest/gtest.h>

#include "content/ui/PanelBuilders.h"
#include "device/AudioManager.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "tests/support/DeviceRecorders.h"
#include "tests/support/TestSounds.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/PanelDialog.h"

namespace {

// Drives the yes/no dialog with taps and stepped frames, while the fixture counts its yes answers,
// no answers and closes. An answer is reported at the tap, but the dialog closes only after the
// sheet has slid out, so the tests look both before and after that wait. Opening takes two calls
// in order: OpenUI, then Init with the texts and the two callbacks.
class PanelDialogTest : public mf::test::UiTest {
 protected:
  // The base set-up runs first because it supplies the canvas to build on and the manager that
  // then finds the panel.
  void SetUp() override {
    UiTest::SetUp();
    content::ui::BuildPanelDialog(mCanvas);
    dialog = mUi->GetUI<PanelDialog>();
    ASSERT_NE(dialog, nullptr);
    dialog->DelClose = [this] { ++closes; };
  }
  void Open() {
    ASSERT_EQ(mUi->OpenUI<PanelDialog>(), dialog);
    dialog->Init(
        "Caution", "Sell it?", [this] { ++yes; }, [this] { ++no; });
  }
  float FrameY() const { return dialog->mRctBg->AnchoredPosition().y; }

  PanelDialog* dialog = nullptr;
  int yes = 0, no = 0, closes = 0;
};

TEST_F(PanelDialogTest, ItSlidesAndFadesInAndIsStacked) {
  Open();
  EXPECT_EQ(dialog->mTxtTitle->GetText(), "Caution");
  EXPECT_EQ(dialog->mTxtContent->GetText(), "Sell it?");
  EXPECT_FLOAT_EQ(dialog->mCvsBg->Alpha(), 0);
  EXPECT_FLOAT_EQ(FrameY(), -260);
  EXPECT_EQ(mUi->Stack(), std::vector<BasePanel*>{dialog}) << "it freezes the board";
  Frames(9);
  EXPECT_GT(FrameY(), -260);
  EXPECT_LT(FrameY(), 0);
  Frames(9);
  EXPECT_FLOAT_EQ(FrameY(), 0);
  EXPECT_FLOAT_EQ(dialog->mCvsBg->Alpha(), 1);
}

TEST_F(PanelDialogTest, YesAnswersOnceThenTheSheetLeavesAndCloses) {
  Open();
  Frames(18);
  Tap(dialog->mBtnYes.Get());
  EXPECT_EQ(yes, 1);
  EXPECT_EQ(no, 0);
  EXPECT_TRUE(dialog->IsOpened()) << "it closes after its animation";
  // A second tap while it slides away neither answers again nor closes twice.
  dialog->mBtnYes->Click();
  // The other button is tried too, so a late change of answer is ruled out as well as a repeated
  // one.
  dialog->mBtnNo->Click();
  Frames(20);
  EXPECT_EQ(yes, 1);
  EXPECT_EQ(no, 0);
  EXPECT_FALSE(dialog->IsOpened());
  EXPECT_EQ(closes, 1);
  EXPECT_FLOAT_EQ(FrameY(), -260);
  EXPECT_FLOAT_EQ(dialog->mCvsBg->Alpha(), 0);
  EXPECT_TRUE(mUi->Stack().empty());

  // The next opening answers again.
  Open();
  Frames(18);
  Tap(dialog->mBtnNo.Get());
  EXPECT_EQ(no, 1);
  EXPECT_EQ(yes, 1);
}

TEST_F(PanelDialogTest, TheCloseButtonAnswersNeitherWay) {
  Open();
  Frames(18);
  const auto& sounds = mf::test::Recorders().audio->Requests();
  const size_t before = sounds.size();
  Tap(dialog->mBtnClose.Get());
  Frames(18);
  EXPECT_EQ(yes, 0);
  EXPECT_EQ(no, 0);
  EXPECT_FALSE(dialog->IsOpened());
  EXPECT_EQ(closes, 1);
  ASSERT_EQ(sounds.size(), before + 1);
  EXPECT_EQ(sounds.back().clip, mf::test::TestClipName(AudioClipType::Click));
}

TEST_F(PanelDialogTest, AnEmptyAnswerStillCloses) {
  ASSERT_EQ(mUi->OpenUI<PanelDialog>(), dialog);
  dialog->Init("t", "c", nullptr, nullptr);
  // Called straight after Init with no frames run, so the answer comes before the sheet has slid
  // in. The null callback has to be skipped without holding up the close.
  dialog->OnClickYes();
  Frames(18);
  EXPECT_FALSE(dialog->IsOpened());
}

}  // namespace
