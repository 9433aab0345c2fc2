// A source plays through its engine's audio output: a voice per play, stopped by Stop, by a
// new play and by the source's destruction, on the output it was started on.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/Mixer.h"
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

}  // namespace
