#pragma once
// One sound: a name, a length and its samples. An asset, so content registers clips by resource
// path and the game shares one clip between every voice that plays it.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Resources.h"

namespace mf {

struct AudioClip : Asset {
  // Every clip is mono float at this rate, the rate the mixer and the desktop's device run at,
  // so nothing is resampled.
  static constexpr int kSampleRate = 44100;

  AudioClip() = default;
  // A clip of that length without samples: it plays silence for its length.
  AudioClip(std::string pName, float pSeconds) : name(std::move(pName)), seconds(pSeconds) {}
  // A clip of these samples; its length follows from them.
  AudioClip(std::string pName, std::vector<float> pSamples)
      : name(std::move(pName)),
        seconds(static_cast<float>(pSamples.size()) / kSampleRate),
        samples(std::move(pSamples)) {}

  // How many frames a voice of this clip plays: the samples' count when there are samples,
  // else the length at kSampleRate (0 for a length that is not a positive number).
  size_t Frames() const;

  std::string name;
  float seconds = 0;
  // Mono, -1..1, at kSampleRate.
  std::vector<float> samples;
};

}  // namespace mf
