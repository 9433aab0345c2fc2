#pragma once
// The ears of a run: the component that stands for whoever listens, and the global pause of
// everything its engine's audio output plays (one-shots, sources and loops alike). While
// paused the output is silent and every voice waits where it was; resuming carries on from
// there. Without an output there is nothing to pause and it reads as not paused.
#include "platform/engine/Component.h"

namespace mf {

class Engine;

class AudioListener : public Component {
 public:
  static void SetPause(Engine& pEngine, bool pPaused);
  static bool IsPaused(Engine& pEngine);

 protected:
  // Nothing to do per frame: the pause lives on the output.
  uint32_t HookMask() const override { return 0; }
};

}  // namespace mf
