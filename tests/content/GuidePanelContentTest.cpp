// The tutorial's panel as the game scene builds it: the guides and steps a script finds by
// name, each button step's button exactly over the main panel's control it stands for, each
// drag step clear over the two slots of its drag (and only there) where the game camera shows
// them, the hand on those slots, and every line of text in the three languages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/BlockManager.h"
#include "board/BlockSlot.h"
#include "content/Scenes.h"
#include "core/GameManager.h"
#include "flow/GuideStep.h"
#include "flow/PanelGuide.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/GameFixture.h"
#include "ui/LangText.h"
#include "ui/LanguageConfig.h"
#include "ui/PanelMain.h"
#include "ui/UIManager.h"

namespace mf::test {
namespace {

// One step of the shipped guides: the main panel's button it stands over, or the drag.
struct StepCase {
  int guide, step;
  const char* control;  // a PanelMain button's field name, or null for a drag
  int from, to;         // the drag's slots
};
const StepCase kSteps[] = {
    {0, 0, "mBtnStart", -1, -1}, {1, 0, "mBtnHuman", -1, -1},   {1, 1, nullptr, 12, 2},
    {1, 2, "mBtnStart", -1, -1}, {2, 0, "mBtnMonster", -1, -1}, {2, 1, nullptr, 3, 2},
};

class GuidePanelContentTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    content::BuildGameScene();
    mPanel = UIManager::Instance()->GetUI<PanelGuide>();
    mMain = UIManager::Instance()->GetUI<PanelMain>();
    mCamera = GameManager::Instance()->CurrentGameCam;
    mBoard = World::Current().Find("PlayerBoard")->GetComponent<BlockManager>();
    // The main panel as the level shows it during guides 1 and 2 (both buy buttons up).
    UIManager::Instance()->OpenUI<PanelMain>();
    mMain->mBtnHuman->GetGameObject().SetActive(true);
    mMain->mBtnMonster->GetGameObject().SetActive(true);
    UIManager::Instance()->OpenUI<PanelGuide>();
  }
  // Shows step pStep of guide pGuide, as the guide does when it gets there: each step before
  // it done.
  GuideStep* Show(int pGuide, int pStep) {
    mPanel->InitGuide(pGuide);
    mPanel->NextStep({});
    for (int i = 0; i < pStep; ++i) mPanel->FinishCurrentStep();
    return mPanel->CurrentStep();
  }
  static Rect RectOf(const Component* pWidget) {
    return static_cast<const RectTransform&>(pWidget->GetTransform()).CanvasRect();
  }
  static Vec2 Centre(Rect pRect) { return {pRect.x + pRect.width / 2, pRect.y + pRect.height / 2}; }
  Vec2 SlotOnScreen(int pSlot) const {
    const Vec3 p =
        mCamera->WorldToScreenPoint(mBoard->Blocks().at(pSlot)->GetTransform().Position());
    return {p.x, p.y};
  }
  // The object that takes a press at pAt (null: none, so the board gets it).
  static GameObject* PressedAt(Vec2 pAt) { return EventSystem::Current()->RaycastTop(pAt).object; }
  static GameObject* Find(GameObject* pRoot, const std::string& pName) {
    for (Transform* child : pRoot->GetTransform().Children()) {
      if (child->GetGameObject().Name() == pName) return &child->GetGameObject();
      if (GameObject* found = Find(&child->GetGameObject(), pName)) return found;
    }
    return nullptr;
  }
  Button* MainButton(const std::string& pName) const {
    if (pName == "mBtnStart") return mMain->mBtnStart.Get();
    if (pName == "mBtnHuman") return mMain->mBtnHuman.Get();
    return mMain->mBtnMonster.Get();
  }

  Ref<PanelGuide> mPanel;
  Ref<PanelMain> mMain;
  Ref<Camera> mCamera;
  Ref<BlockManager> mBoard;
};

TEST_F(GuidePanelContentTest, GuidesAndStepsAreNamedForScripts) {
  ASSERT_TRUE(mPanel);
  EXPECT_FALSE(mPanel->IsStack) << "the guide, not the focus stack, decides the board's input";
  const std::vector<Transform*> guides = mPanel->mCtnGuide->Children();
  ASSERT_EQ(guides.size(), 3u);
  const size_t steps[] = {1, 3, 2};
  for (size_t g = 0; g < guides.size(); ++g) {
    EXPECT_EQ(guides[g]->GetGameObject().Name(), "Guide" + std::to_string(g));
    ASSERT_EQ(guides[g]->Children().size(), steps[g]) << g;
    for (size_t s = 0; s < steps[g]; ++s) {
      GameObject& step = guides[g]->Children()[s]->GetGameObject();
      EXPECT_EQ(step.Name(), "Step" + std::to_string(s));
      EXPECT_NE(step.GetComponent<GuideStep>(), nullptr) << step.Name();
    }
  }
}

