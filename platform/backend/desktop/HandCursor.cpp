#include "platform/backend/desktop/HandCursor.h"

#include <algorithm>
#include <cmath>

namespace mf::desktop {

namespace {

// Shapes on a 32 x 32 grid, y down; distances are negative inside.
struct Capsule {
  float ax, ay, bx, by, radius;
};
struct Box {
  float cx, cy, hx, hy, radius;
};

float Distance(const Capsule& pC, float pX, float pY) {
  const float dx = pC.bx - pC.ax, dy = pC.by - pC.ay;
  const float t =
      std::clamp(((pX - pC.ax) * dx + (pY - pC.ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
  return std::hypot(pX - (pC.ax + t * dx), pY - (pC.ay + t * dy)) - pC.radius;
}

float Distance(const Box& pB, float pX, float pY) {
  const float qx = std::abs(pX - pB.cx) - (pB.hx - pB.radius);
  const float qy = std::abs(pY - pB.cy) - (pB.hy - pB.radius);
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - pB.radius;
}

// The open hand: the palm, four fingers up (the middle one longest) and the thumb out to the
// left. Fingers a little apart, so the outline draws the line between two of them.
float OpenHand(float pX, float pY) {
  const Box palm{16.5f, 21.0f, 7.0f, 6.5f, 3.0f};
  const Capsule fingers[] = {{11.7f, 16.0f, 11.7f, 6.2f, 2.0f},
                             {15.6f, 16.0f, 15.6f, 4.0f, 2.0f},
                             {19.5f, 16.0f, 19.5f, 5.2f, 2.0f},
                             {23.2f, 17.0f, 23.2f, 8.8f, 1.8f}};
  const Capsule thumb{10.5f, 22.0f, 5.2f, 14.2f, 2.3f};
  float d = std::min(Distance(palm, pX, pY), Distance(thumb, pX, pY));
  for (const Capsule& f : fingers) d = std::min(d, Distance(f, pX, pY));
  return d;
}

// The closed hand: a wider palm with the four knuckles over its top edge and the thumb folded
// along its side.
float ClosedHand(float pX, float pY) {
  const Box palm{16.5f, 20.5f, 8.0f, 6.5f, 3.0f};
  const Capsule knuckles[] = {{10.9f, 16.0f, 10.9f, 11.6f, 2.1f},
                              {14.9f, 16.0f, 14.9f, 10.8f, 2.1f},
                              {18.9f, 16.0f, 18.9f, 11.0f, 2.1f},
                              {22.6f, 16.0f, 22.6f, 12.2f, 1.9f}};
  const Capsule thumb{9.0f, 23.0f, 7.4f, 16.8f, 2.3f};
  float d = std::min(Distance(palm, pX, pY), Distance(thumb, pX, pY));
  for (const Capsule& k : knuckles) d = std::min(d, Distance(k, pX, pY));
  return d;
}

constexpr float kGrid = 32.0f;
constexpr float kOutline = 1.0f;  // grid units of dark edge inside the outline

}  // namespace

CursorImage DrawHandCursor(bool pClosed, int pSize) {
  CursorImage image;
  image.size = std::max(pSize, 8);
  const float unit = kGrid / static_cast<float>(image.size);  // grid units a pixel
  // The middle of the palm's top edge: where a finger touches what it takes.
  image.hotX = static_cast<int>(std::lround(16.0f / unit));
  image.hotY = static_cast<int>(std::lround((pClosed ? 14.0f : 13.0f) / unit));
  image.rgba.assign(static_cast<size_t>(image.size) * image.size * 4, 0);
  for (int y = 0; y < image.size; ++y)
    for (int x = 0; x < image.size; ++x) {
      const float gx = (x + 0.5f) * unit, gy = (y + 0.5f) * unit;
      const float d = pClosed ? ClosedHand(gx, gy) : OpenHand(gx, gy);
      // Coverage over one pixel across the edge, then white inside the dark band.
      const float alpha = std::clamp(0.5f - d / unit, 0.0f, 1.0f);
      const float white = std::clamp((-d - kOutline) / unit + 0.5f, 0.0f, 1.0f);
      uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.size + x) * 4];
      const auto level = static_cast<uint8_t>(std::lround(20 + white * 235));
      p[0] = p[1] = p[2] = level;
      p[3] = static_cast<uint8_t>(std::lround(alpha * 255));
    }
  return image;
}

}  // namespace mf::desktop
