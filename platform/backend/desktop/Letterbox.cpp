#include "platform/backend/desktop/Letterbox.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Camera.h"

namespace mf::desktop {

Letterbox Letterbox::Fit(int pDrawableWidth, int pDrawableHeight) {
  Letterbox lb;
  int w = std::max(pDrawableWidth, 0), h = std::max(pDrawableHeight, 0);
  // The tighter axis decides. A 1920x1080 drawable gives min(1.78, 0.5625) = 0.5625, hence an area
  // 608 wide (607.5 rounded) and 1080 high, at x 656.
  lb.scale = std::min(w / kCanvasWidth, h / kCanvasHeight);
  lb.area.width = std::min(w, static_cast<int>(std::lround(kCanvasWidth * lb.scale)));
  lb.area.height = std::min(h, static_cast<int>(std::lround(kCanvasHeight * lb.scale)));
  lb.area.x = (w - lb.area.width) / 2;
  lb.area.y = (h - lb.area.height) / 2;
  return lb;
}

// Rounds edges, not sizes. At scale 0.5 with no offset, spans 0..3 and 3..6 become 0..2 and 2..3,
// with neither gap nor overlap.
PixelRect Letterbox::ToDrawable(Rect pCanvas) const {
  auto x0 = std::lround(area.x + pCanvas.x * scale),
       x1 = std::lround(area.x + (pCanvas.x + pCanvas.width) * scale);
  auto y0 = std::lround(area.y + pCanvas.y * scale),
       y1 = std::lround(area.y + (pCanvas.y + pCanvas.height) * scale);
  return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
          static_cast<int>(y1 - y0)};
}

PixelRect Letterbox::ViewportToDrawable(Rect pViewport) const {
  // Clipped to the canvas: a viewport reaching past it must not paint over the bars.
  float x0 = std::clamp(pViewport.x, 0.0f, 1.0f),
        x1 = std::clamp(pViewport.x + pViewport.width, 0.0f, 1.0f);
  float y0 = std::clamp(pViewport.y, 0.0f, 1.0f),
        y1 = std::clamp(pViewport.y + pViewport.height, 0.0f, 1.0f);
  int px0 = area.x + static_cast<int>(std::lround(x0 * area.width));
  int px1 = area.x + static_cast<int>(std::lround(x1 * area.width));
  int py0 = area.y + static_cast<int>(std::lround(y0 * area.height));
  int py1 = area.y + static_cast<int>(std::lround(y1 * area.height));
  // A viewport wholly outside the canvas has both edges clamped to the same value and comes out
  // empty; a negative extent is also cut to 0.
  return {px0, py0, std::max(0, px1 - px0), std::max(0, py1 - py0)};
}

PixelRect Letterbox::ViewportPlacement(Rect pViewport) const {
  const int px0 = area.x + static_cast<int>(std::lround(pViewport.x * area.width));
  const int px1 =
      area.x + static_cast<int>(std::lround((pViewport.x + pViewport.width) * area.width));
  const int py0 = area.y + static_cast<int>(std::lround(pViewport.y * area.height));
  const int py1 =
      area.y + static_cast<int>(std::lround((pViewport.y + pViewport.height) * area.height));
  return {px0, py0, std::max(0, px1 - px0), std::max(0, py1 - py0)};
}

Vec2 Letterbox::DrawableToCanvas(Vec2 pDrawable) const {
  // The scale is 0 when the drawable has no width or height, and dividing by it must be avoided.
  if (scale <= 0) return {};
  return {(pDrawable.x - area.x) / scale, (pDrawable.y - area.y) / scale};
}

Vec2 Letterbox::CanvasToDrawable(Vec2 pCanvas) const {
  return {area.x + pCanvas.x * scale, area.y + pCanvas.y * scale};
}

Vec2 WindowToCanvas(Vec2 pWindow, int pWindowWidth, int pWindowHeight, int pDrawableWidth,
                    int pDrawableHeight) {
  if (pWindowWidth <= 0 || pWindowHeight <= 0) return {};
  float sx = static_cast<float>(pDrawableWidth) / pWindowWidth;
  float sy = static_cast<float>(pDrawableHeight) / pWindowHeight;
  Vec2 drawable{pWindow.x * sx, pDrawableHeight - pWindow.y * sy};
  const Vec2 canvas = Letterbox::Fit(pDrawableWidth, pDrawableHeight).DrawableToCanvas(drawable);
  // A mouse over the bars, or outside the window while a button holds it, is at the nearest
  // point of the canvas: the game never sees a finger off its screen, where its ray would reach
  // things placed out of sight (the lowered sell slot below the bottom edge).
  return {std::clamp(canvas.x, 0.0f, kCanvasWidth), std::clamp(canvas.y, 0.0f, kCanvasHeight)};
}

}  // namespace mf::desktop
