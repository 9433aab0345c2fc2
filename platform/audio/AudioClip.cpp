#include "platform/audio/AudioClip.h"

#include <cmath>

namespace mf {

size_t AudioClip::Frames() const {
  if (!samples.empty()) return samples.size();
  // NaN fails the test too.
  if (!(seconds > 0)) return 0;
  // An hour is far longer than any sound of ours; a wild length stays a finite one.
  const double frames = std::round(std::fmin(static_cast<double>(seconds), 3600.0) * kSampleRate);
  return static_cast<size_t>(frames);
}

}  // namespace mf
