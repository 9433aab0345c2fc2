#pragma once
// What the renderer reads, kept by each engine: its enabled cameras, lights, renderers and
// world labels, each list in the order they were enabled.
#include "platform/engine/OrderedRegistry.h"

namespace mf {

class Camera;
class Light;
class MeshRenderer;
class TextMesh;

struct RenderRegistry {
  OrderedRegistry<Camera> cameras;
  OrderedRegistry<Light> lights;
  OrderedRegistry<MeshRenderer> renderers;
  OrderedRegistry<TextMesh> texts;
};

}  // namespace mf
