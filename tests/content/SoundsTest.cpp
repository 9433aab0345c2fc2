// The game's sounds, made by its synthesizer: the building blocks do what they say (envelopes,
// oscillators, sweeps, filters, the finish), and every clip the game can reach is sound as a
// clip (its length, no offset, silent ends, a peak below 1) and sounds like its kind, told
// apart by the numbers a listener's ear would use (pitch movement, brightness, length, rhythm).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "content/audio/AudioContent.h"
#include "content/audio/GameSounds.h"
#include "content/audio/SoundBank.h"
#include "content/audio/Synth.h"
#include "content/audio/WavFile.h"
#include "content/battle/BattleContent.h"
#include "core/BlockType.h"
#include "core/Const.h"
#include "platform/engine/Resources.h"
#include "platform/storage/AtomicFile.h"
#include "tests/support/GameFixture.h"
#include "tests/support/TestSupport.h"

namespace {

namespace synth = content::audio::synth;
using synth::kSampleRate;

constexpr double kPi = 3.14159265358979323846;

// The numbers of a stretch of samples.
struct Span {
  const std::vector<float>& s;
  size_t from, to;  // [from, to)

  static Span Whole(const std::vector<float>& pS) { return {pS, 0, pS.size()}; }
  // The stretch from pStart to pEnd seconds.
  static Span Seconds(const std::vector<float>& pS, double pStart, double pEnd) {
    auto at = [&](double t) { return std::min(pS.size(), static_cast<size_t>(t * kSampleRate)); };
    return {pS, at(pStart), at(pEnd)};
  }
  double Rms() const {
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0;
  }
  // Sign changes a second: twice the pitch of a pure tone, higher for brighter sounds.
  double CrossingsPerSecond() const {
    int n = 0;
    for (size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0) != (s[i] < 0);
    return to > from ? n * static_cast<double>(kSampleRate) / static_cast<double>(to - from) : 0;
  }
  // The strength of pFreq in the stretch (Goertzel), as the amplitude of a sine of that
  // frequency.
  double Strength(double pFreq) const {
    const double w = 2 * kPi * pFreq / kSampleRate, c = 2 * std::cos(w);
    double a = 0, b = 0;
    for (size_t i = from; i < to; ++i) {
      const double v = s[i] + c * a - b;
      b = a;
      a = v;
    }
    const double power = a * a + b * b - c * a * b;
    return to > from ? 2 * std::sqrt(std::max(0.0, power)) / static_cast<double>(to - from) : 0;
  }
};

// The strongest frequency of a stretch within three semitones of pNear (a scan in twentieths
// of a semitone): the tune's note where a bass or an octave under it would fool a plain pitch
// tracker.
double PitchNear(const Span& pSpan, double pNear) {
  double best = 0, strongest = -1;
  for (int step = -60; step <= 60; ++step) {
    const double f = pNear * std::exp2(step / 240.0);
    const double strength = pSpan.Strength(f);
    if (strength > strongest) {
      strongest = strength;
      best = f;
    }
  }
  return best;
}

// The pitch of a stretch, Hz (50..2,000), from its autocorrelation: the shortest period that
// repeats nearly as well as the best one (the best alone may be two periods, an octave low).
// The strongest frequency of a stretch between pLow and pHigh Hz (a scan in twentieths of a
// semitone).
double StrongestIn(const Span& pSpan, double pLow, double pHigh) {
  double best = 0, strongest = -1;
  for (double f = pLow; f <= pHigh; f *= std::exp2(1 / 240.0)) {
    const double strength = pSpan.Strength(f);
    if (strength > strongest) {
      strongest = strength;
      best = f;
    }
  }
  return best;
}

double PitchOf(const Span& pSpan) {
  const size_t lo = kSampleRate / 2000, hi = kSampleRate / 50;
  std::vector<double> r(hi + 1, 0);
  double best = 0;
  for (size_t lag = lo; lag <= hi; ++lag) {
    double ab = 0, aa = 0, bb = 0;
    for (size_t i = pSpan.from; i + lag < pSpan.to; ++i) {
      ab += static_cast<double>(pSpan.s[i]) * pSpan.s[i + lag];
      aa += static_cast<double>(pSpan.s[i]) * pSpan.s[i];
      bb += static_cast<double>(pSpan.s[i + lag]) * pSpan.s[i + lag];
    }
    r[lag] = aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
    best = std::max(best, r[lag]);
  }
  for (size_t lag = lo; lag <= hi; ++lag)
    if (r[lag] >= 0.9 * best && (lag == hi || r[lag] >= r[lag + 1]))
      return static_cast<double>(kSampleRate) / static_cast<double>(lag);
  return 0;
}

float Peak(const std::vector<float>& pS) {
  float p = 0;
  for (float v : pS) p = std::max(p, std::fabs(v));
  return p;
}

double Mean(const std::vector<float>& pS) {
  double sum = 0;
  for (float v : pS) sum += v;
  return pS.empty() ? 0 : sum / static_cast<double>(pS.size());
}

// The largest step from one sample to the next over the first and the last pSeconds: a click
// is a step far larger than the sound's own motion there.
float EdgeStep(const std::vector<float>& pS, double pSeconds) {
  const size_t n = std::min(pS.size(), static_cast<size_t>(pSeconds * kSampleRate));
  float step = 0;
  for (size_t i = 1; i < n; ++i) {
    step = std::max(step, std::fabs(pS[i] - pS[i - 1]));
    step = std::max(step, std::fabs(pS[pS.size() - i] - pS[pS.size() - 1 - i]));
  }
  return step;
}

// How alike two clips are (their correlation over the shorter one's length, -1..1).
double Likeness(const std::vector<float>& pA, const std::vector<float>& pB) {
  const size_t n = std::min(pA.size(), pB.size());
  double ab = 0, aa = 0, bb = 0;
  for (size_t i = 0; i < n; ++i) {
    ab += static_cast<double>(pA[i]) * pB[i];
    aa += static_cast<double>(pA[i]) * pA[i];
    bb += static_cast<double>(pB[i]) * pB[i];
  }
  return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
}

// --- The building blocks ----------------------------------------------------------------------

TEST(SynthTest, AnEnvelopeRisesFallsHoldsAndReleasesToSilence) {
  const synth::Envelope env{0.01f, 0.1f, 0.5f, 0.2f};
  struct Case {
    float time, hold, level;
  };
  const Case cases[] = {
      {-0.1f, 1, 0},
      {0, 1, 0},
      {0.005f, 1, 0.5f},
      {0.01f, 1, 1},
      {0.11f, 1, 0.5f},
      {0.6f, 1, 0.5f},
      {1.1f, 1, 0.125f},
      {1.2f, 1, 0},
      {5, 1, 0},
      {0.0025f, 0.005f, 0.25f},
      // Held only half its attack, it releases from half way up.
      {0.105f, 0.005f, 0.5f * 0.5f * 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    EXPECT_NEAR(env.At(c.time, c.hold), c.level, 1e-4f);
  }
  // The decay falls all the way to the sustain, never below it and never back up.
  float last = 1;
  for (float t = 0.01f; t < 0.11f; t += 0.001f) {
    const float v = env.At(t, 1);
    EXPECT_LE(v, last + 1e-6f);
    EXPECT_GE(v, 0.5f - 1e-6f);
    last = v;
  }
}

TEST(SynthTest, OscillatorsSoundAtTheirPitchAroundZero) {
  for (synth::Wave wave :
       {synth::Wave::Sine, synth::Wave::Square, synth::Wave::Triangle, synth::Wave::Saw}) {
    SCOPED_TRACE(static_cast<int>(wave));
    synth::Sound s{1.0f, 0.5f, {}};
    synth::Note n;
    n.wave = wave;
    n.freq = 441;
    n.hold = 1.2f;
    n.env = {0.01f, 0, 1, 0.01f};
    s.notes.push_back(n);
    const std::vector<float> out = synth::Render(s);
    ASSERT_EQ(out.size(), static_cast<size_t>(kSampleRate));
    const Span middle = Span::Seconds(out, 0.1, 0.9);
    // Two sign changes a period, whatever the shape.
    EXPECT_NEAR(middle.CrossingsPerSecond(), 882, 12);
    EXPECT_GT(middle.Strength(441), 0.3) << "the fundamental carries the sound";
    EXPECT_NEAR(Mean(out), 0, 1e-4);
  }
}

TEST(SynthTest, AGlideMovesThePitchEvenlyAndVibratoWobblesIt) {
  synth::Sound s{1.0f, 0.5f, {}};
  synth::Note n;
  n.freq = 200;
  n.freqEnd = 800;
  n.hold = 1.2f;
  n.env = {0.01f, 0, 1, 0.01f};
  s.notes.push_back(n);
  const std::vector<float> glide = synth::Render(s);
  // Two octaves over 1.2 s: an octave after 0.6 s.
  EXPECT_NEAR(Span::Seconds(glide, 0.05, 0.15).CrossingsPerSecond(), 2 * 200 * std::exp2(0.1 / 0.6),
              30);
  EXPECT_NEAR(Span::Seconds(glide, 0.55, 0.65).CrossingsPerSecond(), 2 * 400, 30);

  s.notes[0].freqEnd = 0;
  s.notes[0].vibratoRate = 5;
  s.notes[0].vibratoDepth = 1;  // a semitone either way
  const std::vector<float> wobble = synth::Render(s);
  double lowest = 1e9, highest = 0;
  for (double t = 0.3; t < 0.9; t += 0.05) {
    const double c = Span::Seconds(wobble, t, t + 0.05).CrossingsPerSecond();
    lowest = std::min(lowest, c);
    highest = std::max(highest, c);
  }
  EXPECT_LT(lowest, 2 * 200 * 0.97);
  EXPECT_GT(highest, 2 * 200 * 1.03);
}

TEST(SynthTest, FiltersKeepTheirBandAndTakeTheRest) {
  // A low and a high tone of equal strength through the same filter: the finish scales the
  // whole clip, so what tells is how the two compare afterwards.
  struct Case {
    synth::Filter::Type type;
    float cutoff;
    bool keepsLow;
  };
  const Case cases[] = {{synth::Filter::Type::LowPass, 500, true},
                        {synth::Filter::Type::HighPass, 3000, false},
                        {synth::Filter::Type::BandPass, 100, true},
                        {synth::Filter::Type::BandPass, 8000, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    SCOPED_TRACE(c.cutoff);
    synth::Sound s{0.5f, 0.5f, {}};
    for (float f : {100.0f, 8000.0f}) {
      synth::Note n;
      n.freq = f;
      n.hold = 0.6f;
      n.env = {0.01f, 0, 1, 0.01f};
      n.filter.type = c.type;
      n.filter.cutoff = c.cutoff;
      s.notes.push_back(n);
    }
    const std::vector<float> out = synth::Render(s);
    const Span middle = Span::Seconds(out, 0.1, 0.4);
    const double low = middle.Strength(100), high = middle.Strength(8000);
    if (c.keepsLow)
      EXPECT_GT(low, 10 * high);
    else
      EXPECT_GT(high, 10 * low);
  }
  // Unfiltered, the two stay alike.
  synth::Sound both{0.5f, 0.5f, {}};
  for (float f : {100.0f, 8000.0f}) {
    synth::Note n;
    n.freq = f;
    n.hold = 0.6f;
    n.env = {0.01f, 0, 1, 0.01f};
    both.notes.push_back(n);
  }
  // The span reads the samples where they are: they must outlive it.
  const std::vector<float> mixed = synth::Render(both);
  const Span middle = Span::Seconds(mixed, 0.1, 0.4);
  EXPECT_NEAR(middle.Strength(100) / middle.Strength(8000), 1, 0.05);
}

TEST(SynthTest, TheFinishTakesOutTheOffsetSilencesTheEndsAndSetsThePeak) {
  // A clip that starts and ends loud and sits above zero: a square switched on at full.
  std::vector<float> s(4410);
  for (size_t i = 0; i < s.size(); ++i) s[i] = 0.2f + ((i / 50) % 2 ? 0.5f : -0.3f);
  synth::Finish(s, 0.4f);
  EXPECT_EQ(s.front(), 0.0f);
  EXPECT_EQ(s.back(), 0.0f);
  EXPECT_NEAR(Mean(s), 0, 1e-6);
  EXPECT_FLOAT_EQ(Peak(s), 0.4f);
  // Silence stays silence; a peak beyond 1 is held to 1.
  std::vector<float> quiet(100, 0.0f);
  synth::Finish(quiet, 0.5f);
  EXPECT_EQ(Peak(quiet), 0.0f);
  std::vector<float> loud(1000, 0.0f);
  loud[500] = 0.1f;
  synth::Finish(loud, 3.0f);
  EXPECT_FLOAT_EQ(Peak(loud), 1.0f);
}

TEST(SynthTest, NoiseIsAFixedFunctionOfItsSeed) {
  synth::Sound s{0.2f, 0.5f, {}};
  synth::Note n;
  n.wave = synth::Wave::Noise;
  n.freq = 0;
  n.hold = 0.2f;
  n.env = {0.01f, 0, 1, 0.01f};
  s.notes.push_back(n);
  // No engine here: the synthesizer draws from no random source, the game's or the cosmetic one.
  const std::vector<float> a = synth::Render(s);
  EXPECT_EQ(a, synth::Render(s));
  s.notes[0].seed = 2;
  EXPECT_LT(std::fabs(Likeness(a, synth::Render(s))), 0.1) << "another seed, another noise";
  // White noise changes sign about every other sample; at 2 kHz it is far darker.
  EXPECT_GT(Span::Whole(a).CrossingsPerSecond(), 15000);
  s.notes[0].freq = 2000;
  EXPECT_LT(Span::Whole(synth::Render(s)).CrossingsPerSecond(), 3000);
}

// --- The game's clips -----------------------------------------------------------------------

class GameSoundsTest : public mf::test::GameTest {
 protected:
  static const std::vector<float>& Samples(const std::string& pPath) {
    static const std::vector<float> kNone;
    auto clip = content::audio::SoundBank::Current().Clip(pPath);
    return clip ? clip->samples : kNone;
  }
  // Every clip the shipped game reaches: the kinds' and the battle's of levels 1..10.
  static std::vector<std::string> Reachable() {
    content::audio::RenderReachableSounds(10);
    std::vector<std::string> out;
    for (const std::string& path : content::audio::SoundBank::Current().Paths())
      if (content::audio::SoundBank::Current().IsRendered(path)) out.push_back(path);
    return out;
  }
};

TEST_F(GameSoundsTest, EveryClipTheGameReachesIsACleanClip) {
  const std::vector<std::string> paths = Reachable();
  // Ten for the kinds, ten monster levels, four human paths, the arrows' two.
  ASSERT_EQ(paths.size(), 26u);
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    auto clip = mf::Resources::Load<mf::AudioClip>(path);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, path);
    const std::vector<float>& s = clip->samples;
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(clip->Frames(), s.size());
    EXPECT_NEAR(clip->seconds, static_cast<double>(s.size()) / kSampleRate, 1e-6);
    EXPECT_GT(clip->seconds, 0.05f);
    EXPECT_LT(clip->seconds, 2.0f);
    EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](float v) { return std::isfinite(v); }));
    const float peak = Peak(s);
    EXPECT_GT(peak, 0.1f);
    EXPECT_LE(peak, 0.45f) << "room left for the sounds it overlaps";
    EXPECT_LT(std::fabs(Mean(s)), 1e-5 * peak) << "no offset from zero";
    EXPECT_EQ(s.front(), 0.0f);
    EXPECT_EQ(s.back(), 0.0f);
    // Silent ends: no sample-to-sample jump there (a voice starting, ending or looping would
    // click).
    EXPECT_LT(EdgeStep(s, 0.002), 0.01f);
  }
}

