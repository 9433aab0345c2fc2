/*
 * Fills and looks up a texture of glyph bitmaps. Get answers from the map, or else rasterises,
 * places the bitmap on the current shelf and records its texture coordinates. Clear resets
 * texture, map and shelves together, so pointers obtained from Get die with it; until then further
 * insertions leave them valid. The key holds only codepoint and pixel height, so one atlas expects
 * one font.
 */
#include "platform/backend/desktop/GlyphAtlas.h"

#include <algorithm>
#include <vector>

namespace mf::desktop {

namespace {
constexpr int kPadding = 1;  // keeps linear filtering from bleeding a neighbour in
}

GlyphAtlas::GlyphAtlas(int pSize) : mSize(pSize) {
  glGenTextures(1, &mTexture);
  glBindTexture(GL_TEXTURE_2D, mTexture);
  std::vector<uint8_t> zeros(static_cast<size_t>(mSize) * mSize, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, mSize, mSize, 0, GL_RED, GL_UNSIGNED_BYTE, zeros.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GlyphAtlas::~GlyphAtlas() {
  if (mTexture) glDeleteTextures(1, &mTexture);
}

void GlyphAtlas::Clear() {
  // Blanked too, so the padding around new glyphs never holds pieces of old ones.
  std::vector<uint8_t> zeros(static_cast<size_t>(mSize) * mSize, 0);
  glBindTexture(GL_TEXTURE_2D, mTexture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, mSize, mSize, GL_RED, GL_UNSIGNED_BYTE, zeros.data());
  mGlyphs.clear();
  mShelfX = mShelfY = mShelfHeight = 0;
  mFull = false;
}

const GlyphAtlas::Glyph* GlyphAtlas::Get(const Font& pFont, uint32_t pCodepoint, int pPixelHeight) {
  // Reset first, so that a null for an oversized glyph isn't taken for a full atlas.
  mFull = false;
  auto key = Key(pCodepoint, pPixelHeight);
  auto it = mGlyphs.find(key);
  if (it != mGlyphs.end()) return &it->second;

  Font::GlyphBitmap bmp = pFont.Rasterize(pCodepoint, static_cast<float>(pPixelHeight));
  Glyph g;
  g.width = bmp.width;
  g.height = bmp.height;
  g.xoff = bmp.xoff;
  g.yoff = bmp.yoff;
  // Blanks need no texture space but are still cached, with zero size.
  if (bmp.width > 0 && bmp.height > 0) {
    if (bmp.width + kPadding > mSize || bmp.height + kPadding > mSize) return nullptr;
    // Starts a new shelf above the tallest glyph of this one. With size 2048, mShelfX 2030 and a
    // 20 pixel glyph, 2030 + 20 + 1 = 2051 doesn't fit, so it goes to x 0.
    if (mShelfX + bmp.width + kPadding > mSize) {
      mShelfX = 0;
      mShelfY += mShelfHeight;
      mShelfHeight = 0;
    }
    if (mShelfY + bmp.height + kPadding > mSize) {
      mFull = true;
      return nullptr;
    }
    // Bitmap rows run top down; the texture stores them as they come, so v grows downwards
    // over the glyph.
    glBindTexture(GL_TEXTURE_2D, mTexture);
    // Rows are tightly packed bytes; under GL's default alignment of 4, a 13 pixel row would be
    // read as 16 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, mShelfX, mShelfY, bmp.width, bmp.height, GL_RED,
                    GL_UNSIGNED_BYTE, bmp.alpha.data());
    float inv = 1.0f / mSize;
    g.u0 = mShelfX * inv;
    g.v0 = mShelfY * inv;
    g.u1 = (mShelfX + bmp.width) * inv;
    g.v1 = (mShelfY + bmp.height) * inv;
    // The padding is reserved right of and above each glyph, and stays zero because only the
    // bitmap itself is uploaded.
    mShelfX += bmp.width + kPadding;
    mShelfHeight = std::max(mShelfHeight, bmp.height + kPadding);
  }
  return &mGlyphs.emplace(key, g).first->second;
}

}  // namespace mf::desktop
