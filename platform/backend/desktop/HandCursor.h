#pragma once
// The mouse cursors of the drag, drawn by our own code: an open hand (palm, four fingers and a
// thumb spread) over a unit that may be picked up, and a closed one (a fist, the knuckles
// showing) while one is carried. White with a dark outline, smoothed edges, the rest clear.
#include <cstdint>
#include <vector>

namespace mf::desktop {

struct CursorImage {
  int size = 0;            // width and height in pixels
  int hotX = 0, hotY = 0;  // the pixel that points, from the top left
  // size x size pixels, rows top down, 4 bytes each: red, green, blue, alpha.
  std::vector<uint8_t> rgba;
};

CursorImage DrawHandCursor(bool pClosed, int pSize = 32);

}  // namespace mf::desktop
