// The small widgets: the level dots, the pressed-look trigger, the flip-book and the notch test.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/ui/PanelParts.h"
#include "content/ui/UiKit.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Pointer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "tests/support/GameFixture.h"
#include "tests/support/UiBuilder.h"
#include "ui/ImageFrameAni.h"
#include "ui/LanguageConfig.h"
#include "ui/LevelDisplay.h"
#include "ui/LevelSpot.h"
#include "ui/UIButtonAni.h"
#include "ui/XAdaptor.h"

namespace {

using mf::test::GameTest;

// A game run with nothing built yet.
class WidgetTest : public GameTest {};

class LevelDisplayTest : public GameTest {
 protected:
  // A display with pDots dots, each with both looks, built inactive and then shown (as the main
  // panel's first opening does).
  LevelDisplay* Build(int pDots) {
    // One-time set-up runs at an object's first activation, so the display stays inactive until
    // its text and all its dots are attached.
    mf::GameObject* root = mf::GameObject::CreateInactive("Display");
    auto* display = root->AddComponent<LevelDisplay>();
    display->mTxtLevel =
        mf::GameObject::Create("mTxtLevel", &root->GetTransform())->AddComponent<mf::Text>();
    mf::GameObject* spots = mf::GameObject::Create("mCtnSpots", &root->GetTransform());
    display->mCtnSpots = &spots->GetTransform();
    for (int i = 0; i < pDots; ++i) {
      mf::GameObject* dot = mf::GameObject::Create("Spot", &spots->GetTransform());
      auto* spot = dot->AddComponent<LevelSpot>();
      spot->mGobPassed = mf::GameObject::Create("mGobPassed", &dot->GetTransform());
      spot->mGobCurrent = mf::GameObject::Create("mGobCurrent", &dot->GetTransform());
    }
    root->SetActive(true);
    return display;
  }
  // One letter a dot: P passed, C current, - neither.
  static std::string Row(const LevelDisplay& pDisplay) {
    std::string row;
    for (const auto& spot : pDisplay.Spots()) {
      const bool passed = spot->mGobPassed->ActiveSelf();
      const bool current = spot->mGobCurrent->ActiveSelf();
      // A dot with both looks on gives '!', which no expected row contains, so an overlap fails
      // the comparison instead of passing for P or C.
      row += passed && current ? '!' : passed ? 'P' : current ? 'C' : '-';
    }
    return row;
  }
  static float Scale(const LevelSpot& pSpot) { return pSpot.GetTransform().LocalScale().x; }
};

TEST_F(LevelDisplayTest, DotsShowTheLevelsPlaceInItsGroupOfFive) {
  LevelDisplay* display = Build(5);
  ASSERT_EQ(display->Spots().size(), 5u);
  struct Case {
    int level;
    const char* row;
  };
  // The current dot is (level - 1) % 5: level 12 gives 11 % 5 = 1, so the second dot is current
  // and the one before it passed. One display serves all the cases, so Init must also clear old
  // looks, as from "PPPPC" at level 5 to "C----" at level 6.
  for (Case c : {Case{1, "C----"}, Case{2, "PC---"}, Case{5, "PPPPC"}, Case{6, "C----"},
                 Case{10, "PPPPC"}, Case{12, "PC---"}}) {
    display->Init(c.level);
    EXPECT_EQ(Row(*display), c.row) << "level " << c.level;
    EXPECT_EQ(display->mTxtLevel->GetText(),
              LanguageConfig::Format("Level", {std::to_string(c.level)}));
  }
}

TEST_F(LevelDisplayTest, TheCurrentDotPulsesTo1Point2AndBackEveryHalfSecondLinearly) {
  LevelDisplay* display = Build(5);
  display->Init(3);
  const LevelSpot& current = *display->Spots()[2];
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(display->Spots()[i]->IsPulsing(), i == 2) << i;
  }
  // A frame is 1/60 s, so 15 frames are half of the half-second rise: 1 + 0.2 * 15 / 30 = 1.1.
  Frames(15);
  EXPECT_NEAR(Scale(current), 1.1f, 1e-3f) << "half way up at 0.25 s";
  Frames(15);
  EXPECT_NEAR(Scale(current), 1.2f, 1e-3f);
  Frames(15);
  EXPECT_NEAR(Scale(current), 1.1f, 1e-3f) << "on its way back";
  Frames(15);
  EXPECT_NEAR(Scale(current), 1.0f, 1e-3f);
  // Sixty frames made one full rise and fall, so 30 more end at the second peak. That leaves the
  // dot enlarged, and the Init(4) below has a scale to put back.
  Frames(30);
  EXPECT_NEAR(Scale(current), 1.2f, 1e-3f) << "and again, for ever";

