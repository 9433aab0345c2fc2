// The tutorial's machinery on a small panel of its own: which starts are refused, how a step is
// done (its callback, its analytics report, its count, its delay, its button), and how a guide
// ends, is left half-way and starts again.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/ui/UiKit.h"
#include "core/GameManager.h"
#include "core/PlayerData.h"
#include "flow/GuideManager.h"
#include "flow/GuideStep.h"
#include "flow/PanelGuide.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "sdk/ZebSDKManager.h"
#include "tests/support/DeviceRecorders.h"
#include "tests/support/TestSounds.h"
#include "tests/ui/PanelTestSupport.h"
#include "tests/ui/UiTestSupport.h"

namespace mf::test {
namespace {

// Writes every step callback and every "Guide" report into one log, so their order shows.
class GuideLogSdk : public RecordingSdk {
 public:
  GuideLogSdk(std::shared_ptr<SdkRecord> pRecord, std::shared_ptr<std::vector<std::string>> pLog)
      : RecordingSdk(std::move(pRecord)), mLog(std::move(pLog)) {}
  void LogEvent(const std::string& pEvent, const std::string& pKey,
                const std::string& pValue) override {
    RecordingSdk::LogEvent(pEvent, pKey, pValue);
    mLog->push_back(pEvent + " " + pKey + "=" + pValue);
  }

 private:
  std::shared_ptr<std::vector<std::string>> mLog;
};

struct StepSettings {
  bool button = false;
  float delay = -1;
  int count = 1;
  bool autoNext = true;
};

class GuideManagerTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ZebSDKManager::Instance()->AttachImplementation(
        std::make_unique<GuideLogSdk>(std::make_shared<SdkRecord>(), mLog));
  }

  // A guide panel under the canvas with one guide object per entry of pGuides, each with its
  // steps (a button over the middle of the screen where asked).
  void Build(const std::vector<std::vector<StepSettings>>& pGuides) {
    GameObject* root = content::ui::MakePanelRoot("PanelGuide", mCanvas);
    mPanel = root->AddComponent<PanelGuide>();
    mPanel->IsStack = false;
    RectTransform* ctn = content::ui::Stretch("mCtnGuide", &root->GetTransform());
    mPanel->mCtnGuide = ctn;
    for (size_t g = 0; g < pGuides.size(); ++g) {
      RectTransform* guide = content::ui::Stretch("Guide" + std::to_string(g), ctn);
      for (size_t s = 0; s < pGuides[g].size(); ++s) {
        const StepSettings& settings = pGuides[g][s];
        RectTransform* stepRect = content::ui::Stretch("Step" + std::to_string(s), guide);
        auto* step = stepRect->GetGameObject().AddComponent<GuideStep>();
        step->FinishDelay = settings.delay;
        step->ExcuteCount = settings.count;
        step->AutoNext = settings.autoNext;
        if (settings.button) {
          RectTransform* op =
              content::ui::Place("mBtnOp", stepRect, {0.5f, 0.5f}, {0, 0}, {200, 200});
          Image* face = content::ui::AddImage(op, Color::Clear(), Sprite::Kind::Solid);
          auto* button = op->GetGameObject().AddComponent<Button>();
          button->SetTargetGraphic(face);
          step->mBtnOp = button;
        }
      }
    }
  }
  // Three guides of one, three and two plain steps.
  void BuildThreeGuides() { Build({{{}}, {{}, {}, {}}, {{}, {}}}); }

  GuideManager* Guides() const { return GuideManager::Instance(); }
  PlayerData* Player() const { return PlayerData::Instance(); }
  // Callbacks for steps 0..pSteps-1 of guide pGuide that write "step g_s" into the log.
  GuideManager::StepCallbacks Callbacks(int pGuide, int pSteps) {
    GuideManager::StepCallbacks dic;
    for (int s = 0; s < pSteps; ++s) {
      const std::string name = "step " + std::to_string(pGuide) + "_" + std::to_string(s);
      dic[s] = [log = mLog, name] { log->push_back(name); };
    }
    return dic;
  }
  void Start(int pGuide, int pSteps) {
    Guides()->StartGuide(pGuide, Callbacks(pGuide, pSteps), {});
  }
  GuideStep* StepOf(int pGuide, int pStep) const {
    Transform* guide = mPanel->mCtnGuide->Children().at(pGuide);
    return guide->Children().at(pStep)->GetGameObject().GetComponent<GuideStep>();
  }
  // Which steps of guide pGuide show.
  std::vector<bool> Shown(int pGuide) const {
    std::vector<bool> out;
    for (Transform* step : mPanel->mCtnGuide->Children().at(pGuide)->Children())
      out.push_back(step->GetGameObject().ActiveInHierarchy());
    return out;
  }
  static std::string Report(const std::string& pValue) { return "Guide Guide_Step=" + pValue; }

  std::shared_ptr<std::vector<std::string>> mLog = std::make_shared<std::vector<std::string>>();
  Ref<PanelGuide> mPanel;
};

