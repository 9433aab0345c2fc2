#pragma once
// The headless backend: no window, no sound device. Frames advance by a fixed real time step,
// so the same seed, inputs and frame count give the same run every time.
#include <functional>

namespace mf {

class Engine;

class HeadlessBackend {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60.0;
  explicit HeadlessBackend(Engine& pEngine) : mEngine(pEngine) {}
  // Runs pFrames frames (negative: until the application asks to quit). Returns the frames run.
  long Run(long pFrames);
  // One frame of kFrameSeconds.
  void Step();

 private:
  Engine& mEngine;
};

}  // namespace mf
