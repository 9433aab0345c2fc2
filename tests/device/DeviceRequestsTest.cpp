// Sound and vibration requests: what reaches the engine's devices (the recorders the fixture
// installs), the vibration durations, the two switches, and the clip table of each sound kind.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "device/AudioConfig.h"
#include "device/AudioManager.h"
#include "device/NativeTool.h"
#include "device/VibrateManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/PlayedOneShots.h"
#include "platform/backend/headless/AudioRecorder.h"
#include "platform/device/Devices.h"
#include "platform/device/Haptics.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "tests/support/DeviceRecorders.h"
#include "tests/support/GameFixture.h"
#include "tests/support/TestSounds.h"
#include "tests/support/TestSupport.h"

namespace {

using Kind = mf::AudioRecorder::Request::Kind;
using mf::test::Recorders;
using mf::test::TestClipName;

class DeviceRequestsTest : public mf::test::GameTest {
 protected:
  static const auto& Sounds() { return Recorders().audio->Requests(); }
  // Serves pConfig as this run's AudioConfig (before the manager first reads it).
  static void UseAudioConfig(std::shared_ptr<AudioConfig> pConfig) {
    mf::Resources::Register("Config/AudioConfig", [pConfig] { return pConfig; });
    AudioConfig::Unload();
  }
  static std::shared_ptr<const mf::AudioClip> Clip(const std::string& pName) {
    return std::make_shared<mf::AudioClip>(pName, 0.1f);
  }
};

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
  const auto& shakes = Recorders().haptics->Vibrations();
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    SCOPED_TRACE(c.intensity);
    vibrate->Vibrate(c.type, c.intensity);
    ASSERT_FALSE(shakes.empty());
    EXPECT_EQ(shakes.back(), c.ms);
  }
  EXPECT_EQ(shakes.size(), std::size(cases));
}

TEST_F(DeviceRequestsTest, SwitchedOffVibrationMakesNoNativeCall) {
  VibrateManager* vibrate = VibrateManager::Instance();
  vibrate->SetVibrateOn(false);
  vibrate->Vibrate(VibrateType::Heavy, 1.0f);
  const auto& shakes = Recorders().haptics->Vibrations();
  EXPECT_TRUE(shakes.empty());
  // Start-up and the settings also write the field directly.
  vibrate->mIsVibrateOn = true;
  vibrate->Vibrate(VibrateType::Light, 1.0f);
  vibrate->mIsVibrateOn = false;
  vibrate->Vibrate(VibrateType::Light, 1.0f);
  EXPECT_EQ(std::deque<long>(shakes.begin(), shakes.end()), std::deque<long>{10});
}

TEST_F(DeviceRequestsTest, AShakeIsTheDevicesDefaultVibrationWhileTheSwitchIsOn) {
  VibrateManager* vibrate = VibrateManager::Instance();
  const auto& shakes = Recorders().haptics->Vibrations();
  vibrate->Shake();
  vibrate->SetVibrateOn(false);
  vibrate->Shake();
  vibrate->mIsVibrateOn = true;
  vibrate->Shake();
  EXPECT_EQ(
      std::deque<long>(shakes.begin(), shakes.end()),
      (std::deque<long>{mf::Haptics::kDefaultMilliseconds, mf::Haptics::kDefaultMilliseconds}));
}

TEST_F(DeviceRequestsTest, WithoutDevicesRequestsGoNowhereQuietly) {
  mf::Devices& devices = mf::Devices::Of(*mEngine);
  devices.haptics.reset();
  devices.audio.reset();
  mf::test::LogCapture log;
  VibrateManager::Instance()->Vibrate(VibrateType::Heavy, 1.0f);
  VibrateManager::Instance()->Shake();
  AudioManager::Instance()->PlaySound(AudioClipType::Click, 1.0f);
  const mf::Ref<mf::AudioSource> loop =
      AudioManager::Instance()->PlaySoundLoop(AudioClipType::PrizeWheel, 0.6f);
  ASSERT_TRUE(loop) << "the source is the game's; only its sound has nowhere to go";
  EXPECT_TRUE(loop->IsPlaying());
  AudioManager::Instance()->StopSoundLoop(loop);
  EXPECT_TRUE(log.Empty());
  EXPECT_TRUE(Recorders().haptics->Vibrations().empty());
  EXPECT_TRUE(Sounds().empty());
}

