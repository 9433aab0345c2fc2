#pragma once
// What the automation driver needs of a backend: whole frames of one fixed step, so that a
// script plays the same game frame for frame in every backend, and, where frames are drawn, a
// picture of the last one. The headless backend runs the frames bare; the desktop one draws
// each of them.
#include <string>

namespace mf {

class FrameRunner {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60.0;
  virtual ~FrameRunner() = default;
  // Runs pFrames frames of kFrameSeconds each (none for 0 or less), fewer when the application
  // asks to quit on the way. Returns how many ran.
  virtual long RunFrames(long pFrames) = 0;
  // True when frames are drawn, so that a screenshot can be taken.
  virtual bool Renders() const = 0;
  // Writes a PNG of the frame drawn last to pPath; "" on success, else why not (one line).
  virtual std::string SaveScreenshot(const std::string& pPath) = 0;
};

}  // namespace mf
