#pragma once
// The base of what a canvas draws: a colour, a tint and whether the UI ray cast hits it.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace mf {

// The base of everything a canvas draws: a colour (alpha included) and whether the UI ray cast
// hits it. The tint is a second colour that multiplies the first when drawn; buttons use it
// for their pressed and disabled looks, so tweens of the colour and the look never fight.
class Graphic : public Component {
 public:
  Color GetColor() const { return mColor; }
  void SetColor(Color pColor) { mColor = pColor; }
  float Alpha() const { return mColor.a; }
  void SetAlpha(float pAlpha) { mColor.a = pAlpha; }
  Color Tint() const { return mTint; }
  void SetTint(Color pTint) { mTint = pTint; }
  bool RaycastTarget() const { return mRaycastTarget; }
  void SetRaycastTarget(bool pTarget) { mRaycastTarget = pTarget; }
  // The rectangle of the graphic's object in canvas pixels (empty without a RectTransform).
  Rect CanvasRect() const;

 protected:
  explicit Graphic(Color pColor) : mColor(pColor) {}
  // Final: the UI ray cast learns through them which graphics are in effect.
  void OnEnable() final;
  void OnDisable() final;
  // Images and texts are drawn from the canvas; a fight shows a few hundred health bars, and
  // each frame's passes would visit their graphics for nothing.
  uint32_t HookMask() const override { return 0; }

 private:
  Color mColor;
  Color mTint = Color::White();
  bool mRaycastTarget = true;
};

}  // namespace mf
