#pragma once
// Places the characters of a Text inside its rectangle: one line per explicit '\n', no
// wrapping, each line aligned left/centre/right and the block top/middle/bottom as the
// anchor says. Positions are canvas pixels (origin bottom left), pens on the baseline.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/ui/Font.h"
#include "platform/ui/Text.h"

namespace mf::desktop {

struct PlacedGlyph {
  uint32_t codepoint = 0;
  float penX = 0;      // where the glyph's origin sits on the line
  float baseline = 0;  // y of the line's baseline
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;  // line breaks are not glyphs
  std::vector<float> lineWidths;
  std::vector<float> lineStarts;  // x of each line's first pen position
  float firstBaseline = 0;
  float lineHeight = 0;  // baseline to baseline
};

TextLayout LayoutText(const Font& pFont, const std::string& pUtf8, float pFontSize, Rect pRect,
                      TextAnchor pAnchor);

}  // namespace mf::desktop
