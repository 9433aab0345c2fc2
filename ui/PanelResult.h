#pragma once
// The end of every level, won or lost: pays the level's reward at once and counts it up, then
// offers a bonus. A needle sweeps over a bar of multiplier zones; the ad button freezes it and,
// once the advertisement pays out, pays the reward again times the zone's multiplier minus one.
// Either button then flies the coins to the top bar and reloads the game scene. Never closed:
// the reload removes it.
#include "platform/audio/AudioSource.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "ui/BasePanel.h"

namespace mf {
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace mf

class PanelResult : public BasePanel {
 public:
  // Widgets, set by the scene.
  mf::Ref<mf::GameObject> mGobWin, mGobLose;
  mf::Ref<mf::Text> mTxtCoin, mTxtAdCoin;
  mf::Ref<mf::RectTransform> mRctNeedle;
  mf::Ref<mf::Button> mBtnAdCoin, mBtnContinue;
  // Tuning, set by the scene. mRollArea: (left end, right end) of the needle's local x. The
  // zones: (from, to) of the needle's distance from the centre, from inclusive, to exclusive.
  mf::Vec2 mRollArea{-100, 100};
  mf::Vec2 m3XArea{0, 0};
  mf::Vec2 m2XArea{0, 0};
  mf::Vec2 m1_5XArea{0, 0};
  // Local units per second of game time.
  float mRollSpeed = 50;

  // Called once by the level flow right after opening; pTotalHurt is the damage the enemy army
  // received. Pays the base reward for the level just played.
  void InitResult(bool pWin, int pTotalHurt);
  // pArea.x <= pVal < pArea.y.
  static bool IsInArea(float pVal, mf::Vec2 pArea);
  // The multiplier under the needle, and the bonus it would pay on the ad button.
  void SetMultiple();
  void OnClickAdCoin();
  void OnClickContinue();
  // Hides both buttons, then reloads the game scene pWaitSeconds of game time later.
  void WaitForLoad(float pWaitSeconds);

  // The level's base reward: trunc(w x (1 + 0.5 x ((pLevel - 1) div 20)) x pTotalHurt x 10) in
  // single precision, w = 1 for a win and 0.5 for a loss.
  static int CountBaseCoin(bool pWin, int pLevel, int pTotalHurt);

  int BaseCoin() const { return mBaseCoin; }
  float Multiple() const { return mMultiple; }
  bool IsRolling() const { return mIsRolling; }
  int RollDir() const { return mRollDir; }
  mf::Vec3 NextPos() const { return mNextPos; }
  const mf::Ref<mf::AudioSource>& WheelAS() const { return mWheelAS; }

 protected:
  // Binds the two buttons.
  void OnCreate() override;
  // Moves the needle while it rolls.
  void OnUpdate() override;
  // The needle's sound goes with the panel: a scene that reloads under a sweeping needle must
  // not leave the loop ticking on the manager's object for the rest of the run.
  void OnDestroyed() override;
  uint32_t HookMask() const override { return kHookUpdate | kHookEvents; }

 private:
  // The advertisement paid out: the bonus on top of the base already paid.
  void OnAdReward();
  void StopWheelSound();
  // A step of the base reward's count-up.
  void ShowCountedCoin(int pValue);
  // The way out appears, unless the panel is already leaving.
  void ShowContinue();
  // Where the coins take off: the centre of the ad button, in screen pixels.
  mf::Vec3 AdCoinPos() const;
  int MultipliedCoin() const;

  int mBaseCoin = 200;
  float mMultiple = 1;
  bool mIsRolling = false;
  int mRollDir = 1;
  mf::Vec3 mNextPos;
  mf::Ref<mf::AudioSource> mWheelAS;
  // WaitForLoad has begun: the continue button's delayed showing must not bring it back.
  bool mIsLeaving = false;
};
