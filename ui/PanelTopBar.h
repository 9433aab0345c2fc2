#pragma once
// The coin counter at the top of the screen, open for the whole level, and a debugging read-out
// of both armies' battle power.
#include <functional>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "ui/BasePanel.h"

namespace mf {
class GameObject;
class Text;
}  // namespace mf
class ResShower;

class PanelTopBar : public BasePanel {
 public:
  std::function<void()> DelCoinRefresh;

  // Widgets, set by the scene.
  mf::Ref<ResShower> mShower;
  mf::Ref<mf::GameObject> mGobBP;
  mf::Ref<mf::Text> mTxtPlayerBP;
  mf::Ref<mf::Text> mTxtEnemyBP;

  void OnOpen() override;
  // One flying coin per 50 coins (3 to 20), ending on the saved coin total.
  void FlyCoin(mf::Vec3 pPos, int pAdd);
  void PopCoin(int pDelta);
  void RefreshCoin();
  void ShowBP(bool pShow);
  // "Player:" / "Enemy:" followed by the number.
  void SetPlayerBP(int pPlayerBP);
  void SetEnemyBP(int pEnemyBP);
  void NotifyCoinRefresh();
};
