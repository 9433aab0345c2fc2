#include "platform/backend/desktop/SyntheticInput.h"

#include <SDL.h>

namespace mf::desktop {

namespace {
// The video check comes first, so before SDL's video is up the answer is a plain null.
SDL_Window* Target() { return SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GL_GetCurrentWindow() : nullptr; }

void PushWindowEvent(SDL_Window* pWindow, SDL_WindowEventID pId) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = SDL_GetWindowID(pWindow);
  e.window.event = static_cast<Uint8>(pId);
  SDL_PushEvent(&e);
}
}  // namespace

void PushMouseButton(Vec2 pWindowPosition, bool pDown) {
  SDL_Window* window = Target();
  if (!window) return;
  // The casts drop the fraction: 10.9 becomes 10.
  int x = static_cast<int>(pWindowPosition.x), y = static_cast<int>(pWindowPosition.y);
  // A real mouse enters the window before it can click in it.
  PushWindowEvent(window, SDL_WINDOWEVENT_ENTER);
  // The warp updates SDL's own mouse state and focus (ImGui reads those) and queues a motion.
  SDL_WarpMouseInWindow(window, x, y);
  SDL_Event e{};
  e.type = pDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.windowID = SDL_GetWindowID(window);
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = pDown ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = x;
  e.button.y = y;
  SDL_PushEvent(&e);
}

void PushKeyPress(SyntheticKey pKey) {
  SDL_Window* window = Target();
  if (!window) return;
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.windowID = SDL_GetWindowID(window);
  e.key.state = SDL_PRESSED;
  switch (pKey) {
    case SyntheticKey::F1:
      e.key.keysym.scancode = SDL_SCANCODE_F1;
      e.key.keysym.sym = SDLK_F1;
      break;
    case SyntheticKey::Backquote:
      e.key.keysym.scancode = SDL_SCANCODE_GRAVE;
      e.key.keysym.sym = SDLK_BACKQUOTE;
      break;
    case SyntheticKey::F12:
      e.key.keysym.scancode = SDL_SCANCODE_F12;
      e.key.keysym.sym = SDLK_F12;
      break;
  }
  SDL_PushEvent(&e);
  e.type = SDL_KEYUP;
  e.key.state = SDL_RELEASED;
  SDL_PushEvent(&e);
}

void PushFocus(bool pGained) {
  if (SDL_Window* window = Target())
    PushWindowEvent(window, pGained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST);
}

void PushWindowClose() {
  if (SDL_Window* window = Target()) PushWindowEvent(window, SDL_WINDOWEVENT_CLOSE);
}

}  // namespace mf::desktop
