#pragma once
// The single pointer: a finger on a phone, the mouse on the desktop, a script in the driver.
// Positions are logical pixels of the 1080x1920 portrait canvas, origin at the bottom left.
#include "platform/engine/Math.h"

namespace mf {

// What a pointer hook is told: where the pointer is, how far it moved since the last frame,
// and where the press began.
struct PointerEvent {
  Vec2 position;
  Vec2 delta;
  Vec2 pressPosition;
};

// How the pointer looks where it is, as the game asks for it: the desktop shows it as the mouse
// cursor (an open hand over a unit the player may pick up, a closed one while a unit is in the
// hand); a finger on a phone shows nothing.
enum class CursorShape { Arrow, OpenHand, ClosedHand };

// The pointer of one engine (kept in the engine's home). The backend reports what it sees;
// the engine turns the report into this frame's state at the start of the input phase.
class PointerState {
 public:
  void Report(Vec2 pPosition, bool pIsDown) {
    mReportedPosition = pPosition;
    mReportedDown = pIsDown;
  }
  void BeginFrame();
  Vec2 Position() const { return mPosition; }
  bool IsDown() const { return mDown; }
  bool WentDown() const { return mWentDown; }
  bool WentUp() const { return mWentUp; }
  // The game asks for a look each frame, after the input phase; the frame's last request holds
  // and each frame starts from the arrow, so a look nobody asks for again goes away.
  void RequestCursor(CursorShape pShape) { mCursor = pShape; }
  CursorShape Cursor() const { return mCursor; }

 private:
  Vec2 mPosition;
  bool mDown = false;
  bool mReportedDown = false;
  Vec2 mReportedPosition;
  bool mWentDown = false;
  bool mWentUp = false;
  CursorShape mCursor = CursorShape::Arrow;
};

// The current engine's pointer.
struct Pointer {
  // The backend (or the driver) reports the pointer each frame before the input phase.
  static void Report(Vec2 pPosition, bool pIsDown);
  static Vec2 Position();
  static bool IsDown();
  static bool WentDown();  // pressed this frame
  static bool WentUp();    // released this frame
  // The topmost UI ray cast target under the pointer is on layer "UI" (5); false without an
  // engine.
  static bool IsOverUI();
  static void RequestCursor(CursorShape pShape);
  static PointerState& State();
};

}  // namespace mf
