#pragma once
// The single pointer: a finger on a phone, the mouse on the desktop, a script in the driver.
// Positions are logical pixels of the 1080x1920 portrait canvas, origin at the bottom left.
#include "platform/engine/Math.h"

namespace mf {

struct PointerEvent {
  Vec2 position;
  Vec2 delta;
};

struct Pointer {
  // The backend (or the driver) reports the pointer each frame before the input phase.
  static void Report(Vec2 pPosition, bool pIsDown);
  static Vec2 Position();
  static bool IsDown();
  static bool WentDown();  // pressed this frame
  static bool WentUp();    // released this frame
  // Called by the engine at the start of each frame's input phase.
  static void BeginFrame();
};

}  // namespace mf