TEST_F(GameSoundsTest, EveryRunMakesTheSameClips) {
  const std::vector<std::string> paths = Reachable();
  std::map<std::string, std::vector<float>> mine;
  for (const std::string& path : paths) mine[path] = Samples(path);
  {
    mf::Engine other(99);  // another seed: sound depends on none
    mf::InstallStandardModules(other);
    content::RegisterContent();
    for (const std::string& path : paths) {
      SCOPED_TRACE(path);
      EXPECT_FALSE(content::audio::SoundBank::Current().IsRendered(path)) << "its own bank";
      EXPECT_EQ(Samples(path), mine[path]);
    }
  }
}

TEST_F(GameSoundsTest, EachKindSoundsLikeItself) {
  using namespace content::audio;
  // The UI sounds: their lengths and the way their pitch moves.
  EXPECT_LT(Samples(kClickPath).size(), static_cast<size_t>(0.1 * kSampleRate)) << "a tap";
  for (const char* jingle : {kWinPath, kLosePath, kNewCardPath})
    EXPECT_GT(Samples(jingle).size(), static_cast<size_t>(1.0 * kSampleRate)) << jingle;

  struct Tune {
    const char* path;
    std::vector<double> at;     // seconds into the clip
    std::vector<double> pitch;  // Hz there
  };
  const Tune tunes[] = {
      // The chime climbs C6, E6, G6.
      {kPurchasePath, {0.03, 0.105, 0.2}, {1046.5, 1318.5, 1568.0}},
      // The fanfare climbs G4, C5, E5 to a held G5.
      {kNewCardPath, {0.06, 0.19, 0.32, 0.6}, {392.0, 523.3, 659.3, 784.0}},
      // The jingle runs up C5, E5, G5, C6 and ends on C6.
      {kWinPath, {0.04, 0.15, 0.26, 0.4, 0.8}, {523.3, 659.3, 784.0, 1046.5, 1046.5}},
      // The loss steps down G4, F#4, F4, E4, and the last note sags further.
      {kLosePath, {0.1, 0.36, 0.62, 0.79, 1.25}, {392.0, 370.0, 349.2, 329.6, 282.3}},
      // The bow's string sounds at G3.
      {content::battle::kArrowShootSoundPath, {0.02}, {196.0}},
  };
  for (const Tune& tune : tunes) {
    SCOPED_TRACE(tune.path);
    const std::vector<float>& s = Samples(tune.path);
    for (size_t i = 0; i < tune.at.size(); ++i) {
      SCOPED_TRACE(tune.at[i]);
      const double got = PitchNear(Span::Seconds(s, tune.at[i], tune.at[i] + 0.05), tune.pitch[i]);
      // Within a third of a semitone (the vibrato and the sag move it a little).
      EXPECT_NEAR(std::log2(got / tune.pitch[i]) * 12, 0, 0.35) << got << " Hz";
    }
  }

  // The merge's whoosh brightens as it rises, then pings.
  const std::vector<float>& merge = Samples(kMergePaths[0]);
  EXPECT_LT(Span::Seconds(merge, 0.02, 0.1).CrossingsPerSecond(),
            0.5 * Span::Seconds(merge, 0.25, 0.33).CrossingsPerSecond());
  EXPECT_NEAR(PitchOf(Span::Seconds(merge, 0.4, 0.45)), 880, 15);

  // The wheel: six even ticks a loop, each dying away before the next.
  const std::vector<float>& wheel = Samples(kWheelPath);
  ASSERT_EQ(wheel.size(), static_cast<size_t>(0.48 * kSampleRate));
  const double firstTick = Span::Seconds(wheel, 0, 0.03).Rms();
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const double at = 0.08 * i;
    EXPECT_NEAR(Span::Seconds(wheel, at, at + 0.03).Rms(), firstTick, 0.3 * firstTick);
    EXPECT_LT(Span::Seconds(wheel, at + 0.05, at + 0.08).Rms(), 0.05 * firstTick) << "quiet";
  }

  // The coin: high, and struck twice.
  const std::vector<float>& coin = Samples(kCoinPaths[0]);
  EXPECT_GT(PitchOf(Span::Seconds(coin, 0.01, 0.05)), 900);
  EXPECT_GT(Span::Seconds(coin, 0.07, 0.1).Rms(), 2 * Span::Seconds(coin, 0.062, 0.069).Rms());
}

