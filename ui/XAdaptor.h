#pragma once
// Moves a rectangle's top edge down on phones whose screen has a notch.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace mf {
class RectTransform;
}

class XAdaptor : public mf::Component {
 public:
  // How far the top edge moves down on a notched screen, in canvas pixels. Set by the scene.
  float OffsetY = 65.0f;

  // The notched-screen test on the running device (its model and screen size).
  static bool IsIphoneX();
  // The same test on a given model text and screen size in pixels.
  static bool IsIphoneX(const std::string& pDeviceModel, int pScreenWidth, int pScreenHeight);

 protected:
  // Takes the own rectangle and, on a notched screen, sets its upper-right offset's y to
  // -OffsetY (x kept).
  void OnCreate() override;
  uint32_t HookMask() const override { return 0; }

 private:
  mf::Ref<mf::RectTransform> mRect;
};
