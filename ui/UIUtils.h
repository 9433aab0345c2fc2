#pragma once
// Small helpers every panel uses: binding buttons with their click sound, tips, the coin
// animations of the top bar, and the short form of numbers (12.6K).
#include <functional>
#include <string>

#include "device/AudioManager.h"
#include "platform/engine/Math.h"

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
  // Opens PanelTips with pTips.
  static void ShowTips(const std::string& pTips);
  // ShowTips with the text of "NoAdsTip".
  static void ShowNoAdsTip();
  // Coin helpers: nothing when the scene has no top bar. pPos is a screen point in pixels.
  static void FlyCoin(mf::Vec3 pPos, int pAdd);
  static void DropCoin(int pDelta);
  static void RefreshCoin();
  // 9999 -> "9999", 10000 -> "10K", 12600 -> "12.6K", 1500000 -> "1.5M", 999999 -> "1000.0K".
  static std::string NumForShort(int pNum);
};