TEST_F(DeviceRequestsTest, SoundsReachTheOutputWithTheirKindsClipAndVolumeWhileTheSwitchIsOn) {
  AudioManager* audio = AudioManager::Instance();
  audio->PlaySound(AudioClipType::BuyUnit, 1.0f);
  audio->PlaySound(AudioClipType::PrizeWheel, 0.6f);
  audio->SetSoundOn(false);
  audio->PlaySound(AudioClipType::Click, 1.0f);
  audio->PlaySound(Clip("Sound/Attack"), 1.0f);
  audio->SetSoundOn(true);
  audio->PlaySound(AudioClipType::None, 1.0f);
  audio->PlaySound(nullptr, 1.0f);
  audio->PlaySound(Clip("Sound/Arrow"), 0.6f);
  struct Want {
    std::string clip;
    float volume;
  };
  // Off, nothing plays; None has no clip; a given clip plays as it is.
  const std::vector<Want> want = {{TestClipName(AudioClipType::BuyUnit), 1.0f},
                                  {TestClipName(AudioClipType::PrizeWheel), 0.6f},
                                  {"Sound/Arrow", 0.6f}};
  ASSERT_EQ(Sounds().size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Sounds()[i].kind, Kind::OneShot);
    EXPECT_EQ(Sounds()[i].clip, want[i].clip);
    EXPECT_FLOAT_EQ(Sounds()[i].volume, want[i].volume);
  }
}

TEST_F(DeviceRequestsTest, ALoopIsASourcePlayingTheKindsClipSilentWhileTheSoundIsOff) {
  AudioManager* audio = AudioManager::Instance();
  const mf::AudioRecorder& out = *Recorders().audio;
  for (bool on : {true, false}) {
    SCOPED_TRACE(on);
    audio->SetSoundOn(on);
    const size_t before = out.Requests().size();
    const mf::Ref<mf::AudioSource> loop = audio->PlaySoundLoop(AudioClipType::PrizeWheel, 0.6f);
    ASSERT_TRUE(loop);
    EXPECT_EQ(&loop->GetGameObject(), &audio->GetGameObject()) << "on the manager's object";
    EXPECT_TRUE(loop->loop);
    EXPECT_FLOAT_EQ(loop->volume, 0.6f);
    EXPECT_EQ(loop->IsPlaying(), on);
    if (on) {
      ASSERT_EQ(out.Requests().size(), before + 1);
      const mf::AudioRecorder::Request& start = out.Requests().back();
      EXPECT_EQ(start.kind, Kind::Start);
      EXPECT_EQ(start.clip, TestClipName(AudioClipType::PrizeWheel));
      EXPECT_FLOAT_EQ(start.volume, 0.6f);
      EXPECT_TRUE(start.loop);
      EXPECT_TRUE(out.IsPlaying(start.voice));
    } else {
      EXPECT_EQ(out.Requests().size(), before) << "nothing starts while the sound is off";
    }
    audio->StopSoundLoop(loop);
    EXPECT_EQ(out.PlayingSources(), 0u);
    audio->StopSoundLoop(nullptr);
    mEngine->Tick(1.0 / 60);
    EXPECT_FALSE(loop) << "the source is removed";
  }
  // A kind without clips makes no source at all: only the music and effects sources remain.
  EXPECT_FALSE(audio->PlaySoundLoop(AudioClipType::None, 1.0f));
  EXPECT_EQ(audio->GetGameObject().GetComponents<mf::AudioSource>().size(), 2u);
  EXPECT_TRUE(audio->Loops().empty());
}

TEST_F(DeviceRequestsTest, StoppingALoopStopsItAndRemovesTheSource) {
  AudioManager* audio = AudioManager::Instance();
  auto* source = audio->GetGameObject().AddComponent<mf::AudioSource>();
  source->clip = std::make_shared<mf::AudioClip>(mf::AudioClip("wheel", 1.0f));
  source->loop = true;
  source->Play();
  ASSERT_TRUE(source->IsPlaying());
  ASSERT_EQ(Recorders().audio->PlayingSources(), 1u);
  mf::Ref<mf::AudioSource> ref(source);
  audio->StopSoundLoop(ref);
  ASSERT_TRUE(ref) << "removed at the end of the frame, like every destruction";
  EXPECT_FALSE(ref->IsPlaying());
  EXPECT_EQ(Recorders().audio->PlayingSources(), 0u);
  mEngine->Tick(1.0 / 60);
  EXPECT_FALSE(ref);
  EXPECT_NE(AudioManager::Instance(), nullptr) << "only the source goes, not the manager";
}

