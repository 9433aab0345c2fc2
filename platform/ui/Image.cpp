#include "platform/ui/Image.h"

#include <algorithm>

namespace mf {

void Image::SetFillAmount(float pAmount) {
  // Written so that NaN lands on 0 rather than slipping through the clamp.
  mFillAmount = pAmount > 0.0f ? std::min(pAmount, 1.0f) : 0.0f;
}

Image::FillOrigin Image::EffectiveFillOrigin() const {
  switch (mFillMethod) {
    case FillMethod::Horizontal:
      return mFillOrigin == FillOrigin::Right ? FillOrigin::Right : FillOrigin::Left;
    case FillMethod::Vertical:
      return mFillOrigin == FillOrigin::Top ? FillOrigin::Top : FillOrigin::Bottom;
    case FillMethod::Radial360: break;
  }
  return mFillOrigin;
}

}  // namespace mf
