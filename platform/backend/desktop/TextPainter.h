#pragma once
// Glyph runs in drawable pixels through one program and one glyph atlas: the UI's texts, the
// world's labels and the sprites' emblems all share them, so a glyph is rasterised once per
// size whoever draws it.
#include "platform/backend/desktop/GlHeaders.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/backend/desktop/GlShader.h"
#include "platform/backend/desktop/GlyphAtlas.h"
#include "platform/engine/Math.h"
#include "platform/ui/Text.h"

namespace mf::desktop {

class TextPainter {
 public:
  TextPainter() = default;
  ~TextPainter();
  TextPainter(const TextPainter&) = delete;
  TextPainter& operator=(const TextPainter&) = delete;

  bool Init(std::string* pError);
  void Shutdown();
  // The projection for a viewport over the whole drawable; call before Draw whenever the
  // drawable's size may have changed.
  void Begin(int pDrawableWidth, int pDrawableHeight);
  // Lays pUtf8 out at pPixelHeight (ascender to descender) inside pRect, in drawable pixels,
  // by pAnchor, and draws it in pColor. Blending, scissor and viewport are the caller's.
  void Draw(const Font& pFont, const std::string& pUtf8, int pPixelHeight, Rect pRect,
            TextAnchor pAnchor, Color pColor);

 private:
  using Vertex = UiVertex;
  void Submit(const std::vector<Vertex>& pVertices);

  ShaderProgram mShader;
  GLuint mVao = 0, mVbo = 0;
  std::unique_ptr<GlyphAtlas> mAtlas;
  std::vector<Vertex> mQuads;  // kept between draws: no allocation per text once warm
  bool mReady = false;
};

}  // namespace mf::desktop
