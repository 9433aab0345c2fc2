// Selling: the sell slot rises while a unit is dragged (once selling is open), shows the
// unit's price, and pays it when the unit is dropped there; valuable units ask first.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "board/DragProbe.h"
#include "device/AudioManager.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/board/BoardTestSupport.h"
#include "tests/support/TestSounds.h"
#include "ui/LanguageConfig.h"
#include "ui/PanelDialog.h"
#include "ui/UIUtils.h"

namespace {

class BoardSellTest : public mf::test::BoardTest {
 protected:
  // Where the raised sell slot is on screen.
  mf::Vec2 SellPoint() const { return ScreenOf({0, 0.3f, -14}); }
  // Picks up a slot's unit, waits over the sell slot until it has risen, lets go.
  void DragToSell(int pFrom) {
    Press(ScreenOfSlot(pFrom));
    Hover(SellPoint(), 15);
    Release(SellPoint());
  }
  static void Buy(int pHumans, int pMonsters) {
    PlayerData::Instance()->SetHumanBoughtCount(pHumans);
    PlayerData::Instance()->SetMonsterBoughtCount(pMonsters);
  }
  static int Coins() { return PlayerData::Instance()->Coin(); }
  static int SoundsOf(AudioClipType pType) { return mf::test::OneShotsOf(pType); }
};

TEST_F(BoardSellTest, PriceDoublesPerLevelFromTheSellBaseAndNeverGoesNegative) {
  struct Case {
    int humans, monsters, level, price;
  };
  const std::vector<Case> cases = {
      {5, 3, 1, 400},
      {5, 3, 2, 800},
      {5, 3, 3, 1600},
      {5, 3, 10, 204800},
      {0, 0, 1, 0},
      {0, 0, 10, 0},
      {2, 0, 1, 200},
      {5, 3, 0, 200},
      {5, 3, -3, 25},
      {INT_MAX, INT_MAX, 10, INT_MAX},
      {5, 3, 40, INT_MAX},
      {5, 3, INT_MIN, 0},
      {5, 3, INT_MAX, INT_MAX},
  };
  for (const Case& c : cases) {
    Buy(c.humans, c.monsters);
    EXPECT_EQ(BlockManager::SellPrice(c.level), c.price)
        << c.humans << " humans, " << c.monsters << " monsters, level " << c.level;
  }
}

TEST_F(BoardSellTest, BelowTheOpeningLevelTheSellSlotStaysDown) {
  mPlayer->CreateBlocksByData("12_0_2");
  PlayerData::Instance()->SetCurrentLevel(20);
  Press(ScreenOfSlot(12));
  Hover(SellPoint(), 15);
  EXPECT_FALSE(Sell()->IsShown());
  EXPECT_EQ(Sell()->GetTransform().Position(), mf::Vec3(0, 0, -21));
  Release(SellPoint());
  EXPECT_EQ(mPlayer->SaveBlocksAsData(), "12_0_2");
}

// The lowered sell slot waits beyond the screen's bottom edge with its collider on, where a
// finger that leaves the screen ends up. Below the opening level nothing sells there, nor on a
// sell slot that stands raised for any other reason: the unit goes home, nothing is paid or
// asked, and the plate never lights.
TEST_F(BoardSellTest, BelowTheOpeningLevelNoDropSellsEvenOverTheSellSlot) {
  const mf::Vec2 hidden = ScreenOf({0, 0.3f, -21});
  ASSERT_LT(hidden.y, 0) << "the hidden slot lies beyond the screen's bottom edge";
  ASSERT_EQ(DragProbe::Cast(*mCamera, hidden, *mPlayer).sellSlot, Sell())
      << "a finger there is over the hidden slot's collider";
  Buy(5, 3);
  PlayerData::Instance()->SetCoin(100);
  PlayerData::Instance()->SetCurrentLevel(20);
  // A level-2 unit would sell at once, a level-5 one would ask first.
  for (const char* army : {"12_1_2", "12_1_5"})
    for (bool raised : {false, true}) {
      SCOPED_TRACE(std::string(army) +
                   (raised ? " over the raised sell slot" : " over the hidden sell slot"));
      mPlayer->ClearAll();
      mPlayer->CreateBlocksByData(army);
      Sell()->Show(raised);
      Frames(15);
      const mf::Vec2 at = raised ? SellPoint() : hidden;
      Press(ScreenOfSlot(12));
      Hover(at, 3);
      EXPECT_FALSE(Sell()->IsTouched());
      Release(at);
      EXPECT_EQ(mPlayer->SaveBlocksAsData(), army);
      EXPECT_EQ(Coins(), 100);
      EXPECT_EQ(mPlayer->SellingBlock(), nullptr) << "no confirmation is asked either";
      EXPECT_EQ(Slot(12)->State(), BlockState::Normal);
    }
}

TEST_F(BoardSellTest, PickingAUnitRaisesTheSellSlotWithItsPrice) {
  OpenSelling();
  Buy(5, 3);
  mPlayer->CreateBlocksByData("12_0_2");
  Press(ScreenOfSlot(12));
  EXPECT_TRUE(Sell()->IsShown());
  EXPECT_EQ(Sell()->CurPrice(), 800);
  EXPECT_EQ(Sell()->mTxtSellPrice->GetText(), "+" + UIUtils::NumForShort(800));
  EXPECT_EQ(Sell()->mTxtSellTag->GetText(), LanguageConfig::GetText("Sell"));
  // Up in 0.2 s, linearly.
  Hover(ScreenOfSlot(12), 6);
  EXPECT_NEAR(Sell()->GetTransform().Position().z, -17.5f, 0.15f);
  Hover(ScreenOfSlot(12), 7);
  EXPECT_EQ(Sell()->GetTransform().Position(), mf::Vec3(0, 0, -14));
  // The plate lights while the finger is over it, and goes dark when it leaves.
  EXPECT_FALSE(Sell()->IsTouched());
  Hover(SellPoint(), 1);
  EXPECT_TRUE(Sell()->IsTouched());
  EXPECT_EQ(Sell()->mRdrPlane->GetMaterial(), Sell()->mMatTouched);
  Hover(ScreenOfSlot(11), 1);
  EXPECT_FALSE(Sell()->IsTouched());
  EXPECT_EQ(Sell()->mRdrPlane->GetMaterial(), Sell()->mMatNormal);
  // Dropped on the board: the slot goes down again, priced 0.
  Release(ScreenOfSlot(11));
  EXPECT_FALSE(Sell()->IsShown());
  EXPECT_EQ(Sell()->CurPrice(), 0);
  Frames(13);
  EXPECT_EQ(Sell()->GetTransform().Position(), mf::Vec3(0, 0, -21));
  // An empty slot raises nothing.
  Press(ScreenOfSlot(12));
  EXPECT_FALSE(Sell()->IsShown());
  Release(ScreenOfSlot(12));
}

TEST_F(BoardSellTest, AUnitBelowTheWarningLevelSellsAtOnce) {
  OpenSelling();
  Buy(5, 3);
  PlayerData::Instance()->SetCoin(100);
  mPlayer->CreateBlocksByData("12_0_2;3_1_3");
  const int bp = mPlayer->BP();
  const int coinSounds = SoundsOf(AudioClipType::GetCoin);
  mf::Ref<BlockUnit> unit(UnitOn(12));
  DragToSell(12);
  EXPECT_EQ(Coins(), 900);
  EXPECT_FALSE(Slot(12)->HasUnit());
  EXPECT_EQ(mPlayer->BP(), bp - 24);
  EXPECT_EQ(PlayerData::Instance()->ArmyStr(), "3_1_3");
  EXPECT_EQ(SoundsOf(AudioClipType::GetCoin), coinSounds + 1);
  EXPECT_FALSE(Sell()->IsShown());
  EXPECT_FALSE(Sell()->IsTouched());
  EXPECT_EQ(Sell()->CurPrice(), 0);
  EXPECT_EQ(Slot(12)->State(), BlockState::Normal);
  Frames(1);
  EXPECT_FALSE(unit) << "the sold unit is destroyed";
  // Level 3 is still below the default warning level 4.
  DragToSell(3);
  EXPECT_EQ(Coins(), 900 + 1600);
  EXPECT_EQ(mPlayer->SaveBlocksAsData(), "");
}

TEST_F(BoardSellTest, ATapAfterASaleSellsNothing) {
  OpenSelling();
  Buy(5, 3);
  mPlayer->CreateBlocksByData("12_0_1;11_0_2");
  DragToSell(12);
  ASSERT_EQ(mPlayer->SaveBlocksAsData(), "11_0_2");
  const int coins = Coins();
  // Pressed and lifted with no frame of movement in between: the last drag's sell slot is not
  // this drop's target.
  Press(ScreenOfSlot(11));
  Release(ScreenOfSlot(11));
  EXPECT_EQ(mPlayer->SaveBlocksAsData(), "11_0_2");
  EXPECT_EQ(Coins(), coins);
}

TEST_F(BoardSellTest, TheSaleCoinsStopAtTheLargestInt) {
  OpenSelling();
  Buy(5, 3);
  PlayerData::Instance()->SetCoin(INT_MAX - 10);
  mPlayer->CreateBlocksByData("12_0_1");
  DragToSell(12);
  EXPECT_EQ(Coins(), INT_MAX);
}

TEST_F(BoardSellTest, WithNoDialogToAskAValuableUnitStays) {
  OpenSelling();
  Buy(5, 3);
  PlayerData::Instance()->SetCoin(100);
  mPlayer->CreateBlocksByData("12_0_4");
  mf::test::LogCapture log;
  DragToSell(12);
  EXPECT_EQ(Coins(), 100);
  EXPECT_EQ(mPlayer->SaveBlocksAsData(), "12_0_4");
  EXPECT_EQ(UnitOn(12)->GetTransform().LocalPosition(), mf::Vec3::Zero());
  EXPECT_FALSE(Sell()->IsShown());
  EXPECT_EQ(mPlayer->SellingBlock(), nullptr);
  EXPECT_EQ(log.At(mf::LogLevel::Warning).size(), 1u);
  // And the board goes on taking drags.
  DragSlots(12, 11);
  EXPECT_EQ(mPlayer->SaveBlocksAsData(), "11_0_4");
}

// A unit of the warning level or above asks first; each way of answering, through the
// dialog's own buttons.
TEST_F(BoardSellTest, AValuableUnitAsksFirstAndEachAnswerSettlesIt) {
  BuildCanvas();
  auto* dialog = mUi->GetUI<PanelDialog>();
  ASSERT_NE(dialog, nullptr);
  enum class Answer { Yes, No, Close };
  struct Case {
    Answer answer;
    bool sold;
  };
  for (const Case& c :
       {Case{Answer::Yes, true}, Case{Answer::No, false}, Case{Answer::Close, false}}) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    OpenSelling();
    Buy(5, 3);
    PlayerData::Instance()->SetCoin(100);
    mPlayer->ClearAll();
    mPlayer->CreateBlocksByData("12_0_4;3_1_1");
    Frames(30);
    const int bp = mPlayer->BP();
    DragToSell(12);
    // Asked, and waiting: the unit hangs where it was dropped, nothing is paid yet.
    ASSERT_TRUE(dialog->IsOpened());
    EXPECT_EQ(dialog->mTxtTitle->GetText(), LanguageConfig::GetText("Caution"));
    EXPECT_EQ(dialog->mTxtContent->GetText(),
              LanguageConfig::Format("SellUnit", {UIUtils::NumForShort(3200), "4"}));
    EXPECT_EQ(Coins(), 100);
    EXPECT_EQ(mPlayer->SellingBlock(), Slot(12));
    EXPECT_NE(UnitOn(12)->GetTransform().LocalPosition(), mf::Vec3::Zero());
    EXPECT_TRUE(Sell()->IsShown());
    // Out of play until the answer, even for a board nobody switched off.
    mPlayer->OnPickUpSlot(3);
    EXPECT_EQ(mPlayer->PickedBlock(), nullptr);

    Frames(18);  // the dialog has slid in
    switch (c.answer) {
      case Answer::Yes: Tap(dialog->mBtnYes.Get()); break;
      case Answer::No: Tap(dialog->mBtnNo.Get()); break;
      case Answer::Close: Tap(dialog->mBtnClose.Get()); break;
    }
    Frames(20);  // and out again
    EXPECT_FALSE(dialog->IsOpened());
    EXPECT_EQ(mPlayer->SellingBlock(), nullptr);
    EXPECT_FALSE(Sell()->IsShown());
    EXPECT_EQ(Sell()->CurPrice(), 0);
    EXPECT_EQ(Slot(12)->State(), BlockState::Normal);
    if (c.sold) {
      EXPECT_EQ(Coins(), 3300);
      EXPECT_FALSE(Slot(12)->HasUnit());
      EXPECT_EQ(mPlayer->BP(), bp - 138);
      EXPECT_EQ(PlayerData::Instance()->ArmyStr(), "3_1_1");
    } else {
      EXPECT_EQ(Coins(), 100);
      ASSERT_TRUE(Slot(12)->HasUnit());
      EXPECT_EQ(UnitOn(12)->GetTransform().LocalPosition(), mf::Vec3::Zero()) << "back home";
      EXPECT_EQ(mPlayer->BP(), bp);
      EXPECT_EQ(PlayerData::Instance()->ArmyStr(), "3_1_1;12_0_4");
      // And it can be picked again.
      DragSlots(12, 11);
      EXPECT_EQ(mPlayer->SaveBlocksAsData(), "3_1_1;11_0_4");
    }
  }
}

TEST_F(BoardSellTest, TheMainPanelsBottomBarMakesRoomWhileTheSellSlotIsUp) {
  BuildCanvas();
  ASSERT_NE(mMain, nullptr);
  OpenSelling();
  Buy(5, 3);
  mPlayer->CreateBlocksByData("12_0_1");
  Press(ScreenOfSlot(12));
  Hover(ScreenOfSlot(12), 13);
  EXPECT_FLOAT_EQ(mMain->mRctBottom->AnchoredPosition().y, -600);
  Release(ScreenOfSlot(12));
  Frames(13);
  EXPECT_FLOAT_EQ(mMain->mRctBottom->AnchoredPosition().y, 0);
}

}  // namespace
