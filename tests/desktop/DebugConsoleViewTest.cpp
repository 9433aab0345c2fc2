// The debug console's window over the real game, drawn off-screen: it shows only in a debug
// build (the configuration's switch starts the console), it lists the game's options, and the
// font holds every character of their labels. MF_DESKTOP_SHOTS keeps the picture for looking at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Content.h"
#include "core/GameConfig.h"
#include "core/PlayerData.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/services/DebugConsole.h"
#include "platform/services/DebugOptionsContainer.h"
#include "platform/ui/Font.h"
#include "tests/desktop/GameDesktopTest.h"
#include "tests/support/TestSupport.h"

namespace mf {
namespace {

using test::Rgb;
using test::Screenshot;

// A point of the console window (window units, the window at its default 540 x 960) where
// nothing is drawn over its background: right of the short label of the pause's tick box.
constexpr int kInsideX = 330, kInsideY = 256;

class DebugConsoleViewTest : public test::GameDesktopTest {
 protected:
  // The app's start with the debug switch as given; the console window asked for from the
  // start, as a developer who pressed F1 would have it.
  Screenshot StartAndCapture(bool pIsDebug) {
    GameConfig::Instance()->IsDebug = pIsDebug;
    PlayerData::Instance()->SetFinishedGuideIndex({0, 1, 2});
    SceneManager::LoadScene(content::kStartupSceneName);
    desktop::DesktopConfig config;
    config.consoleVisible = true;
    if (!Open(1, config)) return {};
    return RunFixedAndCapture(10);
  }
  std::vector<std::string> GlyphWarnings() const {
    std::vector<std::string> out;
    for (const std::string& line : mLog.At(LogLevel::Warning))
      if (line.find("has no glyph") != std::string::npos) out.push_back(line);
    return out;
  }
  test::LogCapture mLog;
};

// ImGui's dark window behind the console's options.
bool ConsoleBackground(Rgb pColor) { return pColor.r < 40 && pColor.g < 40 && pColor.b < 40; }

TEST_F(DebugConsoleViewTest, ADebugBuildShowsTheOptionsWindowWithEveryGlyphOfTheLabels) {
  Screenshot shot = StartAndCapture(true);
  ASSERT_EQ(shot.width, 540);
  ASSERT_TRUE(DebugConsole::Current().IsStarted());
  ASSERT_EQ(DebugConsole::Current().Containers().size(), 1u);
  EXPECT_TRUE(ConsoleBackground(shot.At(kInsideX, kInsideY))) << shot.At(kInsideX, kInsideY);
  // The window holds more than its background: labels, boxes and buttons in lighter colours.
  int lit = 0;
  for (int y = 40; y < 560; ++y)
    for (int x = 20; x < 470; ++x) {
      const Rgb c = shot.At(x, y);
      lit += c.r + c.g + c.b > 300;
    }
  EXPECT_GT(lit, 2000);
  // "编辑" and "屏蔽" are outside ImGui's common Chinese set: the font was built again with them.
  EXPECT_TRUE(GlyphWarnings().empty()) << GlyphWarnings()[0];
}

TEST_F(DebugConsoleViewTest, WithoutTheDebugSwitchNoWindowShows) {
  Screenshot shot = StartAndCapture(false);
  ASSERT_EQ(shot.width, 540);
  EXPECT_FALSE(DebugConsole::Current().IsStarted());
  EXPECT_FALSE(ConsoleBackground(shot.At(kInsideX, kInsideY))) << shot.At(kInsideX, kInsideY);
}

// A label with a character no font of the game has: named once in a warning, not rebuilt for
// at every frame.
struct OddLabel : DebugOptionsContainer {
  std::vector<DebugOption> options = {
      DebugOption::Action("test", "\xEE\x80\x80 (a private-use character)", [] {})};
  const std::vector<DebugOption>& Options() const override { return options; }
};

TEST_F(DebugConsoleViewTest, ACharacterTheFontLacksIsNamedOnce) {
  auto font = Font::Default();
  // scripts/setup installs the Chinese font; without it the console would fall back to ImGui's
  // own and this check would prove nothing, so a missing font is a failure, not a skip.
  ASSERT_TRUE(font && font->HasGlyph(0x4E2D)) << "no Chinese font: run scripts/setup";
  OddLabel odd;
  DebugConsole::Of(engine()).Start();
  DebugConsole::Of(engine()).AddContainer(odd);
  desktop::DesktopConfig config;
  config.consoleVisible = true;
  ASSERT_TRUE(Open(1, config));
  RunFixedAndCapture(5);
  ASSERT_EQ(GlyphWarnings().size(), 1u);
  EXPECT_NE(GlyphWarnings()[0].find("U+E000"), std::string::npos) << GlyphWarnings()[0];
  DebugConsole::Of(engine()).RemoveContainer(odd);
}

}  // namespace
}  // namespace mf
