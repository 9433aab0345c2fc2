#include "content/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace content::audio::synth {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr float kSr = static_cast<float>(kSampleRate);
// The shortest attack and release a note gets, whatever its recipe says: a note that jumps
// from silence to full (or back) in one sample is a click.
constexpr float kMinEdge = 0.002f;
// How long the finished clip's ends fade, seconds.
constexpr float kEndFade = 0.003f;
// How often a moving filter recomputes its coefficient, in samples.
constexpr int kFilterStride = 16;

// A fixed 32-bit integer hash (well mixed in every bit), as a value in -1..1.
float HashNoise(uint32_t pSeed, uint32_t pIndex) {
  uint32_t x = pSeed * 0x9E3779B9u ^ pIndex;
  x ^= x >> 16;
  x *= 0x7FEB352Du;
  x ^= x >> 15;
  x *= 0x846CA68Bu;
  x ^= x >> 16;
  return static_cast<float>(x) * (2.0f / 4294967295.0f) - 1.0f;
}

// The band-limiting correction of a jump in a square or saw wave at phase 0 (polyBLEP), for a
// phase step of pDt: without it the jumps alias into a harsh fizz at high pitches.
float PolyBlep(float pPhase, float pDt) {
  if (pPhase < pDt) {
    const float t = pPhase / pDt;
    return t + t - t * t - 1.0f;
  }
  if (pPhase > 1.0f - pDt) {
    const float t = (pPhase - 1.0f) / pDt;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

// The filter's state and its per-sample step (Zavalishin's trapezoidal state-variable filter).
struct SvfState {
  float ic1 = 0, ic2 = 0;
  float a1 = 0, a2 = 0, a3 = 0, k = 1;

  void Tune(float pCutoff, float pResonance) {
    const float fc = std::clamp(pCutoff, 20.0f, 0.45f * kSr);
    const float g = static_cast<float>(std::tan(kPi * fc / kSr));
    k = 1.0f / std::max(pResonance, 0.05f);
    a1 = 1.0f / (1.0f + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
  }
  float Step(float pIn, Filter::Type pType) {
    const float v3 = pIn - ic2;
    const float v1 = a1 * ic1 + a2 * v3;
    const float v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2 * v1 - ic1;
    ic2 = 2 * v2 - ic2;
    switch (pType) {
      case Filter::Type::LowPass: return v2;
      case Filter::Type::BandPass: return v1;
      case Filter::Type::HighPass: return pIn - k * v1 - v2;
      case Filter::Type::None: break;
    }
    return pIn;
  }
};

// Adds one note into pOut.
void RenderNote(const Note& pNote, std::vector<float>& pOut) {
  const float length = pNote.hold + std::max(pNote.env.release, kMinEdge);
  if (!(length > 0) || !(pNote.freq >= 0)) return;
  const long first = std::lround(pNote.start * kSr);
  const long count = static_cast<long>(std::ceil(length * kSr));
  const long total = static_cast<long>(pOut.size());
  if (first >= total || first + count <= 0) return;

  // The pitch glide as a factor per sample (an even glide in pitch is a constant ratio).
  const float sweepSeconds = pNote.sweep > 0 ? pNote.sweep : length;
  const long sweepSamples = std::max(1L, std::lround(sweepSeconds * kSr));
  const bool glides = pNote.freqEnd > 0 && pNote.freq > 0 && pNote.freqEnd != pNote.freq;
  const double glideStep =
      glides ? std::pow(static_cast<double>(pNote.freqEnd) / pNote.freq, 1.0 / sweepSamples) : 1.0;

  const Filter& filter = pNote.filter;
  const bool filtered = filter.type != Filter::Type::None;
  const bool cutoffMoves = filtered && filter.cutoffEnd > 0 && filter.cutoffEnd != filter.cutoff;
  const double cutoffStep = cutoffMoves
                                ? std::pow(static_cast<double>(filter.cutoffEnd) / filter.cutoff,
                                           1.0 / std::max(1L, count))
                                : 1.0;
  SvfState svf;
  double cutoff = filter.cutoff;
  if (filtered) svf.Tune(static_cast<float>(cutoff), filter.resonance);

  Envelope env = pNote.env;
  env.attack = std::max(env.attack, kMinEdge);
  env.release = std::max(env.release, kMinEdge);

  double freq = pNote.freq;
  double phase = 0;    // 0..1 within the period
  double noiseAt = 0;  // a noise note's position, in values
  for (long i = 0; i < count; ++i) {
    const long at = first + i;
    const float t = static_cast<float>(i) / kSr;
    if (glides && i < sweepSamples) freq *= glideStep;
    double f = freq;
    if (pNote.vibratoRate > 0 && pNote.vibratoDepth != 0 && t > pNote.vibratoDelay) {
      const float since = t - pNote.vibratoDelay;
      // Eased in over 0.15 s, as a singer's or a player's vibrato grows.
      const float depth = pNote.vibratoDepth * std::min(1.0f, since / 0.15f);
      f *= std::exp2(depth * std::sin(2.0f * static_cast<float>(kPi) * pNote.vibratoRate * since) /
                     12.0f);
    }
    const float dt = static_cast<float>(f / kSr);
    float s = 0;
    const float p = static_cast<float>(phase);
    switch (pNote.wave) {
      case Wave::Sine: s = std::sin(2.0f * static_cast<float>(kPi) * p); break;
      case Wave::Square: {
        const float duty = std::clamp(pNote.duty, 0.05f, 0.95f);
        s = p < duty ? 1.0f : -1.0f;
        s += PolyBlep(p, dt);
        float q = p + 1.0f - duty;
        if (q >= 1.0f) q -= 1.0f;
        s -= PolyBlep(q, dt);
        break;
      }
      case Wave::Triangle: s = 1.0f - 4.0f * std::fabs(p - 0.5f); break;
      case Wave::Saw: s = 2.0f * p - 1.0f - PolyBlep(p, dt); break;
      case Wave::Noise: {
        if (pNote.freq <= 0) {
          s = HashNoise(pNote.seed, static_cast<uint32_t>(i));
        } else {
          // Values at the note's rate, eased from one to the next: the lower the rate, the
          // darker the noise.
          const double whole = std::floor(noiseAt);
          const float frac = static_cast<float>(noiseAt - whole);
          const auto n = static_cast<uint32_t>(static_cast<long long>(whole));
          const float a = HashNoise(pNote.seed, n), b = HashNoise(pNote.seed, n + 1);
          const float ease = frac * frac * (3.0f - 2.0f * frac);
          s = a + (b - a) * ease;
          noiseAt += dt;
        }
        break;
      }
    }
    phase += dt;
    phase -= std::floor(phase);

    if (filtered) {
      if (cutoffMoves) {
        cutoff *= cutoffStep;
        if (i % kFilterStride == 0) svf.Tune(static_cast<float>(cutoff), filter.resonance);
      }
      s = svf.Step(s, filter.type);
    }
    if (at < 0 || at >= total) continue;
    pOut[static_cast<size_t>(at)] += s * env.At(t, pNote.hold) * pNote.gain;
  }
}

}  // namespace

float Envelope::At(float pTime, float pHold) const {
  if (!(pTime >= 0)) return 0;
  // The level the note has reached at pU seconds, before any release.
  auto held = [this](float pU) {
    if (pU < attack) return attack > 0 ? pU / attack : 1.0f;
    pU -= attack;
    if (pU < decay && decay > 0) {
      // A struck string's fall (exponential), bent to land on the sustain exactly at its end.
      constexpr float kCurve = 5.0f;
      const float k = pU / decay;
      const float fall = (std::exp(-kCurve * k) - std::exp(-kCurve)) / (1.0f - std::exp(-kCurve));
      return sustain + (1.0f - sustain) * fall;
    }
    return sustain;
  };
  if (pTime < pHold) return held(pTime);
  if (!(release > 0)) return 0;
  const float r = (pTime - pHold) / release;
  if (r >= 1) return 0;
  return held(pHold) * (1 - r) * (1 - r);
}

float Pitch(float pSemitonesFromA4) { return 440.0f * std::exp2(pSemitonesFromA4 / 12.0f); }

void Finish(std::vector<float>& pSamples, float pPeak) {
  const size_t n = pSamples.size();
  if (n < 3) {
    std::fill(pSamples.begin(), pSamples.end(), 0.0f);
    return;
  }
  const size_t fade = std::min(n / 4, static_cast<size_t>(kEndFade * kSr));
  for (size_t i = 0; i <= fade; ++i) {
    const float w = 0.5f - 0.5f * static_cast<float>(std::cos(kPi * static_cast<double>(i) /
                                                              static_cast<double>(fade)));
    pSamples[i] *= w;
    pSamples[n - 1 - i] *= w;
  }
  // The mean goes out along a bump that is 0 at both ends (a Hann window): a change far too
  // slow to hear, and the ends stay where the fade put them.
  double sum = 0, weights = 0;
  std::vector<float> bump(n);
  for (size_t i = 0; i < n; ++i) {
    bump[i] = 0.5f - 0.5f * static_cast<float>(std::cos(2 * kPi * static_cast<double>(i) /
                                                        static_cast<double>(n - 1)));
    sum += pSamples[i];
    weights += bump[i];
  }
  const double shift = sum / weights;
  float peak = 0;
  for (size_t i = 0; i < n; ++i) {
    pSamples[i] -= static_cast<float>(shift * bump[i]);
    peak = std::max(peak, std::fabs(pSamples[i]));
  }
  if (peak <= 0) return;
  const float scale = std::clamp(pPeak, 0.0f, 1.0f) / peak;
  for (float& s : pSamples) s *= scale;
}

std::vector<float> Render(const Sound& pSound) {
  float seconds = pSound.seconds > 0 ? pSound.seconds : 0;
  if (!pSound.loop) {
    float end = 0;
    for (const Note& note : pSound.notes)
      end = std::max(end, note.start + note.hold + std::max(note.env.release, kMinEdge));
    // The finish's fade goes over what follows the last note, not into it.
    seconds = std::min(seconds, end + kEndFade);
  }
  const size_t n = static_cast<size_t>(std::lround(seconds * kSr));
  std::vector<float> out(n, 0.0f);
  for (const Note& note : pSound.notes) RenderNote(note, out);
  Finish(out, pSound.peak);
  return out;
}

}  // namespace content::audio::synth
