/*
 * Moves the top edge once, in OnCreate, if the screen test says yes. That test tries the two
 * numbers in an iPhone model text first and falls back to the ratio of height to width when they
 * are missing or do not settle it.
 */
#include "ui/XAdaptor.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace {

// Screens of the first notched phones: 812 x 375 points.
constexpr float kNotchedRatio = 2.1653333f;
constexpr float kRatioTolerance = 0.01f;

// A whole number as a phone's model text spells it: optional spaces, an optional sign, digits,
// optional spaces; nothing else, and within the int range.
bool ParseInt(const std::string& pText, int& pOut) {
  size_t i = 0;
  const size_t n = pText.size();
  while (i < n && std::isspace(static_cast<unsigned char>(pText[i]))) ++i;
  bool negative = false;
  if (i < n && (pText[i] == '+' || pText[i] == '-')) negative = pText[i++] == '-';
  const size_t digitsStart = i;
  long long value = 0;
  while (i < n && std::isdigit(static_cast<unsigned char>(pText[i]))) {
    value = value * 10 + (pText[i] - '0');
    // Stopping here keeps long digit runs from overflowing value. The one extra unit lets
    // -2147483648 through; the range check after the sign rejects +2147483648.
    if (value > static_cast<long long>(INT_MAX) + 1) return false;
    ++i;
  }
  if (i == digitsStart) return false;
  while (i < n && std::isspace(static_cast<unsigned char>(pText[i]))) ++i;
  if (i != n) return false;
  if (negative) value = -value;
  if (value > INT_MAX || value < INT_MIN) return false;
  pOut = static_cast<int>(value);
  return true;
}

std::vector<std::string> Split(const std::string& pText, char pSeparator) {
  std::vector<std::string> parts(1);
  for (char c : pText) {
    if (c == pSeparator)
      parts.emplace_back();
    else
      parts.back() += c;
  }
  return parts;
}

std::string RemoveAll(std::string pText, const std::string& pWhat) {
  // pWhat must not be empty: find would keep matching at the same place and the loop would not
  // end.
  for (size_t at = pText.find(pWhat); at != std::string::npos; at = pText.find(pWhat, at))
    pText.erase(at, pWhat.size());
  return pText;
}

}  // namespace

bool XAdaptor::IsIphoneX() {
  const mf::ScreenPixels screen = mf::Application::ScreenSize();
  return IsIphoneX(mf::Application::DeviceModel(), screen.width, screen.height);
}

bool XAdaptor::IsIphoneX(const std::string& pDeviceModel, int pScreenWidth, int pScreenHeight) {
  if (pDeviceModel.find("iPhone") != std::string::npos) {
    const std::vector<std::string> parts = Split(RemoveAll(pDeviceModel, "iPhone"), ',');
    int major = 0;
    int minor = 0;
    // "iPhone12,8" gives 12 and 8 and returns false without looking at the screen, while
    // "iPhone10,4" matches no model rule and goes on to the ratio.
    if (parts.size() >= 2 && ParseInt(parts[0], major) && ParseInt(parts[1], minor)) {
      // By model where the model says it; the rest by the screen's shape.
      if (major == 12) return minor != 8;
      if (major > 10) return true;
      if (major == 10 && (minor == 3 || minor == 6)) return true;
    }
  }
  if (pScreenWidth == 0) return false;
  // Height over width, so only an upright size can match: 828 x 1792 gives about 2.164 and passes,
  // 1792 x 828 gives about 0.46 and fails.
  const float ratio = static_cast<float>(pScreenHeight) / static_cast<float>(pScreenWidth);
  return std::fabs(ratio - kNotchedRatio) <= kRatioTolerance;
}

void XAdaptor::OnCreate() {
  mRect = dynamic_cast<mf::RectTransform*>(&GetTransform());
  if (!mRect || !IsIphoneX()) return;
  const mf::Vec2 max = mRect->OffsetMax();
  // The old y is replaced, not added to: with y at -10 and OffsetY 65 the result is -65, not -75.
  mRect->SetOffsets(mRect->OffsetMin(), {max.x, -OffsetY});
}
