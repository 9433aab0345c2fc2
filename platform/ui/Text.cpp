#include "platform/ui/Text.h"

#include <algorithm>

#include "platform/ui/Font.h"

namespace mf {

float Text::PreferredWidth() const {
  auto font = Font::Default();
  return font ? font->MeasureWidth(mText, static_cast<float>(mFontSize)) : 0.0f;
}

int Text::DrawnFontSize() const {
  if (!mShrinkToFit || mFontSize <= 1 || mText.empty()) return mFontSize;
  auto font = Font::Default();
  if (!font) return mFontSize;
  const Rect r = CanvasRect();
  int lines = 1;
  for (char c : mText) lines += c == '\n';
  // The block a size takes: its widest line, and its lines from the first ascender to the last
  // descender (as the renderer lays them out).
  auto fits = [&](int pSize) {
    const float size = static_cast<float>(pSize);
    const float height = size + (lines - 1) * (size + font->LineGap(size));
    return font->MeasureWidth(mText, size) <= r.width + 0.01f && height <= r.height + 0.01f;
  };
  if (fits(mFontSize)) return mFontSize;
  // Widths and heights grow in proportion to the size (kerning aside): start from the
  // proportional guess and step down to a size that really fits.
  const float width = font->MeasureWidth(mText, static_cast<float>(mFontSize));
  const float height =
      mFontSize + (lines - 1) * (mFontSize + font->LineGap(static_cast<float>(mFontSize)));
  float scale = 1.0f;
  if (width > 0) scale = std::min(scale, r.width / width);
  if (height > 0) scale = std::min(scale, r.height / height);
  int size = std::clamp(static_cast<int>(mFontSize * scale), 1, mFontSize);
  while (size > 1 && !fits(size)) --size;
  return size;
}

}  // namespace mf
