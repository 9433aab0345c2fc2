#pragma once
// The vibrations a run asked for, newest last, whichever device (if any) gave them: the one
// place the game asks for a vibration, so a headless run and a desktop one (with or without a
// motor) record the same durations.
#include <cstddef>
#include <deque>

namespace mf {

class Engine;

struct VibrationHistory {
  static constexpr size_t kKept = 256;
  // Milliseconds, oldest first.
  std::deque<long> durations;

  static VibrationHistory& Of(Engine& pEngine);
  // Records pMilliseconds and hands it to the current engine's haptics (none: only recorded).
  static void Request(long pMilliseconds);
};

}  // namespace mf
