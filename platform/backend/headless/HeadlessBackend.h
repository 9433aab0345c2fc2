#pragma once
// The headless backend: no window, no sound device. Frames advance by a fixed real time step,
// so the same seed, inputs and frame count give the same run every time. Its engine's devices
// are recorders (HeadlessDevices), which tests and the driver read.
#include <functional>
#include <string>

#include "platform/backend/FrameRunner.h"

namespace mf {

class Engine;

class HeadlessBackend : public FrameRunner {
 public:
  static constexpr double kFrameSeconds = FrameRunner::kFrameSeconds;
  // Installs the recorders as pEngine's devices.
  explicit HeadlessBackend(Engine& pEngine);
  // Runs pFrames frames (negative: until the application asks to quit). Returns the frames run.
  long Run(long pFrames);
  // One frame of kFrameSeconds.
  void Step();

  long RunFrames(long pFrames) override { return pFrames > 0 ? Run(pFrames) : 0; }
  bool Renders() const override { return false; }
  std::string SaveScreenshot(const std::string& pPath) override;

 private:
  Engine& mEngine;
};

}  // namespace mf
