#include "platform/backend/desktop/DesktopCursor.h"

#include <SDL.h>

namespace mf::desktop {

void DesktopCursor::Open() {
  Close();
  mCursors[static_cast<int>(CursorShape::Arrow)] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  mCursors[static_cast<int>(CursorShape::OpenHand)] =
      SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
  mCursors[static_cast<int>(CursorShape::ClosedHand)] =
      SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_SIZEALL);
  mShown = CursorShape::Arrow;
  mKnown = false;
}

void DesktopCursor::Show(CursorShape pShape) {
  if (mKnown && pShape == mShown) return;
  SDL_Cursor* cursor = mCursors[static_cast<int>(pShape)];
  if (!cursor) cursor = mCursors[static_cast<int>(CursorShape::Arrow)];
  if (!cursor) return;
  SDL_SetCursor(cursor);
  mShown = pShape;
  mKnown = true;
}

void DesktopCursor::Close() {
  bool made = false;
  for (SDL_Cursor* cursor : mCursors) made = made || cursor;
  // Off the screen before it is freed.
  if (made) SDL_SetCursor(SDL_GetDefaultCursor());
  for (SDL_Cursor*& cursor : mCursors) {
    if (cursor) SDL_FreeCursor(cursor);
    cursor = nullptr;
  }
  mShown = CursorShape::Arrow;
  mKnown = false;
}

}  // namespace mf::desktop
