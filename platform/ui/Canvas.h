#pragma once
// The root of a UI tree: a screen-space canvas, drawn in sort order.
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace mf {

// Screen-space canvas over the whole 1080x1920 logical screen; higher sort orders draw on top.
class Canvas : public Component {
 public:
  int SortOrder() const { return mSortOrder; }
  void SetSortOrder(int pOrder) { mSortOrder = pOrder; }
  // The current engine's enabled canvases on active objects, by sort order (ties by the order
  // they were enabled): the order they are drawn in.
  static std::vector<Canvas*> All();
  static std::vector<Canvas*> All(Engine& pEngine);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void RefreshRectangle();
  int mSortOrder = 0;
  int mRegistrySlot = -1;
};

}  // namespace mf