  // Painted again for the next level: the old dot rests, the new one pulses from its rest size.
  display->Init(4);
  // The reference still names the third dot, which level 4 turns from current into passed.
  EXPECT_FALSE(current.IsPulsing());
  EXPECT_FLOAT_EQ(Scale(current), 1.0f);
  const LevelSpot& next = *display->Spots()[3];
  // Half a second more shows that the old pulse has really stopped and was not just set back to 1
  // once.
  Frames(30);
  EXPECT_FLOAT_EQ(Scale(current), 1.0f);
  EXPECT_NEAR(Scale(next), 1.2f, 1e-3f);
}

TEST_F(LevelDisplayTest, ADisplayWithoutDotsOnlyWritesTheLevel) {
  // The dot container exists but has no children, so level 7 finds no second dot (6 % 5 = 1) to
  // mark.
  LevelDisplay* display = Build(0);
  display->Init(7);
  EXPECT_EQ(display->mTxtLevel->GetText(), LanguageConfig::Format("Level", {"7"}));
}

// The pressed look: a press on the button sets "Pressed", the release "Normal", through the
// router as a finger would; the builder's controller has both states.
TEST_F(WidgetTest, ButtonAnimatorGoesPressedAndBackWithThePointer) {
  mf::Canvas* canvas = mf::test::MakeCanvas("Canvas", 0);
  mf::Button* button = content::ui::MakeButton("Button", &canvas->GetTransform(), {0.5f, 0.5f},
                                               {0, 0}, {200, 100}, content::ui::Palette::Go);
  content::ui::AddPressAnimation(button);
  auto* anim = button->GetGameObject().GetComponent<mf::Animator>();
  ASSERT_NE(anim, nullptr);
  ASSERT_TRUE(anim->HasState("Base Layer.Pressed"));
  ASSERT_TRUE(anim->HasState("Base Layer.Normal"));
  // The resting state is checked first, so that a later "Pressed" can only come from the press.
  Frames(1);
  EXPECT_EQ(anim->CurrentStateName(), "Normal");

  // The screen is 1080 by 1920 and the button is centred on it, so this point is the middle of the
  // button.
  mf::Pointer::Report({540, 960}, true);
  Frames(1);
  EXPECT_EQ(anim->CurrentStateName(), "Pressed");
  // The state's name changes within one frame, but the scale is given ten frames to settle before
  // it is compared.
  Frames(10);
  EXPECT_EQ(anim->CurrentStateName(), "Pressed") << "held: it stays pressed";
  EXPECT_NEAR(button->GetTransform().LocalScale().x, content::ui::kPressedScale, 1e-4f);
  // Released away from the button: still back to normal (the press's object gets the up).
  mf::Pointer::Report({100, 100}, false);
  Frames(1);
  EXPECT_EQ(anim->CurrentStateName(), "Normal");
  Frames(10);
  EXPECT_NEAR(button->GetTransform().LocalScale().x, 1.0f, 1e-4f);
}