TEST_F(GuideManagerTest, AStartShowsOnlyItsGuideAndItsFirstStep) {
  BuildThreeGuides();
  Guides()->StartGuide(1, Callbacks(1, 3), Vec3{5, 6, 0});
  EXPECT_EQ(Guides()->CurGuideIndex(), 1);
  EXPECT_EQ(Guides()->UIGuide(), mPanel.Get());
  EXPECT_TRUE(mPanel->IsOpened());
  EXPECT_EQ(Guides()->StartPos().x, 5);
  std::vector<bool> guidesShown;
  for (Transform* g : mPanel->mCtnGuide->Children())
    guidesShown.push_back(g->GetGameObject().ActiveSelf());
  EXPECT_EQ(guidesShown, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(Shown(1), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(mPanel->CurStepIndex(), 0);
  EXPECT_EQ(StepOf(1, 2)->Index(), 2);
  EXPECT_TRUE(mLog->empty()) << "nothing is done yet";
}

// Requests that do not fit change nothing: a running guide keeps its own callbacks.
TEST_F(GuideManagerTest, StartsThatDoNotFitAreIgnored) {
  BuildThreeGuides();
  const struct {
    const char* name;
    bool enabled;
    std::vector<int32_t> finished;
    int guide;
  } cases[] = {{"guides switched off", false, {}, 0},
               {"past the last guide", true, {}, 3},
               {"below the first", true, {}, -1},
               {"already finished", true, {0, 1}, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Guides()->EnableGuide = c.enabled;
    Player()->SetFinishedGuideIndex(c.finished);
    Start(c.guide, 1);
    EXPECT_EQ(Guides()->CurGuideIndex(), -1);
    EXPECT_FALSE(mPanel->IsOpened());
    EXPECT_TRUE(Guides()->StepDoneDic().empty());
  }
  Guides()->EnableGuide = true;
  Player()->SetFinishedGuideIndex({});

  Start(1, 3);
  Guides()->StartGuide(1, Callbacks(2, 1), {});
  Guides()->StartGuide(2, Callbacks(2, 1), {});
  EXPECT_EQ(Guides()->CurGuideIndex(), 1);
  EXPECT_EQ(Guides()->StepDoneDic().size(), 3u) << "the first dictionary stays";
  Guides()->FinishCurrentStep();
  EXPECT_EQ(*mLog, (std::vector<std::string>{"step 1_0", Report("1_0")}));
}

// Each step runs its callback and then reports "guide_step"; after the last one the guide is
// saved, the panel closes and no guide runs. A step without a callback still reports.
TEST_F(GuideManagerTest, AGuideRunsItsStepsInOrderAndIsSavedAfterTheLast) {
  BuildThreeGuides();
  GuideManager::StepCallbacks dic = Callbacks(1, 3);
  dic.erase(1);
  Guides()->StartGuide(1, dic, {});
  Guides()->FinishCurrentStep();
  EXPECT_EQ(Shown(1), (std::vector<bool>{false, true, false}));
  Guides()->FinishCurrentStep();
  EXPECT_FALSE(Player()->CheckGuide(1)) << "not before its last step";
  EXPECT_EQ(Guides()->CurGuideIndex(), 1);
  Guides()->FinishCurrentStep();
  EXPECT_EQ(*mLog, (std::vector<std::string>{"step 1_0", Report("1_0"), Report("1_1"), "step 1_2",
                                             Report("1_2")}));
  EXPECT_TRUE(Player()->CheckGuide(1));
  EXPECT_EQ(Player()->FinishedGuideIndex(), (std::vector<int32_t>{1}));
  EXPECT_FALSE(mPanel->IsOpened());
  EXPECT_EQ(Guides()->CurGuideIndex(), -1);
  EXPECT_EQ(Guides()->UIGuide(), nullptr);
  EXPECT_TRUE(Guides()->StepDoneDic().empty());

  // Nothing runs any more: a finish, a next step or the same guide again do nothing.
  Guides()->FinishCurrentStep();
  Guides()->DoStep({});
  Start(1, 3);
  EXPECT_EQ(mLog->size(), 5u);
  EXPECT_EQ(Guides()->CurGuideIndex(), -1);
}

TEST_F(GuideManagerTest, AStepCountedTwiceReportsTwiceAndMovesOnAfterTheSecond) {
  Build({{{.count = 2}, {}}});
  Start(0, 2);
  Guides()->FinishCurrentStep();
  EXPECT_EQ(*mLog, (std::vector<std::string>{"step 0_0", Report("0_0")}));
  EXPECT_EQ(Shown(0), (std::vector<bool>{true, false})) << "stays after its first time";
  Guides()->FinishCurrentStep();
  EXPECT_EQ(mLog->size(), 4u);
  EXPECT_EQ(Shown(0), (std::vector<bool>{false, true}));
  EXPECT_FALSE(Player()->CheckGuide(0));
}

// A step that does not move on by itself hides and waits for DoStep; finishing it again in the
// meantime does nothing.
TEST_F(GuideManagerTest, AStepThatDoesNotMoveOnWaitsForDoStep) {
  Build({{{.autoNext = false}, {}}});
  Start(0, 2);
  Guides()->FinishCurrentStep();
  Guides()->FinishCurrentStep();
  EXPECT_EQ(*mLog, (std::vector<std::string>{"step 0_0", Report("0_0")}));
  EXPECT_EQ(Shown(0), (std::vector<bool>{false, false}));
  EXPECT_EQ(mPanel->CurStepIndex(), 0);
  Guides()->DoStep({});
  EXPECT_EQ(Shown(0), (std::vector<bool>{false, true}));
  Guides()->FinishCurrentStep();
  EXPECT_TRUE(Player()->CheckGuide(0));
}

// A delayed finish counts game time (twice as fast at speed 2) from the step's start.
TEST_F(GuideManagerTest, ADelayedStepFinishesByItselfOnGameTime) {
  Build({{{.delay = 0.5f}, {}}});
  GameManager::Instance()->SetGameSpeed(2);
  Start(0, 2);
  Frames(12);  // 0.4 s of game time
  EXPECT_TRUE(mLog->empty());
  Frames(4);  // past 0.5 s
  EXPECT_EQ(*mLog, (std::vector<std::string>{"step 0_0", Report("0_0")}));
  EXPECT_EQ(mPanel->CurStepIndex(), 1);
}

// A new start of a delayed step counts its delay afresh: the first start's finish is cancelled.
TEST_F(GuideManagerTest, ANewStartOfADelayedStepCountsAfresh) {
  Build({{{.delay = 0.5f, .count = 2}}});
  Start(0, 1);
  Frames(9);  // 0.15 s
  StepOf(0, 0)->StartStep({});
  Frames(18);  // 0.45 s after the first start, 0.3 s after the second
  EXPECT_TRUE(mLog->empty());
  Frames(14);
  EXPECT_EQ(*mLog, (std::vector<std::string>{"step 0_0", Report("0_0")}));
  EXPECT_TRUE(StepOf(0, 0)->GetGameObject().ActiveSelf()) << "one of its two times";
}

// A delayed step done earlier by its button is done once: its delay must not run its callback
// again and skip the next step.
TEST_F(GuideManagerTest, AStepDoneBeforeItsDelayIsNotDoneAgain) {
  Build({{{.button = true, .delay = 0.5f}, {}, {}}});
  Start(0, 3);
  Frames(2);
  Tap(StepOf(0, 0)->mBtnOp.Get());
  Frames(60);
  EXPECT_EQ(*mLog, (std::vector<std::string>{"step 0_0", Report("0_0")}));
  EXPECT_EQ(mPanel->CurStepIndex(), 1);
}

// The step's own button does the step, with the click sound of every button.
TEST_F(GuideManagerTest, TheStepsButtonDoesTheStepWithTheClickSound) {
  Build({{{.button = true}, {}}});
  Start(0, 2);
  Frames(1);
  const int clicks = OneShotsOf(AudioClipType::Click);
  Tap(StepOf(0, 0)->mBtnOp.Get());
  EXPECT_EQ(*mLog, (std::vector<std::string>{"step 0_0", Report("0_0")}));
  EXPECT_EQ(Shown(0), (std::vector<bool>{false, true}));
  EXPECT_EQ(OneShotsOf(AudioClipType::Click), clicks + 1);
}

// The panel goes with its scene: the guide left half-way is not saved, and the next start runs
// it again from its first step on the new scene's panel.
TEST_F(GuideManagerTest, AGuideWhosePanelWentStartsAgainFromItsFirstStep) {
  BuildThreeGuides();
  Start(1, 3);
  Guides()->FinishCurrentStep();
  // The scene's canvas goes, with its panel manager and the guide panel.
  GameObject::Destroy(&mCanvas->GetGameObject());
  Frames(1);
  EXPECT_FALSE(Player()->CheckGuide(1));
  Guides()->FinishCurrentStep();
  EXPECT_EQ(mLog->size(), 2u) << "no panel, no step";

  GameObject* canvas = GameObject::CreateWith<RectTransform>("Canvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<UIManager>();
  mCanvas = &canvas->GetTransform();
  BuildThreeGuides();
  Start(1, 3);
  EXPECT_EQ(Guides()->CurGuideIndex(), 1);
  EXPECT_EQ(Guides()->UIGuide(), mPanel.Get());
  EXPECT_EQ(Shown(1), (std::vector<bool>{true, false, false}));
}

// Without a guide panel in the scene nothing starts (nobody could do its steps).
TEST_F(GuideManagerTest, NoPanelNoGuide) {
  Start(0, 1);
  EXPECT_EQ(Guides()->CurGuideIndex(), -1);
  EXPECT_TRUE(Guides()->StepDoneDic().empty());
}

}  // namespace
}  // namespace mf::test
