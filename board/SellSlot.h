#pragma once
// The sell target beside the player's board: rises while a unit is dragged (once selling is
// open) and pays the unit's price when it is dropped there.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace mf {
class Material;
class MeshRenderer;
class TextMesh;
}  // namespace mf

class SellSlot : public mf::Component {
 public:
  // Authored.
  mf::Ref<mf::TextMesh> mTxtSellTag, mTxtSellPrice;
  mf::Ref<mf::MeshRenderer> mRdrPlane;
  std::shared_ptr<mf::Material> mMatNormal, mMatTouched;

  int CurPrice() const { return mCurSellPrice; }
  // To (0, 0, -14) when showing, (0, 0, -21) when hiding, 0.2 s linear; then the main panel's
  // bottom bar makes room (ShowBottom(!pShow)).
  void Show(bool pShow);
  void SetSellPrice(int pPrice);
  void SetTouched(bool pTouched);
  bool IsTouched() const { return mTouched; }
  // Shown: the last Show asked for the raised position.
  bool IsShown() const { return mShown; }
  void Sell();

 protected:
  uint32_t HookMask() const override { return 0; }

 private:
  int mCurSellPrice = 0;
  bool mTouched = false;
  bool mShown = false;
};
