// The tutorial inside a level: the guides' own buttons, the board finishing the move and merge
// steps, the analytics reports of a whole guide, and the guides run again after they were left
// half-way.
#include <memory>
#include <string>
#include <vector>

#include "flow/GuideStep.h"
#include "flow/PanelGuide.h"
#include "platform/input/Pointer.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "sdk/ZebSDKManager.h"
#include "tests/flow/FlowTestSupport.h"
#include "tests/ui/PanelTestSupport.h"

namespace mf::test {
namespace {

// Records the values of the "Guide" reports, in order.
class GuideReportSdk : public RecordingSdk {
 public:
  GuideReportSdk(std::shared_ptr<SdkRecord> pRecord, std::shared_ptr<std::vector<std::string>> pOut)
      : RecordingSdk(std::move(pRecord)), mOut(std::move(pOut)) {}
  void LogEvent(const std::string& pEvent, const std::string& pKey,
                const std::string& pValue) override {
    RecordingSdk::LogEvent(pEvent, pKey, pValue);
    if (pEvent == "Guide") mOut->push_back(pKey + "=" + pValue);
  }

 private:
  std::shared_ptr<std::vector<std::string>> mOut;
};

class GuideFlowTest : public FlowTest {
 protected:
  void Record() {
    ZebSDKManager::Instance()->AttachImplementation(
        std::make_unique<GuideReportSdk>(std::make_shared<SdkRecord>(), mReports));
  }
  GuideManager* Guides() const { return GuideManager::Instance(); }
  PanelGuide* Panel() const { return Ui()->GetUI<PanelGuide>(); }
  // The running guide's step shown now (-1 with none running).
  int StepShown() const { return Guides()->CurGuideIndex() < 0 ? -1 : Panel()->CurStepIndex(); }
  // Presses the button of the step shown, as a finger would.
  void TapStep() {
    GuideStep* step = Panel()->CurrentStep();
    ASSERT_TRUE(step && step->mBtnOp);
    const Rect r = static_cast<RectTransform&>(step->mBtnOp->GetTransform()).CanvasRect();
    const Vec2 at{r.x + r.width / 2, r.y + r.height / 2};
    Pointer::Report(at, true);
    Frames(1);
    Pointer::Report(at, false);
    Frames(1);
  }
  BlockSlot* Slot(int pIndex) const { return mPlayer->Blocks().at(pIndex); }
  std::vector<int> OpenSlots() const {
    std::vector<int> open;
    for (int i = 0; i < 15; ++i)
      if (!mPlayer->IsSlotForbidden(i)) open.push_back(i);
    return open;
  }

