#pragma once
// The mouse cursor in the look the game asks for (mf::CursorShape): the arrow, an open hand
// over what may be picked up and a closed one while something is carried (our own drawings,
// HandCursor; the system's nearest cursors where a driver takes no colour cursor). Set only
// when the look changes.
#include "platform/input/Pointer.h"

struct SDL_Cursor;

namespace mf::desktop {

class DesktopCursor {
 public:
  DesktopCursor() = default;
  ~DesktopCursor() { Close(); }
  DesktopCursor(const DesktopCursor&) = delete;
  DesktopCursor& operator=(const DesktopCursor&) = delete;

  // Makes the system cursors (after SDL's video has started); a driver without them keeps its
  // own arrow throughout.
  void Open();
  void Show(CursorShape pShape);
  // Someone else (the console) set the cursor: the next Show sets it again.
  void Forget() { mKnown = false; }
  // Back to SDL's default cursor, the ones made freed (before SDL quits).
  void Close();

 private:
  SDL_Cursor* mCursors[3] = {nullptr, nullptr, nullptr};  // by CursorShape
  CursorShape mShown = CursorShape::Arrow;
  bool mKnown = false;  // the screen shows mShown
};

}  // namespace mf::desktop
