// Sound and vibration requests: what a request records, the vibration durations, and the two
// switches.
#include <gtest/gtest.h>

#include <deque>

#include "device/AudioManager.h"
#include "device/NativeTool.h"
#include "device/VibrateManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "tests/support/GameFixture.h"

namespace {

using DeviceRequestsTest = mf::test::GameTest;

// Each expected value fits a scaled part plus a fixed part: 10 * intensity for Light, 20 *
// intensity + 20 for Medium and 30 * intensity + 80 for Heavy. Light at 0.19 gives 1.9, cut to 1,
// and Medium at 2.0 gives 60, so intensity is not capped at 1.
TEST_F(DeviceRequestsTest, VibrationDurationsFollowTheKindAndTheIntensity) {
  struct Case {
    VibrateType type;
    float intensity;
    long ms;
  };
  const Case cases[] = {
      {VibrateType::Light, 1.0f, 10},
      {VibrateType::Medium, 1.0f, 40},
      {VibrateType::Heavy, 1.0f, 110},
      {VibrateType::Light, 0.5f, 5},
      {VibrateType::Medium, 0.5f, 30},
      {VibrateType::Heavy, 0.5f, 95},
      // The scaled part is cut toward zero before the kind's fixed part is added.
      {VibrateType::Light, 0.19f, 1},
      {VibrateType::Heavy, 0.0f, 80},
      {VibrateType::Medium, 2.0f, 60},
  };
  VibrateManager* vibrate = VibrateManager::Instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    SCOPED_TRACE(c.intensity);
    vibrate->Vibrate(c.type, c.intensity);
    // Calling back() on an empty history is undefined, so the test stops here if nothing was
    // recorded.
    ASSERT_FALSE(NativeTool::RecentShakes().empty());
    EXPECT_EQ(NativeTool::RecentShakes().back(), c.ms);
  }
  // One call makes one shake. This also needs the history to start empty and to have room for all
  // the cases.
  EXPECT_EQ(NativeTool::RecentShakes().size(), std::size(cases));
}

TEST_F(DeviceRequestsTest, SwitchedOffVibrationMakesNoNativeCall) {
  VibrateManager* vibrate = VibrateManager::Instance();
  vibrate->SetVibrateOn(false);
  vibrate->Vibrate(VibrateType::Heavy, 1.0f);
  EXPECT_TRUE(NativeTool::RecentShakes().empty());
  // Start-up and the settings also write the field directly.
  vibrate->mIsVibrateOn = true;
  // The switch takes effect from the very next call, whether it was set through SetVibrateOn or by
  // writing the field.
  vibrate->Vibrate(VibrateType::Light, 1.0f);
  vibrate->mIsVibrateOn = false;
  vibrate->Vibrate(VibrateType::Light, 1.0f);
  // Of the three calls made here only the middle one gets through, leaving its 10 ms as the single
  // entry.
  EXPECT_EQ(NativeTool::RecentShakes(), std::deque<long>{10});
}

// A request is recorded even when it cannot be heard: the switch's state is stored with it, and
// the None kind gets an entry too.
TEST_F(DeviceRequestsTest, SoundRequestsAreRecordedWithKindVolumeAndTheSwitch) {
  AudioManager* audio = AudioManager::Instance();
  audio->PlaySound(AudioClipType::BuyUnit, 1.0f);
  audio->PlaySound(AudioClipType::PrizeWheel, 0.6f);
  audio->SetSoundOn(false);
  audio->PlaySound(AudioClipType::Click, 1.0f);
  audio->SetSoundOn(true);
  audio->PlaySound(AudioClipType::None, 1.0f);
  const auto& requests = audio->RecentRequests();
  // The loop below indexes want by the number of requests, so a fifth request would read past its
  // end.
  ASSERT_EQ(requests.size(), 4u);
  struct Want {
    AudioClipType type;
    float volume;
    bool effectsOn;
  };
  const Want want[] = {{AudioClipType::BuyUnit, 1.0f, true},
                       {AudioClipType::PrizeWheel, 0.6f, true},
                       {AudioClipType::Click, 1.0f, false},
                       {AudioClipType::None, 1.0f, true}};
  for (size_t i = 0; i < requests.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(requests[i].type, want[i].type);
    EXPECT_EQ(requests[i].volumeScale, want[i].volume);
    EXPECT_EQ(requests[i].effectsOn, want[i].effectsOn);
    // No kind has clips yet; a switched-off or None request would not play even with them.
    EXPECT_FALSE(requests[i].played);
  }
}

