#include "platform/backend/desktop/FramePacing.h"

#include <cmath>

namespace mf::desktop {

double PacedFrameSeconds(double pMeasured, int pRefreshRate, bool pVsyncPaces) {
  if (!pVsyncPaces || pRefreshRate <= 0) return pMeasured;
  const double period = 1.0 / pRefreshRate;
  return std::abs(pMeasured - period) <= period * 0.1 ? period : pMeasured;
}

}  // namespace mf::desktop
