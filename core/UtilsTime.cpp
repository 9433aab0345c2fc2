// Utils: the game's speed and time stamps.
#include "core/Utils.h"
#include "platform/engine/Time.h"

namespace {
const mf::DateTime kEpoch = mf::DateTime::FromParts(1970, 1, 1);
}  // namespace

void Utils::SetGameSpeed(float pSpeed) {
  mf::Time::SetScale(pSpeed);
  mf::Time::SetFixedDelta(mf::Time::Scale() * 0.02f);
}

int64_t Utils::DateToTimestamp(const mf::DateTime& pDate) {
  return (pDate.Ticks() - kEpoch.Ticks()) / mf::DateTime::kTicksPerSecond;
}

mf::DateTime Utils::TimestampToDate(int64_t tTimestamp) {
  return mf::DateTime(kEpoch.Ticks() + tTimestamp * mf::DateTime::kTicksPerSecond);
}
