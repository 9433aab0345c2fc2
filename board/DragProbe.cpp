#include "board/DragProbe.h"

#include <vector>

#include "board/BlockManager.h"
#include "board/BlockSlot.h"
#include "board/SellSlot.h"
#include "core/Const.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace {
// The drag's ray reaches this far from the camera.
constexpr float kDragRayLength = 100.0f;
}  // namespace

DragProbe DragProbe::Cast(const mf::Camera& pCamera, mf::Vec2 pScreen, const BlockManager& pBoard) {
  const mf::Ray ray = pCamera.ScreenPointToRay(pScreen);
  const std::vector<mf::RaycastHit> hits =
      mf::Physics::RaycastAll(ray, kDragRayLength, Const::Layer::OpLayer());
  const int slotLayer = Const::Layer::BlockSlot();
  const int sellLayer = Const::Layer::SellSlot();
  const int groundLayer = Const::Layer::Ground();
  DragProbe probe;
  // Hits come nearest first. The scene has one sell slot and one ground; should there be more,
  // the farthest of each counts.
  for (const mf::RaycastHit& hit : hits) {
    mf::GameObject& go = hit.collider->GetGameObject();
    const int layer = go.Layer();
    if (layer == slotLayer) {
      BlockSlot* slot = go.GetComponent<BlockSlot>();
      if (!probe.slot && pBoard.IsOwnSlot(slot)) probe.slot = slot;
    } else if (layer == sellLayer) {
      if (auto* sell = go.GetComponent<SellSlot>()) probe.sellSlot = sell;
    } else if (layer == groundLayer) {
      probe.ground = hit.point;
    }
  }
  return probe;
}
