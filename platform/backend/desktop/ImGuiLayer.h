#pragma once
// Dear ImGui over the game: the SDL2 and OpenGL 3 backends, a font with Chinese glyphs when
// one is installed, and the debug console window.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace mf::desktop {

class ImGuiLayer {
 public:
  ImGuiLayer() = default;
  ~ImGuiLayer();
  ImGuiLayer(const ImGuiLayer&) = delete;
  ImGuiLayer& operator=(const ImGuiLayer&) = delete;

  // pFontPath: a TrueType font or collection to use instead of ImGui's built-in Latin one
  // (empty: the built-in). False with a reason when a backend cannot start.
  bool Init(SDL_Window* pWindow, SDL_GLContext pContext, const std::string& pFontPath,
            std::string* pError);
  void Shutdown();
  // Text the next frames must be able to draw (the console's labels). A character the font's
  // glyph set lacks is added before the next frame (the font's atlas is built again); one the
  // font file itself lacks is named once in a warning. With ImGui's built-in font, nothing.
  void NeedGlyphs(const std::string& pUtf8);
  // Hands an event to ImGui first.
  void ProcessEvent(const SDL_Event& pEvent);
  // Starts an ImGui frame right after the events, so that what ImGui wants below already
  // reflects this frame's input, and builds the console window while *pConsoleVisible (its
  // close box clears the flag). pMouse is where the events last put the mouse (window units)
  // while it is inside the window, or null.
  void BeginFrame(bool* pConsoleVisible, const std::function<void()>& pConsoleDrawer,
                  const Vec2* pMouse);
  // Draws the frame begun above over whatever has been rendered (nothing, not even a call,
  // when it has no commands).
  void EndFrame();
  // The game leaves these inputs alone while ImGui wants them.
  bool WantsMouse() const;
  bool WantsTextInput() const;
  // Whether ImGui sets the mouse cursor from the next frame on (its own arrows and text beams);
  // while it does not, the game's look (DesktopCursor) stays.
  void SetCursorChanges(bool pOn);

 private:
  // Builds the font from mFontPath with the common Chinese set and every character asked for.
  void BuildFont();
  // Adds what NeedGlyphs asked for and the atlas lacks; outside a frame only.
  void ApplyNeededGlyphs();

  bool mReady = false;
  bool mInFrame = false;
  std::string mFontPath;
  // Which characters of the basic plane the font's atlas was asked to hold, and the ranges it
  // was built with (ImGui reads them while it builds).
  std::vector<bool> mCovered;
  std::vector<uint16_t> mRanges;
  std::string mNeededText;
  bool mNeedsCheck = false;
  std::vector<bool> mWarned;
};

}  // namespace mf::desktop
