// The mixer: voices of one-shots and sources mixed into interleaved frames, each at its
// volume, clamped, paused in place, one-shots of one clip in one pull joined, and commands
// from one thread while another pulls.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/Mixer.h"

namespace {

using Samples = std::vector<float>;

std::shared_ptr<const mf::AudioClip> ClipOf(Samples pSamples) {
  return std::make_shared<mf::AudioClip>("clip", std::move(pSamples));
}

// One step of a case: a command, or a pull whose frames (every channel alike) must match.
struct Step {
  enum class Op { OneShot, Source, Stop, Pause, Resume, Mix };
  Op op;
  Samples samples;         // OneShot, Source: the clip's; Mix: the frames expected
  float volume = 1;        // OneShot, Source
  bool loop = false;       // Source
  int source = 0;          // Stop: which Source step of the case, counted from 0
  size_t voicesAfter = 0;  // Mix
  // A clip of this many frames without samples (OneShot only), when not 0.
  size_t silentFrames = 0;
};
Step OneShot(Samples pSamples, float pVolume = 1) {
  return {Step::Op::OneShot, std::move(pSamples), pVolume};
}
Step Source(Samples pSamples, bool pLoop, float pVolume = 1) {
  return {Step::Op::Source, std::move(pSamples), pVolume, pLoop};
}
Step Silent(size_t pFrames) {
  Step s{Step::Op::OneShot, {}};
  s.silentFrames = pFrames;
  return s;
}
Step Stop(int pSource) { return {Step::Op::Stop, {}, 1, false, pSource}; }
Step Pause() { return {Step::Op::Pause, {}}; }
Step Resume() { return {Step::Op::Resume, {}}; }
Step Mix(Samples pExpected, size_t pVoicesAfter) {
  Step s{Step::Op::Mix, std::move(pExpected)};
  s.voicesAfter = pVoicesAfter;
  return s;
}

struct Case {
  const char* what;
  std::vector<Step> steps;
};

TEST(MixerTest, VoicesMixAtTheirVolumesEndWrapPauseAndClamp) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {"a one-shot plays once at its volume",
       {OneShot({0.2f, 0.4f, -0.6f}, 0.5f), Mix({0.1f, 0.2f, -0.3f, 0, 0}, 0)}},
      {"a one-shot goes on across pulls and ends after its last frame",
       {OneShot({0.1f, 0.2f, 0.3f}), Mix({0.1f, 0.2f}, 1), Mix({0.3f, 0}, 0), Mix({0, 0}, 0)}},
      {"a loop wraps to its beginning",
       {Source({0.1f, 0.2f, 0.3f}, true), Mix({0.1f, 0.2f, 0.3f, 0.1f, 0.2f, 0.3f, 0.1f}, 1),
        Mix({0.2f}, 1)}},
      {"a source that does not loop ends like a one-shot",
       {Source({0.5f, 0.25f}, false), Mix({0.5f, 0.25f, 0}, 0)}},
      {"two one-shots add", {OneShot({0.1f, 0.2f}), OneShot({0.3f}), Mix({0.4f, 0.2f, 0}, 0)}},
      {"a one-shot overlaps itself", {OneShot({0.25f}), OneShot({0.25f}), Mix({0.5f}, 0)}},
      {"the sum is clamped to -1..1",
       {OneShot({0.8f, -0.8f, 0.5f}), OneShot({0.7f, -0.7f, 0.5f}), Mix({1.0f, -1.0f, 1.0f}, 0)}},
      {"pause gives silence and resumes where it was",
       {Source({0.1f, 0.2f, 0.3f, 0.4f}, true), OneShot({0.5f, 0.5f, 0.5f}), Mix({0.6f, 0.7f}, 2),
        Pause(), Mix({0, 0, 0}, 2), Resume(), Mix({0.8f, 0.4f, 0.1f}, 1)}},
      {"stop ends a loop at once",
       {Source({0.3f}, true), Source({0.1f}, true), Mix({0.4f, 0.4f}, 2), Stop(0),
        Mix({0.1f, 0.1f}, 1), Stop(1), Mix({0, 0}, 0), Stop(1)}},
      {"a clip without samples is silence for its length",
       {Silent(3), Mix({0, 0}, 1), Mix({0}, 0)}},
      {"an empty loop is silent until stopped",
       {Source({}, true), Mix({0, 0, 0}, 1), Stop(0), Mix({0}, 0)}},
      {"a volume that is no number or below zero is silence",
       {OneShot({0.5f}, nan), OneShot({0.5f}, -1), OneShot({0.25f}, 2), Mix({0.5f}, 0)}},
      {"a NaN sample does not reach the output", {OneShot({nan, 0.5f}), Mix({0, 0.5f}, 0)}},
  };
  for (int channels : {1, 2}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(channels) + " channel(s)");
      mf::Mixer mixer;
      std::vector<mf::VoiceId> sources;
      int stepIndex = 0;
      for (const Step& step : c.steps) {
        SCOPED_TRACE(stepIndex++);
        switch (step.op) {
          case Step::Op::OneShot:
            if (step.silentFrames)
              mixer.PlayOneShot(
                  std::make_shared<mf::AudioClip>(
                      "silent", static_cast<float>(step.silentFrames) / mf::AudioClip::kSampleRate),
                  step.volume);
            else
              mixer.PlayOneShot(ClipOf(step.samples), step.volume);
            break;
          case Step::Op::Source: {
            const mf::VoiceId voice =
                mixer.StartSource(ClipOf(step.samples), step.volume, step.loop);
            EXPECT_NE(voice, 0u);
            sources.push_back(voice);
            break;
          }
          case Step::Op::Stop: mixer.StopSource(sources.at(step.source)); break;
          case Step::Op::Pause:
            mixer.SetPaused(true);
            EXPECT_TRUE(mixer.IsPaused());
            break;
          case Step::Op::Resume: mixer.SetPaused(false); break;
          case Step::Op::Mix: {
            const size_t frames = step.samples.size();
            std::vector<float> out(frames * channels, 99.0f);
            mixer.Mix(out.data(), static_cast<int>(frames), channels);
            for (size_t f = 0; f < frames; ++f)
              for (int ch = 0; ch < channels; ++ch)
                EXPECT_NEAR(out[f * channels + ch], step.samples[f], 1e-6f)
                    << "frame " << f << " channel " << ch;
            EXPECT_EQ(mixer.VoiceCount(), step.voicesAfter);
            break;
          }
        }
      }
    }
  }
}

