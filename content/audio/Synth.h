#pragma once
// The game's small synthesizer: every clip of the game is a few notes rendered into samples at
// start-up, not a recording. A note is one oscillator (sine, square, triangle, saw or noise)
// with an envelope (attack, decay, sustain, release), a pitch sweep, vibrato and an optional
// filter (low-pass, high-pass or band-pass, its cutoff swept too); a sound is the notes mixed,
// then finished: no offset, silent ends, scaled to its peak.
//
// Everything here is a fixed function of the recipe: the noise is a hash of the sample's index
// and the note's seed, never a draw of a random source, so a clip is the same in every run and
// rendering one moves nobody's random sequence.
#include <cstdint>
#include <vector>

namespace content::audio::synth {

inline constexpr int kSampleRate = 44100;

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// The loudness of a note over its life, 0..1. It rises from 0 over attack, falls to sustain
// over decay, holds there until the note's hold ends, then falls to 0 over release. A hold
// shorter than attack + decay releases from wherever the note has got to.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.1f;
  float sustain = 0.0f;
  float release = 0.05f;

  // At pTime seconds into a note held for pHold seconds; 0 before it and after its release.
  float At(float pTime, float pHold) const;
};

// A two-pole filter (a state-variable one, which stays stable while its cutoff moves).
struct Filter {
  enum class Type { None, LowPass, HighPass, BandPass };
  Type type = Type::None;
  float cutoff = 1000;     // Hz at the note's start
  float cutoffEnd = 0;     // Hz at the end of the note's sweep; 0 keeps the cutoff
  float resonance = 0.7f;  // Q: 0.7 is flat, higher rings at the cutoff
};

struct Note {
  Wave wave = Wave::Sine;
  float start = 0;    // seconds into the sound
  float hold = 0.1f;  // seconds until the release begins
  // Hz; a Noise note's frequency is how often its value changes (0: every sample), so a low one
  // is a rumble and a high one a hiss.
  float freq = 440;
  // The pitch glides (evenly in pitch, not in Hz) from freq to freqEnd over the first sweep
  // seconds of the note (0: its whole length); a freqEnd of 0 keeps the pitch.
  float freqEnd = 0;
  float sweep = 0;
  // Vibrato: rate in Hz, depth in semitones, starting delay seconds into the note.
  float vibratoRate = 0;
  float vibratoDepth = 0;
  float vibratoDelay = 0;
  float duty = 0.5f;  // a square's share of the period spent high
  float gain = 1;
  uint32_t seed = 1;  // the noise's
  Envelope env;
  Filter filter;

  // The note's whole length: its hold and its release.
  float Length() const { return hold + env.release; }
};

struct Sound {
  // The clip's longest length; notes past it are cut. A sound that is not a loop ends sooner
  // when its last note does (a voice that mixes silence still costs the mixer).
  float seconds = 0.5f;
  float peak = 0.5f;  // the finished clip's largest sample, 0..1
  std::vector<Note> notes;
  // A loop keeps its whole length: the silence after its last note is the gap before the
  // first one comes round again.
  bool loop = false;
};

// The sound's samples, mono at kSampleRate, finished (see Finish).
std::vector<float> Render(const Sound& pSound);

// What every clip gets after its notes are mixed: any offset from zero is taken out (the mean
// becomes 0 without moving the ends), the first and last few milliseconds fade in and out so
// the clip starts and ends at exactly 0 (no click where a voice begins, ends or loops), and the
// whole is scaled so its largest sample is pPeak (a silent clip stays silent).
void Finish(std::vector<float>& pSamples, float pPeak);

// The frequency of a note pSemitones above (or below) A4 = 440 Hz.
float Pitch(float pSemitonesFromA4);

}  // namespace content::audio::synth