TEST_F(DeviceRequestsTest, TheClipTableTakesTheLastPackOfAKindAndKnowsNoEmptyList) {
  auto config = std::make_shared<AudioConfig>();
  config->AudioPacks = {
      {AudioClipType::Click, {Clip("click-old")}}, {AudioClipType::GetCoin, {Clip("coin")}},
      {AudioClipType::Click, {Clip("click-new")}}, {AudioClipType::GameWin, {}},
      {AudioClipType::BuyUnit, {Clip("buy")}},     {AudioClipType::BuyUnit, {}}};
  UseAudioConfig(config);
  const AudioManager* audio = AudioManager::Instance();
  struct Case {
    AudioClipType type;
    const char* clip;  // nullptr: none
  };
  const Case cases[] = {{AudioClipType::Click, "click-new"}, {AudioClipType::GetCoin, "coin"},
                        {AudioClipType::GameWin, nullptr},   {AudioClipType::BuyUnit, nullptr},
                        {AudioClipType::NewCard, nullptr},   {AudioClipType::None, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    const auto clip = audio->GetClip(c.type);
    if (c.clip) {
      ASSERT_NE(clip, nullptr);
      EXPECT_EQ(clip->name, c.clip);
    } else {
      EXPECT_EQ(clip, nullptr);
    }
  }
}

TEST_F(DeviceRequestsTest, WithoutAnAudioConfigNoKindHasClipsAndNothingComplains) {
  mf::Resources::Unregister("Config/AudioConfig");
  AudioConfig::Unload();
  mf::test::LogCapture log;
  AudioManager* audio = AudioManager::Instance();
  for (AudioClipType type : mf::test::kSoundKinds) {
    EXPECT_EQ(audio->GetClip(type), nullptr);
    audio->PlaySound(type, 1.0f);
    EXPECT_FALSE(audio->PlaySoundLoop(type, 1.0f));
  }
  EXPECT_TRUE(Sounds().empty());
  EXPECT_TRUE(log.Empty());
}

TEST_F(DeviceRequestsTest, AClipIsDrawnFromTheCosmeticStreamAndNeverFromTheGames) {
  auto config = std::make_shared<AudioConfig>();
  config->AudioPacks = {{AudioClipType::MergeUnit, {Clip("a"), Clip("b"), Clip("c")}},
                        {AudioClipType::Click, {Clip("only")}}};
  UseAudioConfig(config);
  const AudioManager* audio = AudioManager::Instance();
  const mf::RandomSource gameBefore = mf::Random::Source();
  mf::RandomSource cosmetic = mf::Random::Cosmetic();
  std::vector<int> seen(3, 0);
  for (int i = 0; i < 300; ++i) {
    const auto clip = audio->GetClip(AudioClipType::MergeUnit);
    ASSERT_NE(clip, nullptr);
    const int expected = cosmetic.Range(0, 3);
    EXPECT_EQ(clip->name, std::string(1, static_cast<char>('a' + expected))) << i;
    seen[static_cast<size_t>(expected)] += 1;
  }
  for (int n : seen) EXPECT_GT(n, 60) << "each of three about a third of the time";
  // A kind of one clip draws nothing.
  const mf::RandomSource cosmeticBefore = mf::Random::Cosmetic();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(audio->GetClip(AudioClipType::Click)->name, "only");
  EXPECT_EQ(mf::RandomSource(mf::Random::Cosmetic()).NextU64(),
            mf::RandomSource(cosmeticBefore).NextU64());
  EXPECT_EQ(mf::RandomSource(mf::Random::Source()).NextU64(),
            mf::RandomSource(gameBefore).NextU64())
      << "the game's own draws never move";
}

TEST_F(DeviceRequestsTest, TheManagersObjectCarriesTheListenerAndBothPlayers) {
  AudioManager* audio = AudioManager::Instance();
  mf::GameObject& home = audio->GetGameObject();
  ASSERT_TRUE(audio->Listener() && audio->MusicPlayer() && audio->SoundPlayer());
  EXPECT_EQ(&audio->Listener()->GetGameObject(), &home);
  EXPECT_EQ(&audio->MusicPlayer()->GetGameObject(), &home);
  EXPECT_EQ(&audio->SoundPlayer()->GetGameObject(), &home);
  EXPECT_NE(audio->MusicPlayer().Get(), audio->SoundPlayer().Get());
  // Checking again adds nothing.
  audio->CheckAudioListner();
  audio->CheckMusicPlayer();
  audio->CheckSoundPlayer();
  EXPECT_EQ(home.GetComponents<mf::AudioSource>().size(), 2u);
  EXPECT_EQ(home.GetComponents<mf::AudioListener>().size(), 1u);
  // The two switches are the two sources' own, apart from each other.
  audio->SetSoundOn(false);
  EXPECT_FALSE(audio->SoundPlayer()->IsEnabled());
  EXPECT_TRUE(audio->MusicPlayer()->IsEnabled());
  EXPECT_FALSE(audio->IsSoundOn());
  audio->SetMusicOn(false);
  audio->SetSoundOn(true);
  EXPECT_TRUE(audio->IsSoundOn());
  EXPECT_FALSE(audio->IsMusicOn());
}

TEST_F(DeviceRequestsTest, TheNewestTenOneShotsAreRememberedWithTheirKinds) {
  AudioManager* audio = AudioManager::Instance();
  // Twelve that play, and some that do not: switched off, no clip, a kind without clips.
  for (int i = 0; i < 6; ++i) audio->PlaySound(AudioClipType::Click, 1.0f);
  audio->SetSoundOn(false);
  audio->PlaySound(AudioClipType::GameWin, 1.0f);
  audio->PlaySound(Clip("Sound/Off"), 1.0f);
  audio->SetSoundOn(true);
  audio->PlaySound(AudioClipType::None, 1.0f);
  audio->PlaySound(nullptr, 1.0f);
  audio->PlaySound(AudioClipType::MergeUnit, 0.5f);
  audio->PlaySound(Clip("Sound/Blow"), 0.6f);
  for (int i = 0; i < 4; ++i) audio->PlaySound(AudioClipType::GetCoin, 1.0f);
  const mf::PlayedOneShots::History& played = mf::PlayedOneShots::Of(*mEngine).Entries();
  ASSERT_EQ(played.size(), mf::PlayedOneShots::kKept);
  // Oldest first: the last four clicks, the merge, the blow, the four coins; each labelled
  // with its kind, the blow (a clip given as it is) with none.
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(played[i].label, "Click") << i;
  EXPECT_EQ(played[4].label, "MergeUnit");
  EXPECT_EQ(played[4].clip, TestClipName(AudioClipType::MergeUnit));
  EXPECT_FLOAT_EQ(played[4].volume, 0.5f);
  EXPECT_EQ(played[5].label, "");
  EXPECT_EQ(played[5].clip, "Sound/Blow");
  EXPECT_FLOAT_EQ(played[5].volume, 0.6f);
  for (size_t i = 6; i < 10; ++i) EXPECT_EQ(played[i].label, "GetCoin") << i;
  // The output heard all twelve, each its own voice (one-shots overlap).
  int oneShots = 0;
  for (const auto& r : Sounds()) oneShots += r.kind == Kind::OneShot;
  EXPECT_EQ(oneShots, 12);
}

TEST_F(DeviceRequestsTest, PlaySound3DPlaysOnTheGivenSourceWhateverTheSwitchSays) {
  AudioManager* audio = AudioManager::Instance();
  auto* speaker = mf::GameObject::Create("Speaker")->AddComponent<mf::AudioSource>();
  speaker->volume = 0.5f;
  audio->SetSoundOn(false);
  audio->PlaySound3D(speaker, AudioClipType::NewCard);
  ASSERT_EQ(Sounds().size(), 1u);
  EXPECT_EQ(Sounds().back().clip, TestClipName(AudioClipType::NewCard));
  EXPECT_FLOAT_EQ(Sounds().back().volume, 0.5f) << "the source's own volume, at full scale";
  EXPECT_EQ(mf::PlayedOneShots::Of(*mEngine).Entries().back().label, "NewCard");
  // Not from a disabled source, not of a kind without clips, not without a source.
  speaker->SetEnabled(false);
  audio->PlaySound3D(speaker, AudioClipType::NewCard);
  speaker->SetEnabled(true);
  audio->PlaySound3D(speaker, AudioClipType::None);
  audio->PlaySound3D(nullptr, AudioClipType::NewCard);
  EXPECT_EQ(Sounds().size(), 1u);
}

TEST_F(DeviceRequestsTest, MusicLoopsOnItsSourceOnlyWhileThatSourceIsEnabled) {
  AudioManager* audio = AudioManager::Instance();
  const mf::AudioRecorder& out = *Recorders().audio;
  mf::AudioSource* music = audio->MusicPlayer().Get();
  audio->PlayBGMusic(AudioClipType::GameWin, 0.5f);
  ASSERT_EQ(out.Requests().size(), 1u);
  EXPECT_EQ(out.Requests().back().kind, Kind::Start);
  EXPECT_TRUE(out.Requests().back().loop);
  EXPECT_FLOAT_EQ(out.Requests().back().volume, 0.5f);
  EXPECT_EQ(music->clip->name, TestClipName(AudioClipType::GameWin));
  // Again: one voice, and the scale is not compounded.
  audio->PlayBGMusic(AudioClipType::GameWin, 0.5f);
  EXPECT_FLOAT_EQ(out.Requests().back().volume, 0.5f);
  EXPECT_EQ(out.PlayingSources(), 1u);
  // The effects switch has nothing to do with it.
  audio->SetSoundOn(false);
  EXPECT_TRUE(music->IsPlaying());
  // Switched off it falls silent, and neither starts nor stops while off.
  audio->SetMusicOn(false);
  EXPECT_EQ(out.PlayingSources(), 0u);
  EXPECT_FALSE(music->IsPlaying());
  const size_t before = out.Requests().size();
  audio->PlayBGMusic(AudioClipType::GameLose, 1.0f);
  audio->StopBGMusic();
  EXPECT_EQ(out.Requests().size(), before);
  EXPECT_EQ(music->clip->name, TestClipName(AudioClipType::GameWin)) << "kept while off";
  audio->SetMusicOn(true);
  audio->PlayBGMusic(AudioClipType::GameLose, 1.0f);
  EXPECT_EQ(out.PlayingSources(), 1u);
  audio->StopBGMusic();
  EXPECT_EQ(out.PlayingSources(), 0u);
  EXPECT_EQ(music->clip, nullptr);
  // A kind without clips changes nothing.
  audio->PlayBGMusic(AudioClipType::None, 1.0f);
  EXPECT_EQ(out.PlayingSources(), 0u);
}

TEST_F(DeviceRequestsTest, TheListenerSwitchPausesAndResumesEverythingTheOutputPlays) {
  AudioManager* audio = AudioManager::Instance();
  audio->SetListenerOn(false);
  EXPECT_TRUE(Recorders().audio->IsPaused());
  EXPECT_TRUE(mf::AudioListener::IsPaused(*mEngine));
  audio->SetListenerOn(false);
  audio->SetListenerOn(true);
  EXPECT_FALSE(Recorders().audio->IsPaused());
  ASSERT_EQ(Sounds().size(), 2u) << "a pause that changes nothing is no request";
  EXPECT_EQ(Sounds()[0].kind, Kind::Pause);
  EXPECT_EQ(Sounds()[1].kind, Kind::Resume);
  // Without an output there is nothing to pause.
  mf::Devices::Of(*mEngine).audio.reset();
  audio->SetListenerOn(false);
  EXPECT_FALSE(mf::AudioListener::IsPaused(*mEngine));
}

TEST_F(DeviceRequestsTest, LoopsAreListedWithTheirKindsUntilStoppedAndThePlayersAreNotLoops) {
  AudioManager* audio = AudioManager::Instance();
  const mf::Ref<mf::AudioSource> wheel = audio->PlaySoundLoop(AudioClipType::PrizeWheel, 0.6f);
  audio->SetSoundOn(false);
  const mf::Ref<mf::AudioSource> quiet = audio->PlaySoundLoop(AudioClipType::GetCoin, 1.0f);
  std::vector<AudioManager::SoundLoop> loops = audio->Loops();
  ASSERT_EQ(loops.size(), 2u);
  EXPECT_EQ(loops[0].kind, AudioClipType::PrizeWheel);
  EXPECT_TRUE(loops[0].source->IsPlaying());
  EXPECT_EQ(loops[1].kind, AudioClipType::GetCoin);
  EXPECT_FALSE(loops[1].source->IsPlaying());
  audio->StopSoundLoop(wheel);
  loops = audio->Loops();
  ASSERT_EQ(loops.size(), 1u) << "gone at once, though destroyed at the frame's end";
  EXPECT_EQ(loops[0].source, quiet);
  // The manager's own players are not a caller's to remove: the effects source would come
  // back enabled at the next sound, whatever the switch says.
  audio->StopSoundLoop(audio->SoundPlayer());
  audio->StopSoundLoop(audio->MusicPlayer());
  mEngine->Tick(1.0 / 60);
  ASSERT_TRUE(audio->SoundPlayer());
  ASSERT_TRUE(audio->MusicPlayer());
  EXPECT_FALSE(audio->IsSoundOn());
  audio->PlaySound(AudioClipType::Click, 1.0f);
  EXPECT_TRUE(mf::PlayedOneShots::Of(*mEngine).Entries().empty());
}

}  // namespace