TEST_F(GameSoundsTest, BlowsAreLowThudsThatDeepenWithTheLevelAndBowsTwang) {
  auto brightness = [](const std::string& pPath) {
    return Span::Seconds(Samples(pPath), 0.0, 0.1).CrossingsPerSecond();
  };
  const std::string m1 = Const::Path::GetAtkSound(BlockType::Monster, 1);
  const std::string m5 = Const::Path::GetAtkSound(BlockType::Monster, 5);
  const std::string m10 = Const::Path::GetAtkSound(BlockType::Monster, 10);
  const std::string m40 = Const::Path::GetAtkSound(BlockType::Monster, 40);
  EXPECT_LT(brightness(m1), 1500) << "a thud, not a crack";
  // The body's pitch falls with the level, and keeps falling past the tenth.
  const auto bodyPitch = [](const std::string& pPath) {
    return StrongestIn(Span::Seconds(Samples(pPath), 0.02, 0.1), 30, 400);
  };
  EXPECT_GT(bodyPitch(m1), bodyPitch(m5));
  EXPECT_GT(bodyPitch(m5), bodyPitch(m10));
  EXPECT_GE(bodyPitch(m10), bodyPitch(m40));
  EXPECT_LT(bodyPitch(m10), 150);
  // A blade's swish is far brighter than any thud.
  const std::string h1 = Const::Path::GetAtkSound(BlockType::Human, 1);
  EXPECT_GT(brightness(h1), 3 * brightness(m1));
  // The arrow lands with a short thunk, shorter than the twang that sent it.
  EXPECT_LT(Samples(content::battle::kArrowHitSoundPath).size(),
            Samples(content::battle::kArrowShootSoundPath).size());
}

