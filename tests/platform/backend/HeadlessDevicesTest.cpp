// The headless devices: the recorders HeadlessBackend installs, what each keeps, the address
// check in front of every opener, and where the clock's time comes from.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/headless/HeadlessDevices.h"
#include "platform/device/Devices.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Engine.h"
#include "tests/support/TestSupport.h"

namespace {

using AudioKind = mf::AudioRecorder::Request::Kind;

TEST(HeadlessDevicesTest, TheBackendInstallsOneSetOfRecordersAsEveryDeviceOfItsEngine) {
  mf::Engine engine(5);
  EXPECT_EQ(mf::HeadlessDevices::Find(engine), nullptr);
  const mf::Devices& devices = mf::Devices::Of(engine);
  EXPECT_FALSE(devices.audio || devices.haptics || devices.addresses || devices.clipboard ||
               devices.notifications || devices.review)
      << "a bare engine has no devices";
  EXPECT_EQ(mf::Clock::Installed(engine), nullptr);

  mf::HeadlessBackend backend(engine);
  mf::HeadlessDevices* set = mf::HeadlessDevices::Find(engine);
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(devices.audio, set->audio);
  EXPECT_EQ(devices.haptics, set->haptics);
  EXPECT_EQ(devices.addresses, set->addresses);
  EXPECT_EQ(devices.clipboard, set->clipboard);
  EXPECT_EQ(devices.notifications, set->notifications);
  EXPECT_NE(devices.review, nullptr);
  EXPECT_EQ(devices.review, set->review);
  EXPECT_EQ(mf::Clock::Installed(engine), set->clock);

  // Installing again (a second backend, a fixture) keeps what was recorded.
  set->haptics->Vibrate(30);
  EXPECT_EQ(&mf::HeadlessDevices::Install(engine), set);
  EXPECT_EQ(set->haptics->Vibrations().size(), 1u);

  // Another engine has recorders of its own.
  mf::Engine other(6);
  EXPECT_EQ(mf::HeadlessDevices::Find(other), nullptr);
  EXPECT_NE(mf::HeadlessDevices::Install(other).haptics, set->haptics);
}

TEST(HeadlessDevicesTest, TheAudioRecorderKeepsEveryRequestAndWhichSourcesPlay) {
  mf::AudioRecorder audio;
  const auto clip = std::make_shared<mf::AudioClip>("ding", 0.2f);
  audio.PlayOneShot(clip, 0.7f);
  audio.PlayOneShot(nullptr, 1);
  const mf::VoiceId loop = audio.StartSource(clip, 0.5f, true);
  const mf::VoiceId once = audio.StartSource(clip, 1, false);
  EXPECT_EQ(audio.StartSource(nullptr, 1, true), 0u);
  audio.SetPaused(true);
  audio.SetPaused(true);
  EXPECT_TRUE(audio.IsPaused());
  audio.StopSource(loop);
  audio.StopSource(loop);
  audio.StopSource(0);
  audio.SetPaused(false);
  EXPECT_NE(loop, once);
  EXPECT_FALSE(audio.IsPlaying(loop));
  EXPECT_TRUE(audio.IsPlaying(once)) << "no time passes headless: a source plays until stopped";
  EXPECT_EQ(audio.PlayingSources(), 1u);

  struct Want {
    AudioKind kind;
    const char* clip;
    float volume;
    bool loop;
    mf::VoiceId voice;
  };
  const std::vector<Want> want = {
      {AudioKind::OneShot, "ding", 0.7f, false, 0}, {AudioKind::Start, "ding", 0.5f, true, loop},
      {AudioKind::Start, "ding", 1, false, once},   {AudioKind::Pause, "", 0, false, 0},
      {AudioKind::Stop, "", 0, false, loop},        {AudioKind::Resume, "", 0, false, 0}};
  ASSERT_EQ(audio.Requests().size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    const mf::AudioRecorder::Request& r = audio.Requests()[i];
    EXPECT_EQ(r.kind, want[i].kind);
    EXPECT_EQ(r.clip, want[i].clip);
    EXPECT_FLOAT_EQ(r.volume, want[i].volume);
    EXPECT_EQ(r.loop, want[i].loop);
    EXPECT_EQ(r.voice, want[i].voice);
  }
}

TEST(HeadlessDevicesTest, ARecorderKeepsTheNewestRequestsOfALongRun) {
  mf::HapticsRecorder haptics;
  const long total = static_cast<long>(mf::RequestLog<long>::kHistory) + 3;
  for (long i = 0; i < total; ++i) haptics.Vibrate(i);
  ASSERT_EQ(haptics.Vibrations().size(), mf::RequestLog<long>::kHistory);
  EXPECT_EQ(haptics.Vibrations().front(), 3) << "the oldest go first";
  EXPECT_EQ(haptics.Vibrations().back(), total - 1);
}

TEST(HeadlessDevicesTest, OnlyBrowsableAddressesReachAnOpener) {
  mf::AddressRecorder opener;
  opener.Open("https://a.example/x?y=1");
  mf::test::LogCapture log;
  for (const std::string& refused :
       {std::string("ftp://a.example"), std::string("http://"),
        std::string("http://a.example/\nrm -rf"), std::string("javascript:alert(1)")}) {
    SCOPED_TRACE(refused);
    opener.Open(refused);
  }
  opener.Open("HTTP://b.example");
  EXPECT_EQ(std::vector<std::string>(opener.Opened().begin(), opener.Opened().end()),
            (std::vector<std::string>{"https://a.example/x?y=1", "HTTP://b.example"}));
  const std::vector<std::string> warnings = log.At(mf::LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 4u) << "one line per refusal";
  for (const std::string& line : warnings) {
    EXPECT_NE(line.find("only http and https addresses are opened"), std::string::npos);
    EXPECT_EQ(line.find("rm -rf"), std::string::npos) << "the address stays out of the line";
  }
}

TEST(HeadlessDevicesTest, TheClipboardAndTheNotificationsKeepTheirState) {
  mf::ClipboardRecorder clipboard;
  EXPECT_EQ(clipboard.GetText(), "");
  clipboard.SetText("https://a.example/share");
  clipboard.SetText("second");
  EXPECT_EQ(clipboard.GetText(), "second");
  EXPECT_EQ(std::vector<std::string>(clipboard.Texts().begin(), clipboard.Texts().end()),
            (std::vector<std::string>{"https://a.example/share", "second"}));

  using Planned = mf::PlannedNotification;
  mf::NotificationRecorder notes;
  const mf::DateTime morning = mf::DateTime::FromParts(2026, 1, 3, 9, 0, 0);
  const mf::DateTime evening = mf::DateTime::FromParts(2026, 1, 2, 20, 0, 0);
  notes.Schedule("Come back", morning);
  notes.Schedule("Coins", evening);
  EXPECT_EQ(notes.Plan(), (std::vector<Planned>{{"Come back", morning}, {"Coins", evening}}))
      << "in the order scheduled";
  notes.ClearAll();
  EXPECT_TRUE(notes.Plan().empty());
  notes.Schedule("Again", morning);
  EXPECT_EQ(notes.Plan(), (std::vector<Planned>{{"Again", morning}}));
  using NoteKind = mf::NotificationRecorder::Request::Kind;
  ASSERT_EQ(notes.Requests().size(), 4u);
  EXPECT_EQ(notes.Requests()[2].kind, NoteKind::ClearAll);
  EXPECT_EQ(notes.Requests()[3].kind, NoteKind::Schedule);
  EXPECT_EQ(notes.Requests()[3].notification, (Planned{"Again", morning}));
}

// A clock that answers what it is told and counts how often it was asked.
class FakeClock : public mf::LocalClock {
 public:
  explicit FakeClock(mf::DateTime pNow) : now(pNow) {}
  mf::DateTime Now() override {
    ++asked;
    return now;
  }
  mf::DateTime now;
  int asked = 0;
};

TEST(HeadlessDevicesTest, AFixedClockWinsOverTheInstalledOneWhichWinsOverTheSystem) {
  mf::Engine engine(8);
  const mf::DateTime device = mf::DateTime::FromParts(2031, 7, 8, 10, 0, 0);
  auto fake = std::make_shared<FakeClock>(device);
  mf::Clock::Install(engine, fake);
  EXPECT_EQ(mf::Clock::Now(), device);
  EXPECT_EQ(fake->asked, 1);

  const mf::DateTime fixed = mf::DateTime::FromParts(2026, 1, 2, 23, 30, 0);
  mf::Clock::Set(fixed);
  engine.Tick(0.2);
  EXPECT_EQ(mf::Clock::Now(), fixed.AddSeconds(0.2)) << "a fixed clock still runs with frames";
  EXPECT_EQ(fake->asked, 1) << "a fixed clock never asks the device";
  mf::Clock::UseSystem();
  EXPECT_EQ(mf::Clock::Now(), device);
  EXPECT_EQ(fake->asked, 2);

  mf::Clock::Install(engine, nullptr);
  mf::Clock::Now();
  EXPECT_EQ(fake->asked, 2) << "none installed: the system's time";
}

TEST(HeadlessDevicesTest, TheHeadlessClockGivesTheSystemsTimeAndKeepsEachReading) {
  mf::Engine engine(9);
  mf::HeadlessDevices& set = mf::HeadlessDevices::Install(engine);
  const mf::DateTime first = mf::Clock::Now();
  const mf::DateTime second = mf::Clock::Now();
  EXPECT_LE(first, second);
  EXPECT_GT(first.Year(), 2000) << "the system's date, not a default";
  EXPECT_EQ(std::vector<mf::DateTime>(set.clock->Readings().begin(), set.clock->Readings().end()),
            (std::vector<mf::DateTime>{first, second}));
  mf::Clock::Set(mf::DateTime::FromParts(2026, 1, 2));
  mf::Clock::Now();
  EXPECT_EQ(set.clock->Readings().size(), 2u);
}

}  // namespace
