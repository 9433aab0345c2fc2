#pragma once
// The fight overlay: the speed button (1 or 2) and the soldiers' health bars. Opened when the
// fight starts and closed at its end, which brings the game back to speed 1.
#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "ui/BasePanel.h"

namespace mf {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace mf

class HudHp;

class PanelGame : public BasePanel {
 public:
  // Widgets, set by the scene.
  mf::Ref<mf::RectTransform> mCtnHp;  // holds the bars; covers the canvas
  mf::Ref<mf::Text> mTxtSpeed;
  mf::Ref<mf::Button> mBtnSpeed;
  mf::Ref<mf::GameObject> mGobX1;     // the look of speed 1
  mf::Ref<mf::GameObject> mGobX2;     // the look of speed 2
  mf::Ref<mf::GameObject> mTplHudHp;  // a template object (mf::CreateTemplate), inactive
  // Never used: the scene has them, nothing shows them.
  mf::Ref<mf::Text> mTxtInkPercent;
  mf::Ref<mf::Image> mImgInkPercent;

  // The bars made in this fight, also those of dead soldiers (inactive then).
  const std::vector<mf::Ref<HudHp>>& HpBarList() const { return mHpBarList; }

  // The speed button only above level 2, then the speed's looks.
  void OnOpen() override;
  // The base hook, then speed 1.
  void OnClose() override;
  // "x " and the speed; the x1 look at speed 1, the x2 look at speed 2.
  void SetSpeedDisplay();
  // 1 -> 2 -> 1; going to 2 is reported with the level.
  void OnClickSpeed();
  // A bar over pOwnerTrans, pHOffset above it, red or green, scaled by pScale; kept in the
  // list. Null when the template cannot be cloned.
  HudHp* CreateHudHp(mf::Transform* pOwnerTrans, float pHOffset, bool pIsRed, float pScale);

 protected:
  // Binds the speed button.
  void OnCreate() override;
  // Moves every bar that is active in the hierarchy over its soldier. In the late update, so a
  // bar stands where its soldier's fixed steps of this frame left it.
  void OnLateUpdate() override;
  uint32_t HookMask() const override { return kHookLateUpdate | kHookEvents; }

 private:
  std::vector<mf::Ref<HudHp>> mHpBarList;
};