TEST_F(GameSoundsTest, NoTwoClipsSoundAlike) {
  const std::vector<std::string> paths = Reachable();
  for (size_t a = 0; a < paths.size(); ++a)
    for (size_t b = a + 1; b < paths.size(); ++b) {
      SCOPED_TRACE(paths[a] + " / " + paths[b]);
      EXPECT_LT(std::fabs(Likeness(Samples(paths[a]), Samples(paths[b]))), 0.8);
    }
}

TEST_F(GameSoundsTest, EveryAttackPathHasItsOwnClipAndHumansShareByTheLevelTable) {
  const std::vector<std::string> paths = content::audio::BattleSoundPaths(99);
  // 99 monster levels; human levels 1..10 share four, then one each; the arrows' two.
  EXPECT_EQ(paths.size(), 99u + (4 + 89) + 2);
  for (const std::string& path : {paths.front(), paths[98], paths[99], paths.back()}) {
    SCOPED_TRACE(path);
    auto clip = mf::Resources::Load<mf::AudioClip>(path);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, path);
    EXPECT_EQ(mf::Resources::Load<mf::AudioClip>(path), clip) << "made once, then kept";
  }
  // Levels 2 and 3 play level 1's clip, 5 plays 4's.
  EXPECT_EQ(mf::Resources::Load<mf::AudioClip>(Const::Path::GetAtkSound(BlockType::Human, 3)),
            mf::Resources::Load<mf::AudioClip>(Const::Path::GetAtkSound(BlockType::Human, 1)));
  EXPECT_NE(
      mf::Resources::Load<mf::AudioClip>(Const::Path::GetAtkSound(BlockType::Human, 4))->samples,
      Samples(Const::Path::GetAtkSound(BlockType::Human, 1)));
  EXPECT_EQ(mf::Resources::Load<mf::AudioClip>("Audio/Human/Human_02_Attack"), nullptr)
      << "no level the table skips";
}

