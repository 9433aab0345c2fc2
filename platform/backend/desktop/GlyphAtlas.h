#pragma once
// Rasterised glyphs packed into one single-channel texture, rasterised at the pixel size they
// are drawn at. Shelves fill left to right, bottom to top; when the texture is full it is
// cleared and refilled on demand (the caller retries what it was drawing).
#include "platform/backend/desktop/GlHeaders.h"

#include <cstdint>
#include <unordered_map>

#include "platform/ui/Font.h"

namespace mf::desktop {

class GlyphAtlas {
 public:
  struct Glyph {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // texture coordinates of the bitmap
    int width = 0, height = 0;             // bitmap size in pixels (0 for blanks)
    int xoff = 0, yoff = 0;                // bitmap top left from the pen, y down
  };

  explicit GlyphAtlas(int pSize = 2048);
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  // The glyph at this pixel height, rasterising and uploading it when new. Null when the
  // atlas has no room left (see Clear) or the glyph is bigger than the whole texture.
  const Glyph* Get(const Font& pFont, uint32_t pCodepoint, int pPixelHeight);
  // True when the last Get failed for want of room (as opposed to a glyph too big to fit).
  bool Full() const { return mFull; }
  void Clear();
  GLuint Texture() const { return mTexture; }
  int Size() const { return mSize; }

 private:
  static uint64_t Key(uint32_t pCodepoint, int pPixelHeight) {
    return (static_cast<uint64_t>(pPixelHeight) << 32) | pCodepoint;
  }
  int mSize;
  GLuint mTexture = 0;
  std::unordered_map<uint64_t, Glyph> mGlyphs;
  int mShelfX = 0, mShelfY = 0, mShelfHeight = 0;
  bool mFull = false;
};

}  // namespace mf::desktop
