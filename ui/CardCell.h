#pragma once
// One card of the book or of the new-card panel: its picture, name, damage and hit points, and
// the owned or locked face.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace mf {
class GameObject;
class Image;
class Text;
}  // namespace mf

class CardCell : public mf::Component {
 public:
  // Widgets, set by the scene.
  mf::Ref<mf::Image> mImgIcon;
  mf::Ref<mf::Text> mTxtName, mTxtDamage, mTxtHp;
  mf::Ref<mf::GameObject> mGobNormal, mGobLock;

  // Paints the card pCardID: picture, name, damage, hit points, and the owned or the locked
  // face. A card the configuration does not know changes nothing (a warning says so); a card
  // without an icon shows no picture; a locked card shows its icon's silhouette, if it has one.
  void InitCell(const std::string& pCardID, bool pLocked);
  // What the last InitCell showed ("" before the first).
  const std::string& CardID() const { return mCardID; }
  bool IsLocked() const { return mLocked; }

 protected:
  uint32_t HookMask() const override { return 0; }

 private:
  std::string mCardID;
  bool mLocked = false;
};