  std::shared_ptr<std::vector<std::string>> mReports = std::make_shared<std::vector<std::string>>();
};

// Guide 1 through its own controls: the free human, the move (a merge does not count, a move
// does), the fight; three reports 1_0, 1_1, 1_2 in that order, and the guide saved only then.
TEST_F(GuideFlowTest, GuideOneRunsOnItsButtonsAndTheBoardsMove) {
  Player()->SetFinishedGuideIndex({0});
  Player()->SetArmyStr("2_0_1;12_0_1");
  Record();
  Start();
  ASSERT_EQ(Guides()->CurGuideIndex(), 1);
  EXPECT_EQ(StepShown(), 0);
  TapStep();
  EXPECT_EQ(mPlayer->SaveBlocksAsData(), "2_0_1;11_1_1;12_0_1");
  EXPECT_EQ(StepShown(), 1);
  mPlayer->MergeBlock(Slot(12), Slot(2));
  EXPECT_EQ(StepShown(), 1) << "a merge is not the move guide 1 asks for";
  mPlayer->SwitchBlock(Slot(2), Slot(12));
  EXPECT_EQ(StepShown(), 2);
  EXPECT_FALSE(mPlayer->Interactable());
  EXPECT_FALSE(Player()->CheckGuide(1));
  TapStep();
  EXPECT_EQ(mLogic->CurrentPhase(), GameLogic::Phase::Fighting);
  EXPECT_TRUE(Player()->CheckGuide(1));
  EXPECT_EQ(Guides()->CurGuideIndex(), -1);
  EXPECT_FALSE(Panel()->IsOpened());
  EXPECT_EQ(*mReports,
            (std::vector<std::string>{"Guide_Step=1_0", "Guide_Step=1_1", "Guide_Step=1_2"}));
}

// Guide 2: a move does not finish its merge step, the merge does; the board stays on, open on
// every slot, and the guide is saved.
TEST_F(GuideFlowTest, GuideTwoEndsOnTheMergeWithTheBoardOn) {
  Player()->SetFinishedGuideIndex({0, 1});
  Player()->SetArmyStr("2_0_1;11_1_1");
  Record();
  Start();
  ASSERT_EQ(Guides()->CurGuideIndex(), 2);
  TapStep();
  EXPECT_EQ(mPlayer->SaveBlocksAsData(), "2_0_1;3_0_1;11_1_1");
  EXPECT_EQ(OpenSlots(), (std::vector<int>{2, 3}));
  mPlayer->SwitchBlock(Slot(3), Slot(2));
  EXPECT_EQ(StepShown(), 1);
  mPlayer->MergeBlock(Slot(3), Slot(2));
  EXPECT_EQ(Guides()->CurGuideIndex(), -1);
  EXPECT_TRUE(Player()->CheckGuide(2));
  EXPECT_FALSE(Panel()->IsOpened());
  EXPECT_TRUE(mPlayer->Interactable());
  EXPECT_EQ(OpenSlots().size(), 15u);
  EXPECT_EQ(*mReports, (std::vector<std::string>{"Guide_Step=2_0", "Guide_Step=2_1"}));
}

// A guide run again after it was left half-way finds its free unit already on the board: the
// player has it, and it is not counted as bought a second time.
TEST_F(GuideFlowTest, AGuideRunAgainDoesNotCountItsFreeUnitTwice) {
  Player()->SetFinishedGuideIndex({0});
  Player()->SetArmyStr("11_1_1;12_0_1");
  Player()->SetHumanBoughtCount(1);
  Start();
  TapStep();
  EXPECT_EQ(mPlayer->SaveBlocksAsData(), "11_1_1;12_0_1");
  EXPECT_EQ(Player()->HumanBoughtCount(), 1);
  EXPECT_EQ(OpenSlots(), (std::vector<int>{2, 12}));
  EXPECT_EQ(StepShown(), 1);
}

// The merge guide opens slots 2 and 3; when the free monster's twin stands elsewhere (guide 1's
// move made the other way after it was left half-way), its slot opens too, so the merge the
// step waits for can be made.
TEST_F(GuideFlowTest, TheMergeGuideOpensTheSlotOfTheFreeUnitsTwin) {
  const struct {
    const char* army;
    std::vector<int> open;
  } cases[] = {{"2_0_1", {2, 3}},
               {"2_0_1;12_0_1", {2, 3}},
               {"11_1_1;12_0_1", {2, 3, 12}},
               {"2_1_1;7_0_2;12_0_1", {2, 3, 12}},
               {"2_1_1", {2, 3}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.army);
    NewRun();
    Player()->SetFinishedGuideIndex({0, 1});
    Player()->SetArmyStr(c.army);
    Start();
    TapStep();
    EXPECT_EQ(OpenSlots(), c.open);
  }
  // Merged there, the step is done like any merge of the guide.
  NewRun();
  Player()->SetFinishedGuideIndex({0, 1});
  Player()->SetArmyStr("11_1_1;12_0_1");
  Start();
  TapStep();
  mPlayer->MergeBlock(Slot(3), Slot(12));
  EXPECT_TRUE(Player()->CheckGuide(2));
}

// A reload half-way through a guide (the game scene loaded again) and a restart of the game
// both run it again from its first step; what the steps already did stays done.
TEST_F(GuideFlowTest, AGuideLeftHalfWayRunsAgainFromItsFirstStep) {
  Player()->SetFinishedGuideIndex({0});
  Start();
  TapStep();
  ASSERT_EQ(StepShown(), 1);
  GameManager::Instance()->LoadGame();
  Frames(2);
  ASSERT_TRUE(GameLogic::Current());
  EXPECT_NE(GameLogic::Current(), mLogic.Get()) << "a new scene";
  EXPECT_EQ(Guides()->CurGuideIndex(), 1);
  EXPECT_EQ(StepShown(), 0);
  EXPECT_FALSE(Player()->CheckGuide(1));
  EXPECT_EQ(Player()->ArmyStr(), "11_1_1;12_0_1");
  EXPECT_EQ(Player()->HumanBoughtCount(), 1);

  NewRun();
  Start();
  EXPECT_EQ(Guides()->CurGuideIndex(), 1);
  EXPECT_EQ(StepShown(), 0);
  EXPECT_EQ(Player()->HumanBoughtCount(), 1);
}

}  // namespace
}  // namespace mf::test
