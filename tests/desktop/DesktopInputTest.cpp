// The desktop frame loop's side of input and lifetime: opening without a display, the mouse
// reaching the game in canvas coordinates, ImGui keeping the clicks it wants, the console
// toggle, focus and closing the window.
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/AudioListener.h"
#include "platform/backend/desktop/SyntheticInput.h"
#include "platform/device/Devices.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/input/Pointer.h"
#include "platform/services/DebugConsole.h"
#include "platform/ui/Button.h"
#include "tests/desktop/DesktopTestSupport.h"

namespace mf {
namespace {

// What the game saw of the pointer and the focus, frame by frame.
class Recorder : public Component {
 public:
  std::vector<Vec2> positions;
  std::vector<bool> down;
  std::vector<bool> focusEvents;

 protected:
  void OnUpdate() override {
    positions.push_back(Pointer::Position());
    down.push_back(Pointer::IsDown());
  }
  void OnApplicationFocus(bool pHasFocus) override { focusEvents.push_back(pHasFocus); }
};

Recorder* AddRecorder() { return GameObject::Create("Recorder")->AddComponent<Recorder>(); }

class DesktopInputTest : public test::DesktopTest {};

TEST_F(DesktopInputTest, OpenWithoutADisplayFailsWithOneLine) {
  ::setenv("SDL_VIDEODRIVER", "no-such-video-driver", 1);
  std::string error;
  EXPECT_FALSE(mBackend.Open({}, &error));
  EXPECT_FALSE(mBackend.IsOpen());
  EXPECT_NE(error.find("display"), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  EXPECT_NE(mBackend.Run(engine()), 0) << "nothing to run without a window";

  // Nothing half-open is left behind: the next attempt with a display works.
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  EXPECT_TRUE(mBackend.Open({}, &error)) << error;
  EXPECT_TRUE(mBackend.IsOpen());
}

struct MouseCase {
  const char* name;
  int windowWidth, windowHeight;
  Vec2 window;  // top-left origin, window units
  Vec2 canvas;  // what the game should see
};
// Test output names the case rather than dumping its bytes.
void PrintTo(const MouseCase& pCase, std::ostream* pOut) { *pOut << pCase.name; }
class DesktopMouseTest : public test::DesktopTest,
                         public ::testing::WithParamInterface<MouseCase> {};

TEST_P(DesktopMouseTest, PressReachesTheGameInCanvasCoordinates) {
  const MouseCase& c = GetParam();
  Recorder* rec = AddRecorder();
  desktop::DesktopConfig config;
  config.windowWidth = c.windowWidth;
  config.windowHeight = c.windowHeight;
  ASSERT_TRUE(Open(1, config));
  desktop::PushMouseButton(c.window, true);
  ASSERT_EQ(mBackend.Run(engine()), 0);
  ASSERT_EQ(rec->down.size(), 1u);
  EXPECT_TRUE(rec->down[0]);
  EXPECT_NEAR(rec->positions[0].x, c.canvas.x, 2.5f);
  EXPECT_NEAR(rec->positions[0].y, c.canvas.y, 2.5f);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, DesktopMouseTest,
    ::testing::Values(MouseCase{"CentreOfPortrait", 540, 960, {270, 480}, {540, 960}},
                      MouseCase{"TopLeftIsCanvasTop", 540, 960, {0, 0}, {0, 1920}},
                      MouseCase{"NearBottomRight", 540, 960, {539, 959}, {1078, 2}},
                      // 900 wide: the canvas is 540 wide, with a 180-unit bar on each side.
                      MouseCase{"PillarboxedLeftEdge", 900, 960, {180, 960}, {0, 0}},
                      // Over a bar the game sees the nearest point of the canvas's edge.
                      MouseCase{"OverTheBar", 900, 960, {90, 480}, {0, 960}},
                      // 540x1200: the canvas is 960 high, with 120-unit bars above and below.
                      MouseCase{"LetterboxedTop", 540, 1200, {270, 120}, {540, 1920}},
                      MouseCase{"OverTheBottomBar", 540, 1200, {200, 1150}, {400, 0}}),
    [](const ::testing::TestParamInfo<MouseCase>& pInfo) { return std::string(pInfo.param.name); });

TEST_F(DesktopInputTest, QuickClickBetweenFramesStillPressesForOneFrame) {
  Recorder* rec = AddRecorder();
  ASSERT_TRUE(Open(2));
  desktop::PushMouseButton({100, 100}, true);
  desktop::PushMouseButton({100, 100}, false);
  ASSERT_EQ(mBackend.Run(engine()), 0);
  EXPECT_EQ(rec->down, (std::vector<bool>{true, false}));
}

struct CaptureCase {
  const char* name;
  bool consoleVisible;
  bool gameSeesPress;
};
// Test output names the case rather than dumping its bytes.
void PrintTo(const CaptureCase& pCase, std::ostream* pOut) { *pOut << pCase.name; }
class DesktopConsoleCaptureTest : public test::DesktopTest,
                                  public ::testing::WithParamInterface<CaptureCase> {};

TEST_P(DesktopConsoleCaptureTest, ClickOnTheConsoleIsNotTheGames) {
  Recorder* rec = AddRecorder();
  DebugConsole::Of(engine()).Start();
  desktop::DesktopConfig config;
  config.consoleVisible = GetParam().consoleVisible;
  ASSERT_TRUE(Open(3, config));
  // Pressed after the first frame, once the console window exists, inside where it opens.
  bool pushed = false;
  engine().AddSystem(FramePhase::EndOfFrame, [&] {
    if (pushed) return;
    pushed = true;
    desktop::PushMouseButton({100, 100}, true);
  });
  ASSERT_EQ(mBackend.Run(engine()), 0);
  ASSERT_EQ(rec->down.size(), 3u);
  EXPECT_FALSE(rec->down[0]);
  EXPECT_EQ(rec->down[1], GetParam().gameSeesPress);
}

INSTANTIATE_TEST_SUITE_P(Console, DesktopConsoleCaptureTest,
                         ::testing::Values(CaptureCase{"Shown", true, false},
                                           CaptureCase{"Hidden", false, true}),
                         [](const ::testing::TestParamInfo<CaptureCase>& pInfo) {
                           return std::string(pInfo.param.name);
                         });

struct ToggleCase {
  const char* name;
  bool started;  // the run started its console (a debug build)
  bool startVisible;
  std::vector<desktop::SyntheticKey> keys;  // pressed before the first frame
  int expectedDraws;                        // over three frames
};
// Test output names the case rather than dumping its bytes.
void PrintTo(const ToggleCase& pCase, std::ostream* pOut) { *pOut << pCase.name; }
class DesktopConsoleToggleTest : public test::DesktopTest,
                                 public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(DesktopConsoleToggleTest, DrawerRunsWhileTheConsoleIsShown) {
  const ToggleCase& c = GetParam();
  if (c.started) DebugConsole::Of(engine()).Start();
  desktop::DesktopConfig config;
  config.consoleVisible = c.startVisible;
  ASSERT_TRUE(Open(3, config));
  int draws = 0;
  mBackend.SetConsoleDrawer([&] { ++draws; });
  for (auto key : c.keys) desktop::PushKeyPress(key);
  ASSERT_EQ(mBackend.Run(engine()), 0);
  EXPECT_EQ(draws, c.expectedDraws);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, DesktopConsoleToggleTest,
    ::testing::Values(
        ToggleCase{"HiddenStaysHidden", true, false, {}, 0},
        ToggleCase{"ShownFromTheStart", true, true, {}, 3},
        ToggleCase{"F1Shows", true, false, {desktop::SyntheticKey::F1}, 3},
        ToggleCase{"BackquoteShows", true, false, {desktop::SyntheticKey::Backquote}, 3},
        ToggleCase{"F1Hides", true, true, {desktop::SyntheticKey::F1}, 0},
        ToggleCase{"TwoPressesCancel",
                   true,
                   false,
                   {desktop::SyntheticKey::F1, desktop::SyntheticKey::Backquote},
                   0},
        // Not a debug build: the console never opens, whatever asks for it.
        ToggleCase{"NotStartedNeverShows", false, true, {}, 0},
        ToggleCase{"NotStartedF1DoesNothing", false, false, {desktop::SyntheticKey::F1}, 0}),
    [](const ::testing::TestParamInfo<ToggleCase>& pInfo) {
      return std::string(pInfo.param.name);
    });

TEST_F(DesktopInputTest, FocusChangesReachTheApplication) {
  Recorder* rec = AddRecorder();
  ASSERT_TRUE(Open(1));
  engine().SetFocus(true);
  desktop::PushFocus(false);
  ASSERT_EQ(mBackend.Run(engine()), 0);
  EXPECT_FALSE(Application::HasFocus());
  desktop::PushFocus(true);
  ASSERT_EQ(mBackend.Run(engine()), 0);
  EXPECT_TRUE(Application::HasFocus());
  EXPECT_EQ(rec->focusEvents, (std::vector<bool>{false, true}));
}

// Away from the window the game stands still: its frames take no time and the sound pauses;
// back, both carry on, the first frame an ordinary one rather than the whole time away.
TEST_F(DesktopInputTest, TheGameStandsStillWhileTheWindowHasNoFocus) {
  ASSERT_TRUE(Open(3));
  std::vector<double> times;
  engine().AddSystem(FramePhase::EndOfFrame, [&] { times.push_back(Time::UnscaledNow()); });
  desktop::PushFocus(false);
  ASSERT_EQ(mBackend.Run(engine()), 0);
  EXPECT_EQ(times, (std::vector<double>{0, 0, 0}));
  const bool hasSound = static_cast<bool>(Devices::Of(engine()).audio);
  // Without a sound device there is nothing to pause (and it reads as not paused).
  EXPECT_EQ(AudioListener::IsPaused(engine()), hasSound);

  times.clear();
  desktop::PushFocus(true);
  ASSERT_EQ(mBackend.Run(engine()), 0);
  ASSERT_EQ(times.size(), 3u);
  EXPECT_NEAR(times[0], 1.0 / 60, 1e-6) << "the time away is not game time";
  EXPECT_GT(times[2], times[1]);
  EXPECT_FALSE(AudioListener::IsPaused(engine()));
}

// F12 writes the frame to the data directory under the next free number, never over an
// earlier picture; scripted frames leave the key alone (a script takes its own pictures).
TEST_F(DesktopInputTest, TheScreenshotKeyWritesNumberedPicturesToTheDataDirectory) {
  const std::filesystem::path data = mDir / "data";
  std::filesystem::create_directories(data);
  Application::SetDataDir(data.string());
  std::ofstream(data / "screenshot-0001.png") << "an earlier picture";
  ASSERT_TRUE(Open(2));
  desktop::PushKeyPress(desktop::SyntheticKey::F12);
  ASSERT_EQ(mBackend.Run(engine()), 0);
  desktop::PushKeyPress(desktop::SyntheticKey::F12);
  ASSERT_EQ(mBackend.Run(engine()), 0);
  desktop::PushKeyPress(desktop::SyntheticKey::F12);
  mBackend.RunFixedFrames(engine(), 2);

  std::ifstream earlier(data / "screenshot-0001.png");
  std::string text;
  std::getline(earlier, text);
  EXPECT_EQ(text, "an earlier picture");
  for (const char* name : {"screenshot-0002.png", "screenshot-0003.png"}) {
    test::Screenshot shot;
    EXPECT_TRUE(shot.Load((data / name).string())) << name;
    EXPECT_EQ(shot.width, 540) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(data / "screenshot-0004.png"));
}

TEST_F(DesktopInputTest, ClosingTheWindowIsLeavingTheGameSoItLosesTheFocus) {
  Recorder* rec = AddRecorder();
  ASSERT_TRUE(Open(-1));
  engine().AddSystem(FramePhase::EndOfFrame, [] { desktop::PushWindowClose(); });
  ASSERT_EQ(mBackend.Run(engine()), 0);
  EXPECT_FALSE(Application::HasFocus());
  EXPECT_EQ(rec->focusEvents, std::vector<bool>{false});
}

TEST_F(DesktopInputTest, ClosingTheWindowEndsAnUnlimitedRunWithAScreenshot) {
  ASSERT_TRUE(Open(-1));
  int ticks = 0;
  engine().AddSystem(FramePhase::EndOfFrame, [&] {
    if (++ticks == 2) desktop::PushWindowClose();
  });
  EXPECT_EQ(mBackend.Run(engine()), 0);
  EXPECT_EQ(ticks, 2) << "the frame after the close request does not tick";
  test::Screenshot shot;
  EXPECT_TRUE(shot.Load(ShotPath()));
  EXPECT_EQ(shot.width, 540);
}

// The mouse goes through the same routing as every other pointer: a click on a button in the
// window runs its listener once; a click beside it, or on the button under a panel laid over
// it, runs nothing.
TEST_F(DesktopInputTest, MouseClicksReachButtonsThroughThePointerRouter) {
  struct Case {
    const char* name;
    Vec2 window;  // 540x960 window: half the canvas's pixels
    bool covered;
    int clicks;
  };
  for (Case c :
       {Case{"on the button", {270, 480}, false, 1}, Case{"beside it", {40, 480}, false, 0},
        Case{"under a panel", {270, 480}, true, 0}}) {
    SCOPED_TRACE(c.name);
    GameObject* canvas = test::MakeCanvas();
    GameObject* go = test::MakeRect(canvas, {540, 960}, {400, 200}, "mBtnStart");
    test::AddImage(go, Color::White());
    auto* button = go->AddComponent<Button>();
    int clicks = 0;
    button->AddListener([&] { ++clicks; });
    if (c.covered) test::AddImage(test::MakeFill(canvas, "Cover"), Color{0, 0, 0, 0.5f});
    ASSERT_TRUE(Open(3));
    bool pressed = false, released = false;
    engine().AddSystem(FramePhase::EndOfFrame, [&] {
      if (!pressed) {
        pressed = true;
        desktop::PushMouseButton(c.window, true);
      } else if (!released) {
        released = true;
        desktop::PushMouseButton(c.window, false);
      }
    });
    ASSERT_EQ(mBackend.Run(engine()), 0);
    EXPECT_EQ(clicks, c.clicks);
    GameObject::Destroy(canvas);
    mBackend.Close();
  }
}

}  // namespace
}  // namespace mf
