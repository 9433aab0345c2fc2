/*
 * Turns a time from 0 to 1 into an eased position and translates between curves and their names.
 * Evaluate() settles the ends itself and passes only times strictly between them to Curve(), whose
 * formulas rely on that range. The name lookups and AllEases() draw on the single table kNames, so
 * a new curve needs both a case in Curve() and an entry there.
 */
#include "platform/tween/Ease.h"

#include <array>
#include <cmath>

namespace mf {

namespace {

// In double: the curves are short and the extra precision keeps the overshooting ones close
// to their closed forms near the ends.
constexpr double kPiD = 3.14159265358979323846;
// Sets how far the back curves overshoot: with this value InBack dips to about -0.1 near t = 0.42,
// and OutBack mirrors it by rising to about 1.1.
constexpr double kBack = 1.70158;
constexpr double kBackInOut = kBack * 1.525;
constexpr double kElasticPeriod = 0.3;
constexpr double kElasticPeriodInOut = 0.45;

double BounceOut(double t) {
  constexpr double kN = 7.5625;
  constexpr double kD = 2.75;
  if (t < 1.0 / kD) return kN * t * t;
  if (t < 2.0 / kD) {
    t -= 1.5 / kD;
    return kN * t * t + 0.75;
  }
  if (t < 2.5 / kD) {
    t -= 2.25 / kD;
    return kN * t * t + 0.9375;
  }
  t -= 2.625 / kD;
  return kN * t * t + 0.984375;
}

// Amplitude 1: the wave starts a quarter period before the curve's end.
double ElasticIn(double t, double pPeriod) {
  // This quarter-period shift makes the sine -1 at t = 1, so the negated product ends exactly at
  // 1.
  const double s = pPeriod / 4.0;
  return -std::pow(2.0, 10.0 * (t - 1.0)) * std::sin((t - 1.0 - s) * 2.0 * kPiD / pPeriod);
}

// The mirror image of ElasticIn(), equal to 1 - ElasticIn(1 - t). It starts exactly at 0 but only
// comes close to 1 at the end.
double ElasticOut(double t, double pPeriod) {
  const double s = pPeriod / 4.0;
  return std::pow(2.0, -10.0 * t) * std::sin((t - s) * 2.0 * kPiD / pPeriod) + 1.0;
}

double Curve(Ease pEase, double t) {
  switch (pEase) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1.0 - (1.0 - t) * (1.0 - t);
    // The InOut curves switch formulas at the middle, where both halves must give 0.5: here 2 *
    // 0.25 on the left and 1 - 1 / 2 on the right. At t = 0.75 the result is 1 - 0.25 / 2 = 0.875.
    case Ease::InOutQuad: return t < 0.5 ? 2.0 * t * t : 1.0 - std::pow(2.0 - 2.0 * t, 2.0) / 2.0;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1.0 - std::pow(1.0 - t, 3.0);
    case Ease::InOutCubic:
      return t < 0.5 ? 4.0 * t * t * t : 1.0 - std::pow(2.0 - 2.0 * t, 3.0) / 2.0;
    case Ease::InQuart: return std::pow(t, 4.0);
    case Ease::OutQuart: return 1.0 - std::pow(1.0 - t, 4.0);
    case Ease::InOutQuart:
      return t < 0.5 ? 8.0 * std::pow(t, 4.0) : 1.0 - std::pow(2.0 - 2.0 * t, 4.0) / 2.0;
    case Ease::InQuint: return std::pow(t, 5.0);
    case Ease::OutQuint: return 1.0 - std::pow(1.0 - t, 5.0);
    case Ease::InOutQuint:
      return t < 0.5 ? 16.0 * std::pow(t, 5.0) : 1.0 - std::pow(2.0 - 2.0 * t, 5.0) / 2.0;
    case Ease::InSine: return 1.0 - std::cos(t * kPiD / 2.0);
    case Ease::OutSine: return std::sin(t * kPiD / 2.0);
    case Ease::InOutSine: return -(std::cos(kPiD * t) - 1.0) / 2.0;
    // The exponential curves do not reach their ends exactly: at t = 0 this would give 2^-10,
    // about 0.001. Evaluate() returns the exact ends instead.
    case Ease::InExpo: return std::pow(2.0, 10.0 * t - 10.0);
    case Ease::OutExpo: return 1.0 - std::pow(2.0, -10.0 * t);
    case Ease::InOutExpo:
      return t < 0.5 ? std::pow(2.0, 20.0 * t - 10.0) / 2.0
                     : (2.0 - std::pow(2.0, -20.0 * t + 10.0)) / 2.0;
    // The root is real only for t up to 1, which Evaluate() guarantees.
    case Ease::InCirc: return 1.0 - std::sqrt(1.0 - t * t);
    case Ease::OutCirc: return std::sqrt(1.0 - (t - 1.0) * (t - 1.0));
    case Ease::InOutCirc:
      return t < 0.5 ? (1.0 - std::sqrt(1.0 - 4.0 * t * t)) / 2.0
                     : (std::sqrt(1.0 - std::pow(2.0 - 2.0 * t, 2.0)) + 1.0) / 2.0;
    case Ease::InBack: return (kBack + 1.0) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      const double u = t - 1.0;
      return 1.0 + (kBack + 1.0) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack: {
      const double u = 2.0 * t;
      if (t < 0.5) return u * u * ((kBackInOut + 1.0) * u - kBackInOut) / 2.0;
      // Shifts the second half to run from -1 to 0, so at t = 0.5 it starts at (-1 + 2) / 2 = 0.5,
      // where the first half ends.
      const double v = u - 2.0;
      return (v * v * ((kBackInOut + 1.0) * v + kBackInOut) + 2.0) / 2.0;
    }
    case Ease::InElastic: return ElasticIn(t, kElasticPeriod);
    case Ease::OutElastic: return ElasticOut(t, kElasticPeriod);
    case Ease::InOutElastic:
      // Each half is its curve squeezed into half the time, with the longer period.
      return t < 0.5 ? ElasticIn(2.0 * t, kElasticPeriodInOut) / 2.0
                     : 0.5 + ElasticOut(2.0 * t - 1.0, kElasticPeriodInOut) / 2.0;
    // Played backwards and upside down, so the small bounces come first.
    case Ease::InBounce: return 1.0 - BounceOut(1.0 - t);
    case Ease::OutBounce: return BounceOut(t);
    case Ease::InOutBounce:
      return t < 0.5 ? (1.0 - BounceOut(1.0 - 2.0 * t)) / 2.0
                     : (1.0 + BounceOut(2.0 * t - 1.0)) / 2.0;
  }
  // Reached only when no case matches; such a value behaves as Linear, in line with the fallback
  // of EaseName().
  return t;
}

struct Named {
  Ease ease;
  std::string_view name;
};

// The size must equal the number of entries: more entries would not compile, while fewer would
// leave blank ones that an empty name matches in EaseFromName().
constexpr std::array<Named, 31> kNames{{
    {Ease::Linear, "Linear"},           {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},         {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},         {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"},   {Ease::InQuart, "InQuart"},
    {Ease::OutQuart, "OutQuart"},       {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"},         {Ease::OutQuint, "OutQuint"},
    {Ease::InOutQuint, "InOutQuint"},   {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},         {Ease::InOutSine, "InOutSine"},
    {Ease::InExpo, "InExpo"},           {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},     {Ease::InCirc, "InCirc"},
    {Ease::OutCirc, "OutCirc"},         {Ease::InOutCirc, "InOutCirc"},
    {Ease::InBack, "InBack"},           {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},     {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},   {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBounce, "InBounce"},       {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
}};

constexpr std::array<Ease, kNames.size()> MakeAll() {
  std::array<Ease, kNames.size()> all{};
  for (size_t i = 0; i < kNames.size(); ++i) all[i] = kNames[i].ease;
  return all;
}
// Built from kNames at compile time, so the list and its order cannot drift from the names.
constexpr std::array<Ease, kNames.size()> kAll = MakeAll();

// Folds only the letters A to Z, independent of locale; other bytes must match exactly.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) {
      return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

float Evaluate(Ease pEase, float pT) {
  // Also catches NaN: a broken time never moves a value off its ends.
  if (!(pT > 0.0f)) return 0.0f;
  // Exact for every curve, including those whose formula misses 1, such as OutExpo with about
  // 0.999.
  if (pT >= 1.0f) return 1.0f;
  return static_cast<float>(Curve(pEase, pT));
}

std::string_view EaseName(Ease pEase) {
  for (const Named& n : kNames)
    if (n.ease == pEase) return n.name;
  return "Linear";
}

// "outquad" finds OutQuad. Unlike EaseName(), an unknown name gives no result instead of Linear,
// so the caller can tell.
std::optional<Ease> EaseFromName(std::string_view pName) {
  for (const Named& n : kNames)
    if (SameIgnoringCase(n.name, pName)) return n.ease;
  return std::nullopt;
}

// The span stays valid for the whole run, since kAll has static storage.
std::span<const Ease> AllEases() { return kAll; }

}  // namespace mf