// A step about a button puts its own invisible button exactly over the control and takes every
// other press; the fingertip is on the control.
TEST_F(GuidePanelContentTest, AButtonStepStandsOverItsControlAndTakesEveryPress) {
  for (const StepCase& c : kSteps) {
    if (!c.control) continue;
    SCOPED_TRACE(std::to_string(c.guide) + "_" + std::to_string(c.step));
    GuideStep* step = Show(c.guide, c.step);
    ASSERT_TRUE(step && step->mBtnOp);
    EXPECT_EQ(step->GetGameObject().Name(), "Step" + std::to_string(c.step));
    EXPECT_EQ(step->mBtnOp->GetGameObject().Name(), "mBtnOp");
    const Rect control = RectOf(MainButton(c.control));
    EXPECT_EQ(RectOf(step->mBtnOp.Get()), control);
    EXPECT_EQ(PressedAt(Centre(control)), &step->mBtnOp->GetGameObject());
    for (int slot : {2, 3, 12}) {
      GameObject* hit = PressedAt(SlotOnScreen(slot));
      ASSERT_NE(hit, nullptr) << "slot " << slot << " is not to be used now";
      EXPECT_EQ(hit->GetComponent<Button>(), nullptr) << hit->Name();
    }
    GameObject* hand = Find(&step->GetGameObject(), "Hand");
    ASSERT_NE(hand, nullptr);
    const Rect tip = RectOf(&hand->GetTransform());
    EXPECT_TRUE(control.Contains({tip.x, tip.y}));
  }
}

// A step about a drag leaves its two slots to the board (no button, nothing over them) and
// takes the presses on the other slots; its hand goes from one slot to the other.
TEST_F(GuidePanelContentTest, ADragStepLeavesItsSlotsToTheBoardAndPointsFromOneToTheOther) {
  for (const StepCase& c : kSteps) {
    if (c.control) continue;
    SCOPED_TRACE(std::to_string(c.guide) + "_" + std::to_string(c.step));
    GuideStep* step = Show(c.guide, c.step);
    ASSERT_TRUE(step);
    EXPECT_FALSE(step->mBtnOp);
    EXPECT_EQ(PressedAt(SlotOnScreen(c.from)), nullptr);
    EXPECT_EQ(PressedAt(SlotOnScreen(c.to)), nullptr);
    for (int slot : {0, 10, 14}) EXPECT_NE(PressedAt(SlotOnScreen(slot)), nullptr) << slot;
    EXPECT_NE(PressedAt(Centre(RectOf(mMain->mBtnStart.Get()))), nullptr);
    EXPECT_NE(PressedAt(Centre(RectOf(mMain->mBtnStart.Get()))),
              &mMain->mBtnStart->GetGameObject());

    GameObject* hand = Find(&step->GetGameObject(), "Hand");
    ASSERT_NE(hand, nullptr);
    const Rect tip = RectOf(&hand->GetTransform());
    const Vec2 from = SlotOnScreen(c.from), to = SlotOnScreen(c.to);
    EXPECT_NEAR(tip.x, from.x, 0.5f);
    EXPECT_NEAR(tip.y, from.y, 0.5f);
    auto* anim = hand->GetComponent<TweenAnimation>();
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->Settings().kind, TweenAnimationKind::AnchorPos);
    EXPECT_NEAR(anim->Settings().endVector.x, to.x, 0.5f);
    EXPECT_NEAR(anim->Settings().endVector.y, to.y, 0.5f);
    EXPECT_TRUE(anim->IsPlaying()) << "the step plays its hand when it starts";
  }
}

TEST_F(GuidePanelContentTest, EveryStepSaysWhatToDoInEachLanguage) {
  for (const StepCase& c : kSteps) {
    SCOPED_TRACE(std::to_string(c.guide) + "_" + std::to_string(c.step));
    GuideStep* step = Show(c.guide, c.step);
    std::vector<LangText*> texts = step->GetGameObject().GetComponentsInChildren<LangText>(true);
    ASSERT_EQ(texts.size(), 1u);
    const std::string key = texts[0]->Key;
    EXPECT_EQ(key.rfind("Guide", 0), 0u) << key;
    std::vector<std::string> words;
    for (const char* lang : {"en", "zh", "ja"}) {
      Application::SetSystemLanguage(lang);
      words.push_back(LanguageConfig::GetText(key));
      EXPECT_NE(words.back(), key) << lang;
    }
    EXPECT_NE(words[0], words[1]);
    EXPECT_NE(words[1], words[2]);
  }
}

}  // namespace
}  // namespace mf::test
