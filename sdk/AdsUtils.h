#pragma once
// The game's wrapper for rewarded advertisements.
#include <functional>
#include <string>

struct AdsUtils {
  // Requests a rewarded ad at pAdPos; pSuccessCallback runs only when the reward is earned.
  // When no ad can be shown, the "NoAdsTip" tip is shown instead (through the handler the UI
  // installs: see SetNoAdsHandler).
  static void PlayReward(const std::string& pAdPos, std::function<void()> pSuccessCallback);
  // The SDK layer sits below the UI, so the UI tells it how to show the no-ads tip
  // (UIUtils::ShowNoAdsTip). Held in the current engine's home.
  static void SetNoAdsHandler(std::function<void()> pHandler);
};