TEST_F(GameSoundsTest, TheStartRendersEveryReachableClipAndLeavesTheRestForLater) {
  content::audio::SoundBank& bank = content::audio::SoundBank::Current();
  const std::string far = Const::Path::GetAtkSound(BlockType::Monster, 11);
  std::string error;
  ASSERT_TRUE(content::LoadConfiguration(error)) << error;
  for (const std::string& path : content::audio::BattleSoundPaths(10))
    EXPECT_TRUE(bank.IsRendered(path)) << path;
  for (const char* path :
       {content::audio::kClickPath, content::audio::kWheelPath, content::audio::kCoinPaths[1]})
    EXPECT_TRUE(bank.IsRendered(path)) << path;
  EXPECT_FALSE(bank.IsRendered(far)) << "past the highest level, made only when asked for";
  EXPECT_NE(mf::Resources::Load<mf::AudioClip>(far), nullptr);
  EXPECT_TRUE(bank.IsRendered(far));
}

// --- WAV files ----------------------------------------------------------------------------

uint32_t U32At(const std::string& pBytes, size_t pAt) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(pBytes[pAt + i]);
  return v;
}
int16_t S16At(const std::string& pBytes, size_t pAt) {
  return static_cast<int16_t>(static_cast<uint8_t>(pBytes[pAt]) |
                              static_cast<uint8_t>(pBytes[pAt + 1]) << 8);
}