// A press on a widget with the trigger component alone (no button) still reaches it.
TEST_F(WidgetTest, ButtonAnimatorTakesThePressWithoutAButton) {
  mf::Canvas* canvas = mf::test::MakeCanvas("Canvas", 0);
  mf::RectTransform* rect =
      content::ui::Place("Badge", &canvas->GetTransform(), {0.5f, 0.5f}, {0, 0}, {200, 200});
  content::ui::AddImage(rect, content::ui::Palette::Gold);
  auto* anim =
      rect->GetGameObject().AddComponent<mf::Animator>(content::ui::ButtonPressController());
  rect->GetGameObject().AddComponent<UIButtonAni>();
  mf::Pointer::Report({540, 960}, true);
  Frames(1);
  EXPECT_EQ(anim->CurrentStateName(), "Pressed");
  // This release is over the widget itself, the ordinary tap, where the test above lets go
  // outside.
  mf::Pointer::Report({540, 960}, false);
  Frames(1);
  EXPECT_EQ(anim->CurrentStateName(), "Normal");
}

class FlipBookTest : public GameTest {
 protected:
  // The image must be added before the flip-book, whose OnCreate looks it up once. The sprites can
  // follow, because they are first read in OnStart, which runs with the first tick.
  ImageFrameAni* Build(int pFrames) {
    mf::GameObject* go = mf::GameObject::CreateWith<mf::RectTransform>("Flip");
    image = go->AddComponent<mf::Image>();
    auto* flip = go->AddComponent<ImageFrameAni>();
    for (int i = 0; i < pFrames; ++i)
      flip->mSprFrames.push_back(std::make_shared<mf::Sprite>(mf::Sprite::Kind::Circle));
    return flip;
  }
  // Finds the shown frame by pointer, which works because Build makes a separate sprite for each
  // frame though all are circles. It gives -1 when the image holds none of them.
  int Shown(const ImageFrameAni& pFlip) const {
    for (size_t i = 0; i < pFlip.mSprFrames.size(); ++i)
      if (image->GetSprite() == pFlip.mSprFrames[i]) return static_cast<int>(i);
    return -1;
  }
  // Steps the engine by a chosen length, for tests that need a frame rate other than the 60 a
  // second of Frames.
  void Ticks(int pCount, double pSeconds) {
    for (int i = 0; i < pCount; ++i) mEngine->Tick(pSeconds);
  }
  // Belongs to the latest Build, so Shown fits only the flip-book made last.
  mf::Image* image = nullptr;
};

TEST_F(FlipBookTest, ThirtyFramesASecondAtTwentyEngineFramesAdvanceOneFrameEach) {
  ImageFrameAni* flip = Build(4);
  ASSERT_EQ(flip->mFrameRate, 30);
  // One tick both starts and updates: OnStart shows frame 0 and sets the timer to 0.0333 s, then
  // the update takes off 0.05 s, falls below zero and shows frame 1.
  Ticks(1, 0.05);
  EXPECT_EQ(Shown(*flip), 1) << "frame 0 at the start, the next at the first step past 1/30 s";
  // Six ticks last 0.3 s, which is nine frame times at 30 a second, yet only six pictures pass,
  // because time beyond a frame's end is dropped and not carried over.
  std::vector<int> seen;
  for (int i = 0; i < 6; ++i) {
    Ticks(1, 0.05);
    seen.push_back(Shown(*flip));
  }
  EXPECT_EQ(seen, (std::vector<int>{2, 3, 0, 1, 2, 3})) << "one a frame, wrapping round";
}

TEST_F(FlipBookTest, AtSixtyEngineFramesItShowsEachFrameForTwo) {
  ImageFrameAni* flip = Build(3);
  // Frame 0 is recorded only once at first, because the start and the first 1/60 s step share a
  // tick. The second step brings the timer to zero, and zero already counts as used up.
  std::vector<int> seen;
  for (int i = 0; i < 8; ++i) {
    Frames(1);
    seen.push_back(Shown(*flip));
  }
  // The start shows frame 0 and sets the timer to 1/30 s; two steps of 1/60 s use it up.
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 1, 2, 2, 0, 0, 1}));
}

