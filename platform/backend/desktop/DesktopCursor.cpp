#include "platform/backend/desktop/DesktopCursor.h"

#include <SDL.h>

#include "platform/backend/desktop/HandCursor.h"

namespace mf::desktop {

namespace {
// Our own hand, or null where the driver takes no colour cursors.
SDL_Cursor* MakeHand(bool pClosed) {
  CursorImage image = DrawHandCursor(pClosed);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      image.rgba.data(), image.size, image.size, 32, image.size * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return nullptr;
  SDL_Cursor* cursor = SDL_CreateColorCursor(surface, image.hotX, image.hotY);
  SDL_FreeSurface(surface);
  return cursor;
}
}  // namespace

void DesktopCursor::Open() {
  Close();
  mCursors[static_cast<int>(CursorShape::Arrow)] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  // Our hands first; where they cannot be made, the nearest the system has (its pointing
  // hand, and its four-way "move" arrows for the hand that carries).
  SDL_Cursor* open = MakeHand(false);
  mCursors[static_cast<int>(CursorShape::OpenHand)] =
      open ? open : SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
  SDL_Cursor* closed = MakeHand(true);
  mCursors[static_cast<int>(CursorShape::ClosedHand)] =
      closed ? closed : SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_SIZEALL);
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
