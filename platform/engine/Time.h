#pragma once
// Game time. The time scale multiplies real frame time into game time; physics steps advance
// in fixed steps of game time. Game logic reads time only from here, never from the wall clock.
#include <cstdint>

namespace mf {

class TimeState {
 public:
  float timeScale = 1.0f;
  float fixedDeltaTime = 0.02f;
  // A long frame (a stall, a debugger) is cut to this much real time, so the fixed steps of
  // one frame stay few.
  float maximumDeltaTime = 0.25f;
  int maxFixedStepsPerFrame = 16;

  float deltaTime = 0;          // game time of this frame (fixed step inside a physics step)
  float frameDeltaTime = 0;     // game time of this frame, always
  float unscaledDeltaTime = 0;  // real time of this frame
  double time = 0;              // game time since start
  double unscaledTime = 0;      // real time since start
  double fixedTime = 0;         // game time of the physics steps so far
  int64_t frameCount = 0;
  int64_t fixedStepCount = 0;
  int fixedStepsThisFrame = 0;
  bool inFixedStep = false;
  double fixedAccumulator = 0;
};

// Static access to the current engine's time.
struct Time {
  static float Scale();
  static void SetScale(float pScale);
  static float FixedDelta();
  static void SetFixedDelta(float pSeconds);
  static float Delta();
  static float UnscaledDelta();
  static double Now();
  static double UnscaledNow();
  static int64_t FrameCount();
  static TimeState& State();
};

}  // namespace mf
