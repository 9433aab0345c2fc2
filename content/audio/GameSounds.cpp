#include "content/audio/GameSounds.h"

#include <algorithm>

namespace content::audio {

namespace {

using synth::Envelope;
using synth::Filter;
using synth::Note;
using synth::Pitch;
using synth::Sound;
using synth::Wave;

// Notes in semitones from A4, the names a tune is written in.
constexpr float kG3 = -14, kC3 = -21, kE4 = -5, kF4 = -4, kFs4 = -3, kG4 = -2, kA5 = 12, kB5 = 14,
                kC5 = 3, kE5 = 7, kG5 = 10, kC6 = 15, kE6 = 19, kF6 = 20, kG6 = 22;

// A note that starts at pStart, held pHold seconds, at pFreq Hz.
Note Tone(Wave pWave, float pStart, float pHold, float pFreq, float pGain, Envelope pEnv) {
  Note n;
  n.wave = pWave;
  n.start = pStart;
  n.hold = pHold;
  n.freq = pFreq;
  n.gain = pGain;
  n.env = pEnv;
  return n;
}

// A strike: full at once, then falling away over pDecay (held exactly that long).
Note Strike(Wave pWave, float pStart, float pFreq, float pGain, float pDecay) {
  return Tone(pWave, pStart, pDecay + 0.001f, pFreq, pGain, {0.001f, pDecay, 0, 0.01f});
}

Filter Pass(Filter::Type pType, float pCutoff, float pCutoffEnd = 0, float pResonance = 0.7f) {
  Filter f;
  f.type = pType;
  f.cutoff = pCutoff;
  f.cutoffEnd = pCutoffEnd;
  f.resonance = pResonance;
  return f;
}

// How far a level is up the ladder of the authored units, 0 at level 1 and 1 from level 10.
float Rank(int pLevel) { return std::clamp((pLevel - 1) / 9.0f, 0.0f, 1.0f); }
// How far past level 10, 0 up to it and 1 at level 99.
float Beyond(int pLevel) { return std::clamp((pLevel - 10) / 89.0f, 0.0f, 1.0f); }

}  // namespace

Sound ClickSound() {
  Sound s{0.07f, 0.3f, {}};
  Note blip = Strike(Wave::Sine, 0.004f, 2000, 1.0f, 0.035f);
  blip.freqEnd = 1300;
  blip.sweep = 0.03f;
  s.notes.push_back(blip);
  Note tap = Strike(Wave::Noise, 0.004f, 0, 0.35f, 0.012f);
  tap.filter = Pass(Filter::Type::BandPass, 3500, 0, 1.2f);
  s.notes.push_back(tap);
  return s;
}

Sound PurchaseSound() {
  Sound s{0.75f, 0.42f, {}};
  const float notes[] = {kC6, kE6, kG6};
  for (int i = 0; i < 3; ++i) {
    const float start = 0.004f + 0.075f * static_cast<float>(i);
    const bool last = i == 2;
    const Envelope env{0.003f, last ? 0.55f : 0.35f, 0, 0.1f};
    const float hold = last ? 0.45f : 0.2f;
    const float f = Pitch(notes[i]);
    s.notes.push_back(Tone(Wave::Sine, start, hold, f, 1.0f, env));
    // An octave up and a soft triangle an octave down: a bell's shimmer with some body.
    s.notes.push_back(Tone(Wave::Sine, start, hold * 0.6f, f * 2, 0.25f, env));
    s.notes.push_back(Tone(Wave::Triangle, start, hold, f * 0.5f, 0.2f, env));
  }
  return s;
}

Sound MergeSound(int pVariant) {
  const bool second = pVariant % 2 == 1;
  Sound s{0.68f, 0.4f, {}};
  // Air rushing in: noise through a band that sweeps up.
  Note rush = Tone(Wave::Noise, 0.004f, 0.36f, 0, 0.9f, {0.16f, 0.2f, 0, 0.06f});
  rush.seed = second ? 7 : 3;
  rush.filter = Pass(Filter::Type::BandPass, second ? 420 : 350, second ? 4200 : 3800, 1.4f);
  s.notes.push_back(rush);
  Note rise = Tone(Wave::Sine, 0.004f, 0.36f, 160, 0.35f, {0.08f, 0.3f, 0, 0.05f});
  rise.freqEnd = second ? 560 : 520;
  s.notes.push_back(rise);
  // The two become one: a ping at the top.
  const float ping = Pitch(second ? kB5 : kA5);
  s.notes.push_back(Strike(Wave::Sine, 0.34f, ping, 0.5f, 0.25f));
  s.notes.push_back(Strike(Wave::Sine, 0.34f, ping * 2, 0.15f, 0.12f));
  return s;
}

Sound NewCardSound() {
  Sound s{1.15f, 0.45f, {}};
  struct Step {
    float pitch, start, hold;
  };
  const Step tune[] = {
      {kG4, 0.004f, 0.11f}, {kC5, 0.13f, 0.11f}, {kE5, 0.26f, 0.11f}, {kG5, 0.39f, 0.5f}};
  const Envelope brass{0.02f, 0.12f, 0.7f, 0.15f};
  for (const Step& step : tune) {
    const bool last = &step == &tune[3];
    for (float detune : {1.0f, 1.004f}) {
      Note n = Tone(Wave::Saw, step.start, step.hold, Pitch(step.pitch) * detune,
                    detune == 1.0f ? 0.6f : 0.3f, brass);
      // The filter opens as the note swells, as a horn's tone brightens when blown.
      n.filter = Pass(Filter::Type::LowPass, 900, 2600, 0.9f);
      if (last) {
        n.vibratoRate = 5.5f;
        n.vibratoDepth = 0.2f;
        n.vibratoDelay = 0.15f;
      }
      s.notes.push_back(n);
    }
  }
  // The held chord under the last note, and a sparkle over it.
  for (float p : {kC5, kE5})
    s.notes.push_back(Tone(Wave::Triangle, 0.39f, 0.5f, Pitch(p), 0.25f, brass));
  s.notes.push_back(Strike(Wave::Sine, 0.39f, Pitch(kG6), 0.12f, 0.5f));
  return s;
}

Sound WinSound() {
  Sound s{1.5f, 0.45f, {}};
  struct Step {
    float pitch, start, hold;
  };
  const Step tune[] = {{kC5, 0.004f, 0.09f}, {kE5, 0.11f, 0.09f}, {kG5, 0.22f, 0.09f},
                       {kC6, 0.33f, 0.18f},  {kG5, 0.55f, 0.09f}, {kC6, 0.66f, 0.55f}};
  const Envelope lead{0.005f, 0.08f, 0.6f, 0.08f};
  for (const Step& step : tune) {
    const bool last = &step == &tune[5];
    Note sq = Tone(Wave::Square, step.start, step.hold, Pitch(step.pitch), 0.4f, lead);
    sq.duty = 0.25f;
    sq.filter = Pass(Filter::Type::LowPass, 3500);
    Note tri = Tone(Wave::Triangle, step.start, step.hold, Pitch(step.pitch), 0.5f, lead);
    if (last) {
      for (Note* n : {&sq, &tri}) {
        n->vibratoRate = 6;
        n->vibratoDepth = 0.15f;
        n->vibratoDelay = 0.12f;
        n->env.release = 0.2f;
      }
    }
    s.notes.push_back(sq);
    s.notes.push_back(tri);
  }
  const Envelope bass{0.01f, 0.3f, 0.5f, 0.1f};
  s.notes.push_back(Tone(Wave::Sine, 0.004f, 0.45f, Pitch(kC3), 0.6f, bass));
  s.notes.push_back(Tone(Wave::Sine, 0.55f, 0.09f, Pitch(kG3), 0.6f, bass));
  s.notes.push_back(Tone(Wave::Sine, 0.66f, 0.55f, Pitch(kC3), 0.6f, bass));
  for (float p : {kE5, kG5}) {
    Note chord = Tone(Wave::Triangle, 0.66f, 0.55f, Pitch(p), 0.22f, lead);
    chord.env.release = 0.2f;
    s.notes.push_back(chord);
  }
  return s;
}

Sound LoseSound() {
  Sound s{1.55f, 0.42f, {}};
  struct Step {
    float pitch, start, hold;
  };
  // Four steps down by semitones, the last sagging further as it fades: the tune gives up.
  const Step tune[] = {
      {kG4, 0.004f, 0.2f}, {kFs4, 0.26f, 0.2f}, {kF4, 0.52f, 0.2f}, {kE4, 0.78f, 0.55f}};
  const Envelope horn{0.02f, 0.1f, 0.75f, 0.14f};
  for (const Step& step : tune) {
    const bool last = &step == &tune[3];
    Note saw = Tone(Wave::Saw, step.start, step.hold, Pitch(step.pitch), 0.6f, horn);
    saw.filter = Pass(Filter::Type::LowPass, 1300, 0, 0.9f);
    Note low = Tone(Wave::Sine, step.start, step.hold, Pitch(step.pitch) * 0.5f, 0.5f, horn);
    if (last) {
      for (Note* n : {&saw, &low}) {
        n->freqEnd = n->freq * 0.84f;  // three semitones down by the release
        n->sweep = n->hold;
        n->vibratoRate = 5;
        n->vibratoDepth = 0.3f;
        n->vibratoDelay = 0.1f;
        n->env.release = 0.2f;
      }
    }
    s.notes.push_back(saw);
    s.notes.push_back(low);
  }
  return s;
}

Sound WheelSound() {
  // Six ticks, a tick and a tock, every 0.08 s: a ratchet spinning at 12.5 clicks a second.
  constexpr int kTicks = 6;
  constexpr float kSpacing = 0.08f;
  Sound s{kTicks * kSpacing, 0.4f, {}, true};
  for (int i = 0; i < kTicks; ++i) {
    const float start = 0.006f + kSpacing * static_cast<float>(i);
    Note click = Strike(Wave::Noise, start, 0, 0.8f, 0.01f);
    click.seed = 11 + static_cast<uint32_t>(i);
    click.filter = Pass(Filter::Type::BandPass, 4200, 0, 1.5f);
    s.notes.push_back(click);
    s.notes.push_back(Strike(Wave::Sine, start, i % 2 == 0 ? 2600.0f : 2200.0f, 0.6f, 0.018f));
  }
  return s;
}

Sound CoinSound(int pVariant) {
  const bool second = pVariant % 2 == 1;
  Sound s{0.45f, 0.38f, {}};
  const float first = Pitch(second ? kC6 : kB5), then = Pitch(second ? kF6 : kE6);
  Note a = Tone(Wave::Square, 0.004f, 0.06f, first, 0.35f, {0.001f, 0.05f, 0.4f, 0.01f});
  a.filter = Pass(Filter::Type::LowPass, 6000);
  Note b = Tone(Wave::Square, 0.07f, 0.3f, then, 0.35f, {0.001f, 0.3f, 0, 0.06f});
  b.filter = Pass(Filter::Type::LowPass, 6000, 2500);
  s.notes.push_back(a);
  s.notes.push_back(b);
  // The metal's own ring: partials that are not harmonics, short.
  for (const Note& n : {a, b}) {
    s.notes.push_back(Strike(Wave::Sine, n.start, n.freq * 2.76f, 0.25f, 0.06f));
    s.notes.push_back(Strike(Wave::Sine, n.start, n.freq * 5.4f, 0.1f, 0.03f));
  }
  return s;
}

Sound MonsterAttackSound(int pLevel) {
  const float r = Rank(pLevel), past = Beyond(pLevel);
  const float decay = 0.2f + 0.1f * r;
  Sound s{0.3f + 0.12f * r, 0.16f, {}};
  // The body of the blow: a low sine falling fast in pitch.
  Note body =
      Tone(Wave::Sine, 0.004f, decay, 150 - 55 * r - 15 * past, 1.0f, {0.002f, decay, 0, 0.03f});
  body.freqEnd = 48 - 10 * r - 5 * past;
  body.sweep = 0.12f;
  s.notes.push_back(body);
  // The weight behind it: dark noise.
  Note weight = Strike(Wave::Noise, 0.004f, 900 - 300 * r, 0.7f, 0.07f + 0.03f * r);
  weight.seed = static_cast<uint32_t>(pLevel);
  weight.filter = Pass(Filter::Type::LowPass, 700 - 200 * r, 0, 0.8f);
  s.notes.push_back(weight);
  // The smack where it lands.
  Note smack = Strike(Wave::Noise, 0.004f, 0, 0.3f, 0.012f);
  smack.seed = 100 + static_cast<uint32_t>(pLevel);
  smack.filter = Pass(Filter::Type::BandPass, 2200 - 600 * r, 0, 1.0f);
  s.notes.push_back(smack);
  // Grit that grows with the level.
  if (r > 0) {
    Note grit = Strike(Wave::Square, 0.004f, body.freq * 1.5f, 0.15f * r, 0.1f);
    grit.filter = Pass(Filter::Type::LowPass, 600);
    s.notes.push_back(grit);
  }
  return s;
}

Sound HumanAttackSound(int pLevel) {
  const float r = Rank(pLevel), past = Beyond(pLevel);
  Sound s{0.4f, 0.14f, {}};
  Note swish = Tone(Wave::Noise, 0.004f, 0.17f, 0, 0.8f, {0.05f, 0.12f, 0, 0.04f});
  swish.seed = 200 + static_cast<uint32_t>(pLevel);
  swish.filter = Pass(Filter::Type::HighPass, 1200, 4500, 0.9f);
  s.notes.push_back(swish);
  // The blade rings where it meets.
  const float ring = 1700 + 300 * r + 100 * past;
  s.notes.push_back(Strike(Wave::Sine, 0.1f, ring, 0.35f, 0.25f));
  s.notes.push_back(Strike(Wave::Sine, 0.1f, ring * 2.4f, 0.15f, 0.12f));
  return s;
}

Sound ArrowShootSound() {
  Sound s{0.34f, 0.13f, {}};
  // The string: a bright saw closing down fast through a resonant filter, bending flat.
  Note string = Strike(Wave::Saw, 0.004f, Pitch(kG3), 1.0f, 0.28f);
  string.freqEnd = Pitch(kG3) * 0.945f;
  string.sweep = 0.25f;
  string.filter = Pass(Filter::Type::LowPass, 3800, 450, 2.2f);
  s.notes.push_back(string);
  // The wobble of the stave after the release.
  Note wobble = Strike(Wave::Triangle, 0.004f, Pitch(kG3) * 2, 0.25f, 0.2f);
  wobble.vibratoRate = 18;
  wobble.vibratoDepth = 0.25f;
  s.notes.push_back(wobble);
  Note pluck = Strike(Wave::Noise, 0.004f, 0, 0.35f, 0.008f);
  pluck.seed = 300;
  pluck.filter = Pass(Filter::Type::HighPass, 2500);
  s.notes.push_back(pluck);
  return s;
}

Sound ArrowHitSound() {
  Sound s{0.16f, 0.15f, {}};
  Note thump = Strike(Wave::Noise, 0.004f, 2500, 0.7f, 0.05f);
  thump.seed = 400;
  thump.filter = Pass(Filter::Type::LowPass, 1600);
  s.notes.push_back(thump);
  Note drop = Strike(Wave::Sine, 0.004f, 230, 0.8f, 0.09f);
  drop.freqEnd = 110;
  drop.sweep = 0.07f;
  s.notes.push_back(drop);
  // The wooden knock of the shaft.
  s.notes.push_back(Strike(Wave::Sine, 0.004f, 720, 0.25f, 0.03f));
  return s;
}

}  // namespace content::audio
