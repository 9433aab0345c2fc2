#include "platform/input/Pointer.h"

namespace mf {

namespace {
struct PointerState {
  Vec2 position;
  bool down = false;
  bool reportedDown = false;
  Vec2 reportedPosition;
  bool wentDown = false;
  bool wentUp = false;
};
PointerState& P() {
  static PointerState p;
  return p;
}
}  // namespace

void Pointer::Report(Vec2 pPosition, bool pIsDown) {
  P().reportedPosition = pPosition;
  P().reportedDown = pIsDown;
}

void Pointer::BeginFrame() {
  PointerState& p = P();
  p.wentDown = p.reportedDown && !p.down;
  p.wentUp = !p.reportedDown && p.down;
  p.down = p.reportedDown;
  p.position = p.reportedPosition;
}

Vec2 Pointer::Position() { return P().position; }
bool Pointer::IsDown() { return P().down; }
bool Pointer::WentDown() { return P().wentDown; }
bool Pointer::WentUp() { return P().wentUp; }

}  // namespace mf
