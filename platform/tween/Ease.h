#pragma once
// Easing curves: how a tween's progress (0..1 in time) becomes its progress in value. Content
// and tools name curves by their names ("OutCubic"), so every curve has one.
#include <optional>
#include <span>
#include <string_view>

namespace mf {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InSine,
  OutSine,
  InOutSine,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// The curve at time pT. Exactly 0 at pT <= 0 and exactly 1 at pT >= 1, so a tween always
// starts and lands on its values; in between Back and Elastic overshoot (Back by 1.70158,
// Elastic with amplitude 1 and period 0.3, 0.45 for InOut).
float Evaluate(Ease pEase, float pT);

// "OutCubic" for Ease::OutCubic.
std::string_view EaseName(Ease pEase);
// The curve of that name, letter case ignored ("outcubic" works too); nothing for an unknown
// name, which the caller reports with the file and field it came from.
std::optional<Ease> EaseFromName(std::string_view pName);
// Every curve, in declaration order.
std::span<const Ease> AllEases();

}  // namespace mf
