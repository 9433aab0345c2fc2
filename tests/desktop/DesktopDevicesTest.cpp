// The desktop's devices: what the backend installs and takes back, the browser started with an
// argument vector, the notification plan file, the clipboard, and haptics without a device.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/Mixer.h"
#include "platform/backend/desktop/DesktopAddressOpener.h"
#include "platform/backend/desktop/DesktopAudio.h"
#include "platform/backend/desktop/DesktopClipboard.h"
#include "platform/backend/desktop/DesktopHaptics.h"
#include "platform/backend/desktop/DesktopNotifications.h"
#include "platform/backend/desktop/DesktopReviewPrompt.h"
#include "platform/device/Devices.h"
#include "platform/device/ReviewPrompt.h"
#include "platform/engine/Application.h"
#include "platform/engine/DateTime.h"
#include "tests/desktop/DesktopTestSupport.h"
#include "tests/support/TestSupport.h"

namespace mf::test {
namespace {

using desktop::DesktopNotifications;
using Plan = std::vector<PlannedNotification>;

std::string ReadFile(const std::filesystem::path& pPath) {
  std::ifstream in(pPath, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class DesktopDevicesTest : public DesktopTest {};

TEST_F(DesktopDevicesTest, OpeningInstallsTheDesktopsDevicesAndClosingTakesThemBack) {
  Application::SetDataDir(mDir.string());
  ASSERT_TRUE(Open(1));
  Devices& devices = Devices::Of(engine());
  EXPECT_NE(std::dynamic_pointer_cast<desktop::DesktopHaptics>(devices.haptics), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<desktop::DesktopAddressOpener>(devices.addresses), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<desktop::DesktopClipboard>(devices.clipboard), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<desktop::DesktopNotifications>(devices.notifications),
            nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<desktop::DesktopReviewPrompt>(devices.review), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<SystemClock>(Clock::Installed(engine())), nullptr);
  // The mixer only where a sound device pulls it.
  EXPECT_EQ(std::dynamic_pointer_cast<Mixer>(devices.audio) != nullptr, mBackend.Audio().IsOpen());

  // SDL's clipboard, while the window is open.
  EXPECT_TRUE(devices.clipboard->SetText("https://a.example/share?from=test"));
  EXPECT_EQ(devices.clipboard->GetText(), "https://a.example/share?from=test");
  // No store to rate the game in: a line in the log, nothing on the screen.
  {
    LogCapture log;
    devices.review->Show();
    const std::vector<std::string> lines = log.At(LogLevel::Info);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("review: ", 0), 0u) << lines[0];
  }
  // The plan goes to the data directory.
  devices.notifications->Schedule("Come back", DateTime::FromParts(2026, 1, 3, 9, 0, 0));
  EXPECT_NE(ReadFile(mDir / DesktopNotifications::kFileName).find("Come back"), std::string::npos);

  std::shared_ptr<Clipboard> kept = devices.clipboard;
  mBackend.Close();
  EXPECT_FALSE(devices.audio || devices.haptics || devices.addresses || devices.clipboard ||
               devices.notifications || devices.review);
  EXPECT_EQ(Clock::Installed(engine()), nullptr);
  // One still held somewhere goes quiet rather than reach a closed SDL, and says so.
  EXPECT_FALSE(kept->SetText("after"));
  EXPECT_EQ(kept->GetText(), "");
}

TEST_F(DesktopDevicesTest, TheBrowserGetsTheAddressAsOneArgumentAndNoShellSeesIt) {
  // A stand-in for xdg-open that writes each argument it was given on a line of its own.
  const std::filesystem::path program = mDir / "fake-open";
  {
    std::ofstream out(program);
    out << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname "
           "\"$0\")/args\"\n";
  }
  ::chmod(program.c_str(), 0755);
  const std::filesystem::path args = mDir / "args";
  const std::filesystem::path pwned = mDir / "pwned";
  // Printable, no spaces, so it is browsable; through a shell it would run a command.
  const std::string address = "https://a.example/$(touch${IFS}" + pwned.string() + ")?q=`id`;x|y";
  ASSERT_TRUE(AddressOpener::IsBrowsable(address));

  desktop::DesktopAddressOpener opener(program.string());
  {
    LogCapture log;
    opener.Open("file:///etc/passwd");
    EXPECT_EQ(log.At(LogLevel::Warning).size(), 1u);
  }
  EXPECT_EQ(opener.Reap(true), 0u);
  EXPECT_FALSE(std::filesystem::exists(args)) << "a refused address starts nothing";

  opener.Open(address);
  EXPECT_EQ(opener.Reap(true), 0u);
  EXPECT_EQ(ReadFile(args), address + "\n");
  EXPECT_FALSE(std::filesystem::exists(pwned));

  desktop::DesktopAddressOpener missing((mDir / "no-such-program").string());
  LogCapture log;
  missing.Open("https://a.example");
  EXPECT_EQ(log.At(LogLevel::Warning).size(), 1u);
  EXPECT_EQ(missing.Reap(true), 0u);
}

TEST_F(DesktopDevicesTest, ThePlanIsWrittenAfterEveryChangeAndReadByTheNextRun) {
  const DateTime morning = DateTime::FromParts(2026, 1, 3, 9, 0, 0);
  const DateTime evening = DateTime::FromParts(2026, 1, 2, 20, 30, 0);
  const std::filesystem::path file = mDir / DesktopNotifications::kFileName;
  {
    DesktopNotifications notes(mDir);
    EXPECT_TRUE(notes.Plan().empty());
    EXPECT_FALSE(std::filesystem::exists(file)) << "nothing written before a change";
    notes.Schedule("Come back", morning);
    notes.Schedule("Your coins \xE2\x9C\xA8", evening);
    EXPECT_EQ(ReadFile(file), DesktopNotifications::Format(notes.Plan()));
  }
  DesktopNotifications next(mDir);
  EXPECT_EQ(next.Plan(), (Plan{{"Come back", morning}, {"Your coins \xE2\x9C\xA8", evening}}));
  next.ClearAll();
  DesktopNotifications third(mDir);
  EXPECT_TRUE(third.Plan().empty());
  EXPECT_EQ(ReadFile(file), "{\n  \"notifications\": []\n}\n");
  for (const auto& entry : std::filesystem::directory_iterator(mDir))
    EXPECT_FALSE(entry.path().filename().string().rfind(".notifications", 0) == 0)
        << "no temporary file is left: " << entry.path();
}

TEST_F(DesktopDevicesTest, APlanFileThatIsNoPlanIsReplacedAndANoDataDirWritesNothing) {
  const std::filesystem::path file = mDir / DesktopNotifications::kFileName;
  for (const char* text : {"", "not json", "[]", "{\"notifications\": {}}",
                           "{\"notifications\": [{\"at\": \"2026-13-01 00:00:00\", \"text\": "
                           "\"x\"}]}",
                           "{\"notifications\": [{\"at\": \"2026-01-01 00:00:00\"}]}"}) {
    SCOPED_TRACE(text);
    std::ofstream(file) << text;
    LogCapture log;
    DesktopNotifications notes(mDir);
    EXPECT_TRUE(notes.Plan().empty());
    EXPECT_EQ(log.At(LogLevel::Warning).size(), 1u);
    notes.Schedule("x", DateTime::FromParts(2026, 1, 1));
    EXPECT_EQ(ReadFile(file), DesktopNotifications::Format(notes.Plan()));
  }
  // A text that is not UTF-8 still makes a plan file that reads back.
  {
    DesktopNotifications notes(mDir);
    notes.ClearAll();
    notes.Schedule("caf\xE9", DateTime::FromParts(2026, 1, 1));
    DesktopNotifications again(mDir);
    ASSERT_EQ(again.Plan().size(), 1u);
  }

  LogCapture log;
  DesktopNotifications nowhere("");
  nowhere.Schedule("a", DateTime::FromParts(2026, 1, 1));
  nowhere.ClearAll();
  EXPECT_TRUE(nowhere.Plan().empty());
  EXPECT_EQ(log.At(LogLevel::Warning).size(), 1u) << "said once";
}

TEST_F(DesktopDevicesTest, WithoutAHapticDeviceOneLineSaysSoAndNothingElseHappens) {
  ASSERT_TRUE(Open(1));
  desktop::DesktopHaptics haptics;
  LogCapture log;
  if (haptics.Open()) GTEST_SKIP() << "this machine has a device that rumbles";
  haptics.Vibrate(40);
  haptics.Vibrate(10);
  haptics.Vibrate(0);
  EXPECT_EQ(log.At(LogLevel::Info).size(), 1u);
  haptics.Close();
  haptics.Vibrate(40);
  EXPECT_EQ(log.At(LogLevel::Info).size(), 1u) << "closed, not even that";
}

}  // namespace
}  // namespace mf::test
