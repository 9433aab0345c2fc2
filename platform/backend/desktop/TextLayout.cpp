/*
 * Turns a UTF-8 string into pen positions in two passes. The first walks the characters and
 * measures each line from x = 0; the second places the whole block by the font's metrics and the
 * anchor, then shifts every glyph by its line's start. y grows upwards, so later lines get smaller
 * baselines.
 */
#include "platform/backend/desktop/TextLayout.h"

namespace mf::desktop {

namespace {
enum class HAlign { Left, Center, Right };
enum class VAlign { Upper, Middle, Lower };

// Splits the anchor into its two axes; a value outside the nine cases ends up centred on both.
void Split(TextAnchor pAnchor, HAlign* pH, VAlign* pV) {
  switch (pAnchor) {
    case TextAnchor::UpperLeft:
      *pH = HAlign::Left;
      *pV = VAlign::Upper;
      return;
    case TextAnchor::UpperCenter:
      *pH = HAlign::Center;
      *pV = VAlign::Upper;
      return;
    case TextAnchor::UpperRight:
      *pH = HAlign::Right;
      *pV = VAlign::Upper;
      return;
    case TextAnchor::MiddleLeft:
      *pH = HAlign::Left;
      *pV = VAlign::Middle;
      return;
    case TextAnchor::MiddleCenter:
      *pH = HAlign::Center;
      *pV = VAlign::Middle;
      return;
    case TextAnchor::MiddleRight:
      *pH = HAlign::Right;
      *pV = VAlign::Middle;
      return;
    case TextAnchor::LowerLeft:
      *pH = HAlign::Left;
      *pV = VAlign::Lower;
      return;
    case TextAnchor::LowerCenter:
      *pH = HAlign::Center;
      *pV = VAlign::Lower;
      return;
    case TextAnchor::LowerRight:
      *pH = HAlign::Right;
      *pV = VAlign::Lower;
      return;
  }
  *pH = HAlign::Center;
  *pV = VAlign::Middle;
}
}  // namespace

TextLayout LayoutText(const Font& pFont, const std::string& pUtf8, float pFontSize, Rect pRect,
                      TextAnchor pAnchor) {
  TextLayout out;
  if (pFontSize <= 0) return out;
  HAlign h;
  VAlign v;
  Split(pAnchor, &h, &v);

  // First pass: pen positions relative to each line's start, and each line's width.
  struct Pending {
    uint32_t cp;
    float x;
    int line;
  };
  std::vector<Pending> pending;
  // Starts with one line, so back() is valid from the first character. "A\nB\n" gives three
  // widths, the last 0.
  std::vector<float> widths(1, 0.0f);
  uint32_t prev = 0;
  for (uint32_t cp : Font::DecodeUtf8(pUtf8)) {
    if (cp == '\n') {
      widths.push_back(0.0f);
      prev = 0;
      continue;
    }
    float& w = widths.back();
    // Added before the pen is stored, so kerning moves this glyph too. prev is 0 at a line's
    // start, which keeps pairs from kerning across a break.
    if (prev) w += pFont.KernAdvance(prev, cp, pFontSize);
    pending.push_back({cp, w, static_cast<int>(widths.size()) - 1});
    w += pFont.Advance(cp, pFontSize);
    prev = cp;
  }

  float ascent = pFont.Ascent(pFontSize), descent = pFont.Descent(pFontSize);
  // Descent is negative below the baseline: ascent 15, descent -5 and gap 2 give 22, and two lines
  // make a block of 20 + 22 = 42.
  out.lineHeight = ascent - descent + pFont.LineGap(pFontSize);
  const int lines = static_cast<int>(widths.size());
  // The block runs from the first line's ascender to the last line's descender.
  float blockHeight = (ascent - descent) + (lines - 1) * out.lineHeight;
  float top = pRect.y + pRect.height;
  // A block of 42 in a rectangle from 0 to 100 gets its top at 100, 71 or 42. A taller block is
  // not clipped; it runs past the rectangle.
  switch (v) {
    case VAlign::Upper: break;
    case VAlign::Middle: top = pRect.y + (pRect.height + blockHeight) * 0.5f; break;
    case VAlign::Lower: top = pRect.y + blockHeight; break;
  }
  out.firstBaseline = top - ascent;

  for (float w : widths) {
    float start = pRect.x;
    if (h == HAlign::Center) start = pRect.x + (pRect.width - w) * 0.5f;
    if (h == HAlign::Right) start = pRect.x + pRect.width - w;
    out.lineStarts.push_back(start);
  }
  out.lineWidths = widths;
  out.glyphs.reserve(pending.size());
  for (const Pending& p : pending)
    out.glyphs.push_back(
        {p.cp, out.lineStarts[p.line] + p.x, out.firstBaseline - p.line * out.lineHeight});
  return out;
}

}  // namespace mf::desktop
