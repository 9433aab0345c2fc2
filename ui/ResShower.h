#pragma once
// The coin counter inside the top bar: the number, a change label that pops the gained or lost
// amount, and a shower of coins that flies into the counter while the number counts up.
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/tween/Tween.h"

namespace mf {
class Camera;
class GameObject;
class RectTransform;
class Text;
}  // namespace mf

class ResShower : public mf::Component {
 public:
  std::function<void()> DelCoinRefresh;

  // Widgets, set by the scene.
  mf::Ref<mf::GameObject> mTplCurrency;  // a template object (mf::CreateTemplate), inactive
  mf::Ref<mf::RectTransform> mRctBg;
  mf::Ref<mf::RectTransform> mRctCurrencyIcon;
  mf::Ref<mf::Text> mTxtCurrency;
  mf::Ref<mf::Text> mTxtCurrencyChange;
  mf::Color mAddColor{0.2f, 0.8f, 0.2f, 1};
  mf::Color mReduceColor{0.9f, 0.2f, 0.2f, 1};

  void Init(mf::Camera* pMainCam, mf::Camera* pUICam);
  void RefreshCoin(int pCount);
  void FlyCoins(mf::Vec3 pWorldPos, int pFlyCount, int pCoinCount, int pFinalCount);
  void PopCoinChange(int pChangedNum);
  void FlyOneCoin(mf::Vec3 pWorldPos, float pDelay);
  mf::Routine SeperatlyAddCoin(float pFlyDelta, int pFlyCount, int pCoinCount);
  void AddCoins(int pAddCount);
  void ShowNotEnoughCoin();
  void PunchIcon(mf::RectTransform* pRect);
  static mf::Vec2 GetLocalPosInRect(mf::Vec3 pWorldPos, mf::RectTransform* pRect,
                                    mf::Camera* pMainCam, mf::Camera* pUICam);

  int CurrentNum() const { return mCurrentNum; }
  int FinalCount() const { return mFinalCount; }

 protected:
  uint32_t HookMask() const override { return 0; }

 private:
  mf::Sequence mPopTweenSequence, mFadeTweenSequence;
  mf::Ref<mf::Camera> mMainCam, mUICam;
  int mCurrentNum = 0;
  int mFinalCount = 0;
  mf::Vec2 mChangeOriginalPos;
};
