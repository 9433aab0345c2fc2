#pragma once
// A graphic showing a line or a block of UTF-8 text in the run-time font.
#include <string>
#include <utility>

#include "platform/ui/Graphic.h"

namespace mf {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// Texts are no ray cast targets unless asked (a label over a button must not swallow its
// press).
class Text : public Graphic {
 public:
  Text() : Graphic(Color::Black()) { SetRaycastTarget(false); }
  const std::string& GetText() const { return mText; }  // UTF-8
  void SetText(std::string pText) { mText = std::move(pText); }
  int FontSize() const { return mFontSize; }  // canvas pixels
  void SetFontSize(int pSize) { mFontSize = pSize; }
  TextAnchor Alignment() const { return mAlignment; }
  void SetAlignment(TextAnchor pAnchor) { mAlignment = pAnchor; }
  // Width of the text on one line at its font size, from the real font's metrics (the same
  // font the desktop renderer draws with), also when running headless; with line breaks, the
  // widest line. 0 for a size of 0 or less, and when no font was found.
  float PreferredWidth() const;
  // With shrink-to-fit on, a text too wide or too tall for its rectangle is drawn at the
  // largest whole size at which it fits (a long name in a card cell, a language with longer
  // words); it is never drawn larger than FontSize. Off by default.
  bool ShrinkToFit() const { return mShrinkToFit; }
  void SetShrinkToFit(bool pOn) { mShrinkToFit = pOn; }
  // The size the text is drawn at in canvas pixels: FontSize, or less when shrinking to fit
  // its rectangle (at least 1). Works wherever the font is found, headless too.
  int DrawnFontSize() const;

 private:
  std::string mText;
  int mFontSize = 40;
  TextAnchor mAlignment = TextAnchor::MiddleCenter;
  bool mShrinkToFit = false;
};

}  // namespace mf
