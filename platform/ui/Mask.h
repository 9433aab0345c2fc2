#pragma once
// Clips drawing and UI hits below it to its rectangle.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace mf {

// Clips what is drawn below it, and what the UI ray cast hits there, to its own rectangle
// (masks nest by intersecting). With ShowMaskGraphic off the mask's own image is not drawn but
// still clips.
class Mask : public Component {
 public:
  bool ShowMaskGraphic() const { return mShowMaskGraphic; }
  void SetShowMaskGraphic(bool pShow) { mShowMaskGraphic = pShow; }
  // The intersection of the rectangles of the enabled masks on pObject's ancestors (pObject's
  // own mask included when pIncludeSelf); the whole canvas when there are none.
  static Rect ClipRect(const GameObject& pObject, bool pIncludeSelf);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool mShowMaskGraphic = true;
};

}  // namespace mf