TEST_F(DeviceRequestsTest, TheRequestHistoryKeepsTheNewest) {
  AudioManager* audio = AudioManager::Instance();
  // The first three requests are Click and exactly three more than the history holds are made. If
  // the newest were dropped instead of the oldest, a Click would still be at the front.
  for (size_t i = 0; i < AudioManager::kRequestHistory + 3; ++i)
    audio->PlaySound(i < 3 ? AudioClipType::Click : AudioClipType::GetCoin, 1.0f);
  EXPECT_EQ(audio->RecentRequests().size(), AudioManager::kRequestHistory);
  EXPECT_EQ(audio->RecentRequests().front().type, AudioClipType::GetCoin);
  // The 70 calls must be at least kShakeHistory for the size check to hold, so raising that
  // constant beyond 70 means raising this count as well.
  for (int i = 0; i < 70; ++i) VibrateManager::Instance()->Vibrate(VibrateType::Light, 1.0f);
  EXPECT_EQ(NativeTool::RecentShakes().size(), NativeTool::kShakeHistory);
}

TEST_F(DeviceRequestsTest, LoopsFindNoClipYetAndStoppingNoneIsIgnored) {
  AudioManager* audio = AudioManager::Instance();
  // Puts a one-shot at the front of the history for the last check of the test.
  audio->PlaySound(AudioClipType::Click, 1.0f);
  for (bool on : {true, false}) {
    SCOPED_TRACE(on);
    audio->SetSoundOn(on);
    // The history carries over between the two passes, so each pass compares against its own
    // starting size.
    const size_t before = audio->RecentRequests().size();
    const mf::Ref<mf::AudioSource> loop = audio->PlaySoundLoop(AudioClipType::PrizeWheel, 0.6f);
    EXPECT_FALSE(loop) << "no kind has a clip: none";
    EXPECT_EQ(audio->GetGameObject().GetComponent<mf::AudioSource>(), nullptr)
        << "no source is left behind on the manager's object";
    ASSERT_EQ(audio->RecentRequests().size(), before + 1);
    const AudioManager::Request& r = audio->RecentRequests().back();
    EXPECT_EQ(r.type, AudioClipType::PrizeWheel);
    EXPECT_FLOAT_EQ(r.volumeScale, 0.6f);
    EXPECT_TRUE(r.loop);
    EXPECT_EQ(r.effectsOn, on);
    EXPECT_FALSE(r.played);
    // The loop reference is empty here, so both an empty Ref and a plain nullptr must be accepted
    // by StopSoundLoop.
    audio->StopSoundLoop(loop);
    audio->StopSoundLoop(nullptr);
  }
  EXPECT_FALSE(audio->RecentRequests().front().loop) << "one-shots are not loops";
}

TEST_F(DeviceRequestsTest, StoppingALoopStopsItAndRemovesTheSource) {
  AudioManager* audio = AudioManager::Instance();
  // PlaySoundLoop returns nothing without a clip, so the playing source is put together by hand on
  // the manager's own object.
  auto* source = audio->GetGameObject().AddComponent<mf::AudioSource>();
  source->clip = std::make_shared<mf::AudioClip>(mf::AudioClip("wheel", 1.0f));
  source->loop = true;
  source->Play();
  ASSERT_TRUE(source->IsPlaying());
  // The Ref turns false once the source is destroyed, while the raw pointer would dangle after the
  // tick.
  mf::Ref<mf::AudioSource> ref(source);
  audio->StopSoundLoop(ref);
  ASSERT_TRUE(ref) << "removed at the end of the frame, like every destruction";
  EXPECT_FALSE(ref->IsPlaying());
  // The pending destruction is carried out in this frame; before it the source is stopped but
  // still there.
  mEngine->Tick(1.0 / 60);
  EXPECT_FALSE(ref);
  EXPECT_NE(AudioManager::Instance(), nullptr) << "only the source goes, not the manager";
}

}  // namespace
