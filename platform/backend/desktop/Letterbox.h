#pragma once
// Where the 1080x1920 logical canvas sits in a window of another shape: scaled to fit,
// centred, with black bars on the two sides that are left over. Pure arithmetic, so the
// pointer mapping can be checked without a window.
#include "platform/engine/Math.h"

namespace mf::desktop {

// A rectangle of whole drawable pixels, origin at the bottom left (as OpenGL counts).
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const PixelRect&) const = default;
};

struct Letterbox {
  PixelRect area;      // the canvas inside the drawable
  float scale = 1.0f;  // drawable pixels per canvas pixel

  static Letterbox Fit(int pDrawableWidth, int pDrawableHeight);

  // A rectangle in canvas pixels to drawable pixels (rounded, so neighbours share edges).
  PixelRect ToDrawable(Rect pCanvas) const;
  // A normalised camera viewport (0..1 of the canvas) to drawable pixels, clipped to the
  // canvas: what the camera may paint.
  PixelRect ViewportToDrawable(Rect pViewport) const;
  // The same viewport unclipped: where the camera's picture lies, which may reach past the
  // canvas (a shaken camera's, moved aside and a little larger than the screen).
  PixelRect ViewportPlacement(Rect pViewport) const;
  // A drawable pixel position (origin bottom left) to canvas pixels.
  Vec2 DrawableToCanvas(Vec2 pDrawable) const;
  Vec2 CanvasToDrawable(Vec2 pCanvas) const;
};

// A mouse position as the window reports it (window units, origin at the top left) to canvas
// pixels (origin at the bottom left). On a high-DPI screen the drawable has more pixels than
// the window has units; both sizes are needed to convert. Points over the bars or outside the
// window map to the nearest point of the canvas, on its edge (0..1080 x 0..1920).
Vec2 WindowToCanvas(Vec2 pWindow, int pWindowWidth, int pWindowHeight, int pDrawableWidth,
                    int pDrawableHeight);

}  // namespace mf::desktop