TEST(MixerTest, NothingStartsWithoutAClipOrBeyondTheVoiceLimit) {
  mf::Mixer mixer;
  mixer.PlayOneShot(nullptr, 1);
  EXPECT_EQ(mixer.StartSource(nullptr, 1, true), 0u);
  EXPECT_EQ(mixer.VoiceCount(), 0u);
  const auto clip = ClipOf({0.001f});
  // Each its own clip: one-shots of one clip in one pull would join into one voice.
  for (size_t i = 0; i < mf::Mixer::kMaxVoices; ++i) mixer.PlayOneShot(ClipOf({0.001f}), 1);
  EXPECT_EQ(mixer.StartSource(clip, 1, true), 0u) << "full";
  mixer.PlayOneShot(clip, 1);
  EXPECT_EQ(mixer.VoiceCount(), mf::Mixer::kMaxVoices);
  float out = 0;
  mixer.Mix(&out, 1, 1);
  EXPECT_NEAR(out, 0.001f * mf::Mixer::kMaxVoices, 1e-5f);
  EXPECT_EQ(mixer.VoiceCount(), 0u);
  EXPECT_NE(mixer.StartSource(clip, 1, true), 0u) << "room again once they ended";
}

TEST(MixerTest, OneShotsOfOneClipStartingInOnePullJoinIntoOneVoice) {
  const auto blow = ClipOf({0.3f, 0.1f});
  float out[2] = {};
  {
    // A volley: as loud as blows a little apart would be, never the clamped sum.
    mf::Mixer mixer;
    for (int i = 0; i < 4; ++i) mixer.PlayOneShot(blow, 1);
    EXPECT_EQ(mixer.VoiceCount(), 1u);
    mixer.Mix(out, 2, 1);
    EXPECT_NEAR(out[0], 0.3f * 2, 1e-6f);
    EXPECT_NEAR(out[1], 0.1f * 2, 1e-6f);
  }
  {
    // Volumes join by their squares; one that is no number adds nothing.
    mf::Mixer mixer;
    mixer.PlayOneShot(blow, 0.6f);
    mixer.PlayOneShot(blow, 0.8f);
    mixer.PlayOneShot(blow, std::numeric_limits<float>::quiet_NaN());
    mixer.Mix(out, 1, 1);
    EXPECT_NEAR(out[0], 0.3f * 1.0f, 1e-6f);
  }
  {
    // Once a voice has begun, the next one-shot is a voice of its own and adds.
    mf::Mixer mixer;
    mixer.PlayOneShot(blow, 1);
    mixer.Mix(out, 1, 1);
    mixer.PlayOneShot(blow, 1);
    EXPECT_EQ(mixer.VoiceCount(), 2u);
    mixer.Mix(out, 1, 1);
    EXPECT_NEAR(out[0], 0.1f + 0.3f, 1e-6f);
  }
  {
    // Another clip with the same samples, and a source of the same clip, stay apart: a source
    // is stopped by its own voice.
    mf::Mixer mixer;
    mixer.PlayOneShot(blow, 1);
    mixer.PlayOneShot(ClipOf({0.3f, 0.1f}), 1);
    const mf::VoiceId source = mixer.StartSource(blow, 1, false);
    EXPECT_NE(source, 0u);
    EXPECT_EQ(mixer.VoiceCount(), 3u);
    mixer.StopSource(source);
    mixer.Mix(out, 1, 1);
    EXPECT_NEAR(out[0], 0.6f, 1e-6f);
  }
}

TEST(MixerTest, TheGameThreadCommandsWhileTheAudioThreadPulls) {
  mf::Mixer mixer;
  const auto clip = ClipOf(Samples(64, 0.01f));
  std::atomic<bool> done{false};
  std::atomic<long> pulls{0};
  std::thread audio([&] {
    std::vector<float> out(256 * 2);
    while (!done.load()) {
      mixer.Mix(out.data(), 256, 2);
      for (float s : out)
        if (!(s >= -1 && s <= 1)) ADD_FAILURE() << "a sample outside -1..1: " << s;
      pulls.fetch_add(1);
    }
  });
  for (int i = 0; i < 2000; ++i) {
    mixer.PlayOneShot(clip, 0.5f);
    const mf::VoiceId loop = mixer.StartSource(clip, 0.5f, true);
    if (i % 7 == 0) mixer.SetPaused(!mixer.IsPaused());
    mixer.StopSource(loop);
  }
  mixer.SetPaused(false);
  // At least one pull after the last command, so every one-shot has had its frames.
  const long seen = pulls.load();
  while (pulls.load() < seen + 2) std::this_thread::yield();
  done.store(true);
  audio.join();
  EXPECT_EQ(mixer.VoiceCount(), 0u) << "every loop stopped, every one-shot played out";
}

}  // namespace
