#include "platform/backend/desktop/DesktopClipboard.h"

#include <SDL.h>

#include "platform/engine/Log.h"

namespace mf::desktop {

bool DesktopClipboard::SetText(const std::string& pText) {
  if (!mOpen) return false;
  // SDL reads a C string: a text with a NUL byte in it would be cut there.
  if (SDL_SetClipboardText(pText.c_str()) != 0) {
    Log::Warning(std::string("clipboard: the text was not copied: ") + SDL_GetError());
    return false;
  }
  return true;
}

std::string DesktopClipboard::GetText() {
  if (!mOpen) return {};
  char* text = SDL_GetClipboardText();
  std::string out = text ? text : "";
  SDL_free(text);
  return out;
}

}  // namespace mf::desktop