TEST_F(GameSoundsTest, ClipsWriteAsWavFilesThatReadBack) {
  // MF_SOUND_DIR=DIR keeps every reachable clip there as DIR/<path>.wav, to listen to.
  const char* keep = std::getenv("MF_SOUND_DIR");
  mf::test::TempDir scratch;
  const std::filesystem::path dir = keep && *keep ? std::filesystem::path(keep) : scratch.Path();
  for (const std::string& path : Reachable()) {
    SCOPED_TRACE(path);
    auto clip = mf::Resources::Load<mf::AudioClip>(path);
    ASSERT_NE(clip, nullptr);
    const std::filesystem::path file = dir / (path + ".wav");
    std::string error;
    ASSERT_TRUE(content::audio::WriteWav(file.string(), *clip, error)) << error;
    std::string bytes, why;
    ASSERT_EQ(mf::ReadWholeFile(file.string(), bytes, &why), mf::ReadStatus::Ok) << why;
    ASSERT_EQ(bytes.size(), 44 + 2 * clip->samples.size());
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(U32At(bytes, 4), bytes.size() - 8);
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(U32At(bytes, 20) & 0xFFFF, 1u) << "PCM";
    EXPECT_EQ(U32At(bytes, 20) >> 16, 1u) << "mono";
    EXPECT_EQ(U32At(bytes, 24), 44100u);
    EXPECT_EQ(U32At(bytes, 34) & 0xFFFF, 16u) << "bits";
    EXPECT_EQ(bytes.substr(36, 4), "data");
    EXPECT_EQ(U32At(bytes, 40), 2 * clip->samples.size());
    for (size_t i = 0; i < clip->samples.size(); i += 97)
      EXPECT_NEAR(S16At(bytes, 44 + 2 * i) / 32767.0, clip->samples[i], 0.5 / 32767 + 1e-6);
  }
  // Out of range, not a number, or no samples at all.
  mf::AudioClip odd("odd", std::vector<float>{2.0f, -3.0f, std::nanf(""), 0.5f});
  const std::string bytes = content::audio::EncodeWav(odd);
  EXPECT_EQ(S16At(bytes, 44), 32767);
  EXPECT_EQ(S16At(bytes, 46), -32767);
  EXPECT_EQ(S16At(bytes, 48), 0);
  EXPECT_EQ(S16At(bytes, 50), 16384);
  EXPECT_EQ(content::audio::EncodeWav(mf::AudioClip("hush", 0.01f)),
            content::audio::EncodeWav(mf::AudioClip("hush", std::vector<float>(441, 0.0f))));
}

}  // namespace
