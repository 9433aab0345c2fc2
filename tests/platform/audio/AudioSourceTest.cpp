// A source plays through its engine's audio output: a voice per play, stopped by Stop, by a
// new play, by switching the source off and by its destruction, on the output it was started
// on; one-shots through an enabled source; the listener's pause of the whole output.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/PlayedOneShots.h"
#include "platform/backend/headless/AudioRecorder.h"
#include "platform/device/Devices.h"
#include "platform/engine/GameObject.h"
#include "tests/support/DeviceRecorders.h"
#include "tests/support/EngineFixture.h"

namespace {

using Kind = mf::AudioRecorder::Request::Kind;

class AudioSourceTest : public mf::test::EngineTest {
 protected:
  mf::AudioSource* MakeSource(bool pLoop, float pVolume = 1) {
    auto* source = mf::GameObject::Create("Speaker")->AddComponent<mf::AudioSource>();
    source->clip = std::make_shared<mf::AudioClip>("hum", 1.0f);
    source->loop = pLoop;
    source->volume = pVolume;
    return source;
  }
  mf::AudioRecorder& Out() { return *mf::test::Recorders().audio; }
};

TEST_F(AudioSourceTest, PlayStartsAVoiceWithTheSettingsAndStopEndsIt) {
  for (bool loop : {true, false}) {
    SCOPED_TRACE(loop);
    mf::AudioSource* source = MakeSource(loop, 0.4f);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    const mf::AudioRecorder::Request start = Out().Requests().back();
    EXPECT_EQ(start.kind, Kind::Start);
    EXPECT_EQ(start.clip, "hum");
    EXPECT_FLOAT_EQ(start.volume, 0.4f);
    EXPECT_EQ(start.loop, loop);
    EXPECT_TRUE(Out().IsPlaying(start.voice));
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FALSE(Out().IsPlaying(start.voice));
    EXPECT_EQ(Out().Requests().back().kind, Kind::Stop);
  }
}

TEST_F(AudioSourceTest, PlayingAgainRestartsWithOneVoiceAndNoClipPlaysNothing) {
  mf::AudioSource* source = MakeSource(true);
  source->Play();
  const mf::VoiceId first = Out().Requests().back().voice;
  source->volume = 0.5f;
  source->Play();
  const mf::VoiceId second = Out().Requests().back().voice;
  EXPECT_NE(first, second);
  EXPECT_FALSE(Out().IsPlaying(first)) << "the first voice ended before the new one";
  EXPECT_TRUE(Out().IsPlaying(second));
  EXPECT_FLOAT_EQ(Out().Requests().back().volume, 0.5f);
  EXPECT_EQ(Out().PlayingSources(), 1u);

  source->clip = nullptr;
  source->Play();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(Out().PlayingSources(), 0u) << "the old voice still ends";
}

TEST_F(AudioSourceTest, ADestroyedSourceEndsItsVoiceAtTheEndOfTheFrame) {
  mf::AudioSource* source = MakeSource(true);
  source->Play();
  const mf::VoiceId voice = Out().Requests().back().voice;
  mf::GameObject::Destroy(&source->GetGameObject());
  EXPECT_TRUE(Out().IsPlaying(voice)) << "still there until the frame ends";
  Frames(1);
  EXPECT_FALSE(Out().IsPlaying(voice));
  EXPECT_EQ(Out().PlayingSources(), 0u);
}

TEST_F(AudioSourceTest, AVoiceIsStoppedOnTheOutputItWasStartedOn) {
  mf::Devices& devices = mf::Devices::Of(*mEngine);
  mf::AudioSource* source = MakeSource(true);
  source->Play();
  const mf::VoiceId voice = Out().Requests().back().voice;
  // Another output takes over: the voice still ends where it plays.
  auto other = std::make_shared<mf::AudioRecorder>();
  devices.audio = other;
  source->Stop();
  EXPECT_FALSE(Out().IsPlaying(voice));
  EXPECT_TRUE(other->Requests().empty());

  // An output that is gone is no harm, and without one a source still keeps its flag.
  source->Play();
  ASSERT_EQ(other->PlayingSources(), 1u);
  devices.audio.reset();
  other.reset();
  source->Stop();
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, ALoopOnTheMixerIsHeardUntilItsObjectGoes) {
  auto mixer = std::make_shared<mf::Mixer>();
  mf::Devices::Of(*mEngine).audio = mixer;
  auto* source = mf::GameObject::Create("Speaker")->AddComponent<mf::AudioSource>();
  source->clip = std::make_shared<mf::AudioClip>("tone", std::vector<float>{0.5f, -0.5f});
  source->loop = true;
  source->volume = 0.5f;
  source->Play();
  std::vector<float> out(3);
  mixer->Mix(out.data(), 3, 1);
  EXPECT_EQ(out, (std::vector<float>{0.25f, -0.25f, 0.25f}));
  mf::GameObject::Destroy(&source->GetGameObject());
  Frames(1);
  mixer->Mix(out.data(), 3, 1);
  EXPECT_EQ(out, (std::vector<float>{0, 0, 0}));
  EXPECT_EQ(mixer->VoiceCount(), 0u);
}

TEST_F(AudioSourceTest, ASourceSwitchedOffFallsSilentAndSendsNothingUntilOnAgain) {
  mf::AudioSource* source = MakeSource(true, 0.5f);
  source->Play();
  const mf::VoiceId voice = Out().Requests().back().voice;
  const auto blip = std::make_shared<mf::AudioClip>("blip", 0.1f);
  for (int way = 0; way < 2; ++way) {
    SCOPED_TRACE(way);
    // Off as a component, or with its object.
    if (way == 0)
      source->SetEnabled(false);
    else
      source->GetGameObject().SetActive(false);
    EXPECT_FALSE(Out().IsPlaying(voice));
    EXPECT_FALSE(source->IsPlaying());
    const size_t before = Out().Requests().size();
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FALSE(source->PlayOneShot(blip, 1));
    EXPECT_EQ(Out().Requests().size(), before);
    source->SetEnabled(true);
    source->GetGameObject().SetActive(true);
    EXPECT_FALSE(source->IsPlaying()) << "switched on, it waits to be played";
  }
  // On, a one-shot goes out at the source's volume times the scale, its own voice leaving the
  // source's alone.
  source->Play();
  const mf::VoiceId loop = Out().Requests().back().voice;
  EXPECT_TRUE(source->PlayOneShot(blip, 0.6f));
  EXPECT_EQ(Out().Requests().back().kind, Kind::OneShot);
  EXPECT_EQ(Out().Requests().back().clip, "blip");
  EXPECT_FLOAT_EQ(Out().Requests().back().volume, 0.3f);
  EXPECT_TRUE(Out().IsPlaying(loop));
  EXPECT_EQ(source->clip->name, "hum");
  EXPECT_FALSE(source->PlayOneShot(nullptr, 1));
  // Without an output it is still sent, to nowhere.
  mf::Devices::Of(*mEngine).audio.reset();
  EXPECT_TRUE(source->PlayOneShot(blip, 1));
}

// The records name a clip by a view of its name, not a copy: they must hold the clip, so a clip
// nobody else keeps (made for one sound) still reads right, in the output's requests and in the
// history, after a full history's worth of other sounds has wrapped the ring around it.
TEST_F(AudioSourceTest, PlayedRecordsKeepTheirClipsNamesAfterTheClipIsLetGo) {
  mf::AudioSource* source = MakeSource(false);
  {
    auto once = std::make_shared<mf::AudioClip>(std::string(40, 'x') + "/once", 0.1f);
    ASSERT_TRUE(source->PlayOneShot(once, 1, "Label"));
  }
  const mf::PlayedOneShots::History& played = mf::PlayedOneShots::Of(*mEngine).Entries();
  const std::string want = std::string(40, 'x') + "/once";
  EXPECT_EQ(Out().Requests().back().clip, want);
  EXPECT_EQ(played.back().clip, want);
  EXPECT_EQ(played.back().label, "Label");
  // The ring wraps: the oldest goes first, order kept, each name its own clip's.
  auto other = std::make_shared<mf::AudioClip>("other", 0.1f);
  for (size_t i = 0; i + 1 < mf::PlayedOneShots::kKept; ++i) source->PlayOneShot(other, 1);
  ASSERT_EQ(played.size(), mf::PlayedOneShots::kKept);
  EXPECT_EQ(played.front().clip, want);
  source->PlayOneShot(other, 0.5f);
  ASSERT_EQ(played.size(), mf::PlayedOneShots::kKept);
  for (const mf::PlayedOneShots::Entry& e : played) EXPECT_EQ(e.clip, "other");
  EXPECT_FLOAT_EQ(played.back().volume, 0.5f);
  EXPECT_EQ(played.front().label, "") << "a reused slot takes the new label, not the old one";
}

TEST_F(AudioSourceTest, TheListenersPauseSilencesTheWholeMixAndResumesWhereItWas) {
  auto mixer = std::make_shared<mf::Mixer>();
  mf::Devices::Of(*mEngine).audio = mixer;
  mf::GameObject::Create("Ears")->AddComponent<mf::AudioListener>();
  auto* source = mf::GameObject::Create("Speaker")->AddComponent<mf::AudioSource>();
  source->clip = std::make_shared<mf::AudioClip>("ramp", std::vector<float>{0.1f, 0.2f, 0.3f});
  source->loop = true;
  source->Play();
  source->PlayOneShot(std::make_shared<mf::AudioClip>("tap", std::vector<float>{0.5f}), 1);
  std::vector<float> out(2);
  mixer->Mix(out.data(), 1, 1);
  EXPECT_FLOAT_EQ(out[0], 0.6f);
  mf::AudioListener::SetPause(*mEngine, true);
  EXPECT_TRUE(mf::AudioListener::IsPaused(*mEngine));
  mixer->Mix(out.data(), 2, 1);
  EXPECT_EQ(out, (std::vector<float>{0, 0}));
  mf::AudioListener::SetPause(*mEngine, false);
  mixer->Mix(out.data(), 2, 1);
  EXPECT_FLOAT_EQ(out[0], 0.2f) << "the loop goes on from where the pause caught it";
  EXPECT_FLOAT_EQ(out[1], 0.3f);
}

}  // namespace
