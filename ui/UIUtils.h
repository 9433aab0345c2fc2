#pragma once
// Small helpers every panel uses: binding buttons with their click sound, tips, the coin
// animations of the top bar, and the short form of numbers (12.6K).
#include <functional>
#include <string>
#include <utility>

#include "device/AudioManager.h"
#include "platform/engine/Bind.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace mf {
class Button;
}

struct UIUtils {
  static constexpr int THOUSAND = 1000;
  static constexpr int MILLION = 1000000;
  static constexpr int BILLION = 1000000000;

  // Adds pDel to the button's click listeners, then a listener that plays Click at volume 1.
  // pSound has no effect: the sound is always Click. The listeners belong to the button.
  static void BindBtn(mf::Button* pBtn, std::function<void()> pDel,
                      AudioClipType pSound = AudioClipType::None);
  // The same, but the action belongs to pOwner: once it is gone the action is dropped (an owner
  // already gone adds none) and a click only plays the sound, which belongs to the button.
  static void BindBtn(mf::Button* pBtn, mf::Ref<mf::Object> pOwner, std::function<void()> pDel,
                      AudioClipType pSound = AudioClipType::None);
  // A bound call (mf::Bind) brings its owner, as above:
  //   UIUtils::BindBtn(mBtnClose.Get(), mf::Bind(this, &PanelDialog::OnClickClose));
  template <class TCall>
  requires mf::kIsBoundCall<TCall>
  static void BindBtn(mf::Button* pBtn, TCall&& pCall, AudioClipType pSound = AudioClipType::None) {
    mf::Ref<mf::Object> owner = pCall.Owner();
    BindBtn(pBtn, std::move(owner), std::function<void()>(std::forward<TCall>(pCall)), pSound);
  }
  // Opens PanelTips with pTips.
  static void ShowTips(const std::string& pTips);
  // ShowTips with the text of "NoAdsTip".
  static void ShowNoAdsTip();
  // ShowTips with the text of "SaveFailedTip": the progress cannot be saved (see
  // SaveFailureTip, which decides when).
  static void ShowSaveFailedTip();
  // Coin helpers: nothing when the scene has no top bar. pPos is a screen point in pixels.
  static void FlyCoin(mf::Vec3 pPos, int pAdd);
  static void DropCoin(int pDelta);
  static void RefreshCoin();
  // 9999 -> "9999", 10000 -> "10K", 12600 -> "12.6K", 1500000 -> "1.5M", 999999 -> "1000.0K".
  static std::string NumForShort(int pNum);
};