TEST_F(FlipBookTest, WithoutFramesOrWhenStoppedNothingChanges) {
  ImageFrameAni* empty = Build(0);
  Frames(5);
  // Show(0) checks the index against the number of frames, 0 < 0 here, so the image never gets a
  // sprite.
  EXPECT_EQ(image->GetSprite(), nullptr);
  EXPECT_EQ(empty->CurIndex(), 0);

  // This second Build points image at the new object, so the checks on the empty flip-book have to
  // come before it.
  ImageFrameAni* stopped = Build(3);
  stopped->mIsPlaying = false;
  Frames(10);
  // The flag holds back only OnUpdate. OnStart still runs and shows the first picture, hence 0 and
  // not -1.
  EXPECT_EQ(Shown(*stopped), 0);
}

TEST(XAdaptorTest, NotchedScreensByModelAndByShape) {
  struct Case {
    const char* model;
    int width, height;
    bool notched;
  };
  // A recognised model decides alone, so several rows pair one with a screen of the opposite
  // shape. The spaced "iPhone 12 , 8 " is false on a notch-shaped screen, so it is still read as a
  // model. Other names go by the proportions: 1125/2436 and 375/812 are both about 0.462 and
  // count, while 1080/2400 is 0.45 and does not.
  const Case cases[] = {
      {"iPhone12,8", 1125, 2436, false},  // by model, whatever the screen
      {"iPhone12,1", 828, 1792, true},   {"iPhone12,3", 750, 1334, true},
      {"iPhone10,3", 750, 1334, true},   {"iPhone10,6", 750, 1334, true},
      {"iPhone13,2", 750, 1334, true},   {"iPhone10,4", 750, 1334, false},
      {"iPhone9,1", 1125, 2436, true},  // not by model: the screen's shape says it
      {"iPhone9,1", 750, 1334, false},   {"iPhone10,1", 1125, 2436, true},
      {"iPhoneX", 1125, 2436, true},     {"iPhone12", 750, 1334, false},
      {"iPhone12,x", 750, 1334, false},  {"iPhone 12 , 8 ", 1125, 2436, false},
      {"Desktop", 1080, 1920, false},    {"Desktop", 375, 812, true},
      {"Desktop", 0, 0, false},          {"Pixel 7", 1080, 2400, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(XAdaptor::IsIphoneX(c.model, c.width, c.height), c.notched)
        << c.model << " " << c.width << "x" << c.height;
}

TEST_F(WidgetTest, XAdaptorMovesTheTopEdgeDownOnlyOnANotchedScreen) {
  // These defaults are the unnotched case of the loop below, and the presses at {540, 960} in the
  // tests above rely on the same size.
  EXPECT_EQ(mf::Application::DeviceModel(), "Desktop");
  EXPECT_EQ(mf::Application::ScreenSize().width, 1080);
  EXPECT_EQ(mf::Application::ScreenSize().height, 1920);
  for (bool notched : {false, true}) {
    // The model is set before the component is added, since the edges are checked with no frame in
    // between. It stays set afterwards, so the plain case has to go first.
    if (notched) mf::Application::SetDeviceModel("iPhone12,1");
    mf::Canvas* canvas = mf::test::MakeCanvas("Canvas", 0);
    mf::RectTransform* area = content::ui::Stretch("Safe", &canvas->GetTransform(), 40);
    auto* adaptor = area->GetGameObject().AddComponent<XAdaptor>();
    EXPECT_FLOAT_EQ(adaptor->OffsetY, 65);
    EXPECT_FLOAT_EQ(area->OffsetMax().x, -40);
    // The offset replaces the 40 margin and is not added to it: the top edge ends at -65, not
    // -105. The other edges keep their 40.
    EXPECT_FLOAT_EQ(area->OffsetMax().y, notched ? -65 : -40) << notched;
    EXPECT_FLOAT_EQ(area->OffsetMin().y, 40);
  }
}

}  // namespace
