#include "platform/engine/Trig.h"

#include <cmath>
#include <limits>

namespace mf {

namespace {

constexpr double kPi = 3.141592653589793238;
constexpr double kHalfPi = 1.570796326794896619;
constexpr double kTwoOverPi = 0.636619772367581343;
// pi/2 in three parts, the first two short enough that k times them is exact for the turns a
// game gives (|k| below 2^20): the reduction keeps its precision.
constexpr double kHalfPi1 = 1.57079632673412561417e+00;
constexpr double kHalfPi2 = 6.07710050650619224932e-11;
constexpr double kHalfPi3 = 2.02226624879595063154e-21;

// sin and cos on [-pi/4, pi/4], Taylor series to well below a double's last bit there.
double SinKernel(double r) {
  const double r2 = r * r;
  double p = 1.0 / 355687428096000.0;  // 1/17!
  p = p * r2 - 1.0 / 1307674368000.0;  // 1/15!
  p = p * r2 + 1.0 / 6227020800.0;     // 1/13!
  p = p * r2 - 1.0 / 39916800.0;       // 1/11!
  p = p * r2 + 1.0 / 362880.0;         // 1/9!
  p = p * r2 - 1.0 / 5040.0;           // 1/7!
  p = p * r2 + 1.0 / 120.0;            // 1/5!
  p = p * r2 - 1.0 / 6.0;              // 1/3!
  return r + r * r2 * p;
}

double CosKernel(double r) {
  const double r2 = r * r;
  double p = 1.0 / 6402373705728000.0;  // 1/18!
  p = p * r2 - 1.0 / 20922789888000.0;  // 1/16!
  p = p * r2 + 1.0 / 87178291200.0;     // 1/14!
  p = p * r2 - 1.0 / 479001600.0;       // 1/12!
  p = p * r2 + 1.0 / 3628800.0;         // 1/10!
  p = p * r2 - 1.0 / 40320.0;           // 1/8!
  p = p * r2 + 1.0 / 720.0;             // 1/6!
  p = p * r2 - 1.0 / 24.0;              // 1/4!
  p = p * r2 + 0.5;
  return 1.0 - r2 * p;
}

// x = k * pi/2 + r with |r| <= pi/4 (about); the quarter turn k modulo 4 comes back.
double Reduce(double x, int* pQuarter) {
  const double k = std::floor(x * kTwoOverPi + 0.5);
  const double r = ((x - k * kHalfPi1) - k * kHalfPi2) - k * kHalfPi3;
  const double q = k - 4.0 * std::floor(k * 0.25);
  *pQuarter = static_cast<int>(q);
  return r;
}

// atan on [0, 1]: two halvings of the angle (tan(a/2) = t / (1 + sqrt(1 + t^2))) bring it
// below tan(pi/16), where the series converges quickly.
double AtanUnit(double t) {
  for (int i = 0; i < 2; ++i) t = t / (1.0 + std::sqrt(1.0 + t * t));
  const double t2 = t * t;
  double p = 0;
  for (int n = 25; n >= 3; n -= 2) p = p * t2 + ((n / 2) % 2 == 0 ? 1.0 : -1.0) / n;
  return 4.0 * (t + t * t2 * p);
}

double Atan(double t) {
  const double a = std::fabs(t);
  const double r = a <= 1.0 ? AtanUnit(a) : kHalfPi - AtanUnit(1.0 / a);
  return t < 0 ? -r : r;
}

double Atan2Double(double y, double x) {
  if (std::isnan(x) || std::isnan(y)) return std::numeric_limits<double>::quiet_NaN();
  const double sign = std::signbit(y) ? -1.0 : 1.0;
  if (std::isinf(x) || std::isinf(y)) {
    if (std::isinf(x) && std::isinf(y)) return sign * (x > 0 ? kPi / 4 : 3 * kPi / 4);
    if (std::isinf(y)) return sign * kHalfPi;
    return x > 0 ? sign * 0.0 : sign * kPi;
  }
  if (y == 0) return std::signbit(x) ? sign * kPi : sign * 0.0;
  if (x == 0) return sign * kHalfPi;
  const double a = Atan(std::fabs(y) / std::fabs(x));
  return sign * (x > 0 ? a : kPi - a);
}

}  // namespace

float Sin(float pRadians) {
  if (!std::isfinite(pRadians)) return std::numeric_limits<float>::quiet_NaN();
  if (pRadians == 0) return pRadians;  // keeps the sign of a zero
  int quarter = 0;
  const double r = Reduce(pRadians, &quarter);
  switch (quarter) {
    case 0: return static_cast<float>(SinKernel(r));
    case 1: return static_cast<float>(CosKernel(r));
    case 2: return static_cast<float>(-SinKernel(r));
    default: return static_cast<float>(-CosKernel(r));
  }
}

float Cos(float pRadians) {
  if (!std::isfinite(pRadians)) return std::numeric_limits<float>::quiet_NaN();
  int quarter = 0;
  const double r = Reduce(pRadians, &quarter);
  switch (quarter) {
    case 0: return static_cast<float>(CosKernel(r));
    case 1: return static_cast<float>(-SinKernel(r));
    case 2: return static_cast<float>(-CosKernel(r));
    default: return static_cast<float>(SinKernel(r));
  }
}

float Atan2(float pY, float pX) { return static_cast<float>(Atan2Double(pY, pX)); }

float Asin(float pValue) {
  if (!(pValue >= -1.0f && pValue <= 1.0f)) return std::numeric_limits<float>::quiet_NaN();
  if (pValue == 0) return pValue;
  const double s = pValue;
  return static_cast<float>(Atan2Double(s, std::sqrt((1.0 - s) * (1.0 + s))));
}

}  // namespace mf
