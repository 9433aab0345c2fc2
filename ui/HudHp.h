#pragma once
// A soldier's health bar over its head: red for the enemy's soldiers, green for the player's.
// The fight panel makes one per soldier and moves it every frame.
#include "platform/engine/Ref.h"
#include "ui/HUDBase.h"

namespace mf {
class Image;
class Transform;
}  // namespace mf

class HudHp : public HUDBase {
 public:
  // Widgets, set by the template.
  mf::Ref<mf::Transform> mTsfHp;  // the bar, scaled per soldier
  mf::Ref<mf::Image> mImgRedHp;
  mf::Ref<mf::Image> mImgGreenHp;

  // The bar's local scale becomes pScale on every axis; the red (pIsRed) or the green image is
  // used and shown, the other hidden.
  void InitHp(bool pIsRed, float pScale);
  // The used image's fill amount (current health / maximum health).
  void RefreshHp(float pRatio);

  mf::Image* ImgAvailable() const { return mImgAvailable.Get(); }

 private:
  mf::Ref<mf::Image> mImgAvailable;
};
