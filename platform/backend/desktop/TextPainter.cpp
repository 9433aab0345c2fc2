/*
 * Draws a text as textured triangles: Draw has LayoutText place the characters, looks each one up
 * in the atlas, gathers six vertices per glyph in mQuads and has Submit stream them to the one
 * vertex buffer. Until Init has succeeded, Begin and Draw do nothing. The projection set by Begin
 * stays in the program for the Draw calls that follow.
 */
#include "platform/backend/desktop/TextPainter.h"

#include <cmath>

#include "platform/backend/desktop/Shaders.h"
#include "platform/backend/desktop/TextLayout.h"
#include "platform/ui/Font.h"

namespace mf::desktop {

TextPainter::~TextPainter() { Shutdown(); }

bool TextPainter::Init(std::string* pError) {
  if (!mShader.Build("text", shaders::kUiVertex, shaders::kTextFragment, pError)) return false;
  MakeUiVertexArray(mVao, mVbo);
  mAtlas = std::make_unique<GlyphAtlas>();
  mReady = true;
  return true;
}

void TextPainter::Shutdown() {
  // Lets the destructor run after an explicit Shutdown. Otherwise GL objects are deleted here, so
  // their context must still be current.
  if (!mReady) return;
  mAtlas.reset();
  glDeleteBuffers(1, &mVbo);
  glDeleteVertexArrays(1, &mVao);
  mVao = mVbo = 0;
  mShader.Destroy();
  mReady = false;
}

void TextPainter::Begin(int pDrawableWidth, int pDrawableHeight) {
  if (!mReady) return;
  mShader.Use();
  mShader.Set("uProjection", Mat4::Ortho(0, static_cast<float>(pDrawableWidth), 0,
                                         static_cast<float>(pDrawableHeight), -1, 1));
  mShader.Set("uTexture", 0);
}

// Binds only the buffer; Draw has already bound the program, the atlas texture and the vertex
// array.
void TextPainter::Submit(const std::vector<Vertex>& pVertices) {
  if (pVertices.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, mVbo);
  // Orphans the previous contents so the driver need not wait for the last draw.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(pVertices.size() * sizeof(Vertex)),
               pVertices.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(pVertices.size()));
}

void TextPainter::Draw(const Font& pFont, const std::string& pUtf8, int pPixelHeight, Rect pRect,
                       TextAnchor pAnchor, Color pColor) {
  if (!mReady || pUtf8.empty() || pPixelHeight <= 0 || pColor.a <= 0) return;
  TextLayout layout = LayoutText(pFont, pUtf8, static_cast<float>(pPixelHeight), pRect, pAnchor);
  mShader.Use();
  mShader.Set("uColor", pColor);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, mAtlas->Texture());
  glBindVertexArray(mVao);
  mQuads.clear();
  // Allows one clear per call. If the atlas fills again within the same text, glyphs that find no
  // room are skipped.
  bool clearedOnce = false;
  auto quad = [&](float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1) {
    mQuads.push_back({x0, y0, u0, v0});
    mQuads.push_back({x1, y0, u1, v0});
    mQuads.push_back({x1, y1, u1, v1});
    mQuads.push_back({x0, y0, u0, v0});
    mQuads.push_back({x1, y1, u1, v1});
    mQuads.push_back({x0, y1, u0, v1});
  };
  for (const PlacedGlyph& pg : layout.glyphs) {
    const GlyphAtlas::Glyph* g = mAtlas->Get(pFont, pg.codepoint, pPixelHeight);
    if (!g && mAtlas->Full() && !clearedOnce) {
      // Out of room: draw what this text has so far with the current contents, then start
      // the atlas afresh. Draws already issued keep the texels they were issued with.
      Submit(mQuads);
      // The queued quads hold texture coordinates into the old contents, so they must be drawn and
      // dropped before the clear.
      mQuads.clear();
      mAtlas->Clear();
      clearedOnce = true;
      g = mAtlas->Get(pFont, pg.codepoint, pPixelHeight);
    }
    // A glyph without pixels needs no quad; the layout has already counted its advance.
    if (!g || g->width == 0) continue;
    // Whole pixels: a glyph rasterised for its size looks best unfiltered.
    float left = std::round(pg.penX) + g->xoff;
    // yoff counts downwards while y grows upwards: baseline 100 and yoff -12 put the top at 112.
    // For the same reason v1 goes with the bottom edge and v0 with the top.
    float top = std::round(pg.baseline) - g->yoff;
    quad(left, top - g->height, left + g->width, top, g->u0, g->v1, g->u1, g->v0);
  }
  Submit(mQuads);
  glBindVertexArray(0);
}

}  // namespace mf::desktop
