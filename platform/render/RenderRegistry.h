#pragma once
// What the renderer reads, kept by each engine: its enabled cameras, lights, renderers and
// world labels, each list in the order they were enabled, and the pictures a renderer is asked
// to draw ahead (MeshPicture::Prepare).
#include <memory>
#include <vector>

#include "platform/engine/OrderedRegistry.h"

namespace mf {

class Camera;
class Light;
class MeshRenderer;
class TextMesh;
struct MeshPicture;

struct RenderRegistry {
  OrderedRegistry<Camera> cameras;
  OrderedRegistry<Light> lights;
  OrderedRegistry<MeshRenderer> renderers;
  OrderedRegistry<TextMesh> texts;
  std::vector<std::shared_ptr<const MeshPicture>> preparedPictures;
};

}  // namespace mf
