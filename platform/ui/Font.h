#pragma once
// The game's font: one TrueType font with Latin, Chinese and Japanese glyphs, found on the
// machine at run time. Metrics serve layout in every backend; the desktop renderer also
// rasterises glyphs from it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace mf {

class Font {
 public:
  // The font used by every text; null when no usable font was found (see LastError()).
  static std::shared_ptr<Font> Default();
  // Where the default font is looked for, in order; the first that loads wins.
  static std::vector<std::string> CandidatePaths();
  // Why Default() found no font: one line naming every path tried; empty once a font loaded.
  static const std::string& LastError();
  // Reads a TrueType or OpenType file (a collection's first face). Only a regular file of at
  // most kMaxFontBytes is read: a FIFO, a device or a directory fails at once, naming the path.
  static std::shared_ptr<Font> LoadFile(const std::string& pPath, std::string* pError);
  // The largest CJK collections are about 20 MB.
  static constexpr size_t kMaxFontBytes = 64 * 1024 * 1024;
  // The first of pPaths that loads (what Default() does with CandidatePaths()); null with a
  // one-line reason naming each path tried when none does.
  static std::shared_ptr<Font> LoadFirst(const std::vector<std::string>& pPaths,
                                         std::string* pError);

  ~Font();
  const std::string& Path() const { return mPath; }
  // Sizes are pixel heights: the distance from the highest ascender to the lowest descender.
  // Width in pixels of a UTF-8 string on one line at pPixelHeight (advances plus kerning);
  // with explicit '\n' line breaks, the width of the widest line.
  float MeasureWidth(const std::string& pUtf8, float pPixelHeight) const;
  float Ascent(float pPixelHeight) const;
  float Descent(float pPixelHeight) const;  // negative
  float LineGap(float pPixelHeight) const;
  bool HasGlyph(uint32_t pCodepoint) const;
  // How far the pen moves after a character, without kerning.
  float Advance(uint32_t pCodepoint, float pPixelHeight) const;
  // Extra advance between two neighbouring characters (usually zero or negative).
  float KernAdvance(uint32_t pLeft, uint32_t pRight, float pPixelHeight) const;

  struct GlyphBitmap {
    int width = 0, height = 0;
    int xoff = 0, yoff = 0;  // offset of the bitmap's top left from the pen, y down
    float advance = 0;
    std::vector<uint8_t> alpha;
  };
  GlyphBitmap Rasterize(uint32_t pCodepoint, float pPixelHeight) const;

  // Code points of a UTF-8 string; every malformed sequence (a stray byte, a truncated,
  // overlong or surrogate form) becomes one U+FFFD.
  static std::vector<uint32_t> DecodeUtf8(const std::string& pUtf8);

 private:
  Font() = default;
  struct Impl;
  std::unique_ptr<Impl> mImpl;
  std::string mPath;
};

}  // namespace mf
