#pragma once
// The UI ray cast: which widgets lie under a point of the canvas, topmost first. The pointer
// router asks it where a press lands, and whether the pointer is over the UI
// (Pointer::IsOverUI). One per engine, in the engine's home.
#include <vector>

#include "platform/engine/Math.h"

namespace mf {

class Engine;
class GameObject;
class Graphic;

struct UiHit {
  Graphic* graphic = nullptr;
  GameObject* object = nullptr;  // the graphic's object
};

// A graphic is hit when it is a ray cast target, enabled and not waiting for destruction, on
// an object active in the hierarchy and not waiting for destruction, under an enabled canvas;
// its canvas rectangle contains the point (left and bottom edges in, right and top out); the
// point lies inside the rectangle of every enabled mask on its object and above it; and no
// enabled fade group on its object or above it has blocks-raycasts off. Alpha does not
// matter. Order: canvases by sort order, highest first (ties: the one enabled later first);
// within a canvas the reverse of the drawing order (depth first, parent before children,
// children in sibling order, an object's graphics in component order), so the last drawn,
// the topmost, comes first. A canvas below another canvas is a canvas of its own: the outer
// one's walk stops at it, and it takes its place among all canvases by its own sort order,
// still inside the masks and fade groups above it.
class EventSystem {
 public:
  // The UI module's install: pEngine's event system. It has no phase of its own: the pointer
  // router and the game ask it.
  static void Install(Engine& pEngine);
  // The current engine's event system; null when no engine runs.
  static EventSystem* Current();
  // Every raycast-target graphic under the canvas point, topmost first.
  std::vector<UiHit> RaycastAll(Vec2 pScreen) const;
  // The same into pOut (cleared first), for callers that keep a buffer.
  void RaycastAll(Vec2 pScreen, std::vector<UiHit>& pOut) const;
  // The topmost hit, or an empty UiHit. Stops at the first hit.
  UiHit RaycastTop(Vec2 pScreen) const;

 private:
  Engine& GetEngine() const;
  // Hits go to pOut, or only the first is kept when pOut is null.
  void Raycast(Vec2 pScreen, std::vector<UiHit>* pOut, UiHit* pFirst) const;
  // Set by Install.
  Engine* mEngine = nullptr;
};

}  // namespace mf
