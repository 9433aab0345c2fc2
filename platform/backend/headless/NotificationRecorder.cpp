#include "platform/backend/headless/NotificationRecorder.h"

namespace mf {

void NotificationRecorder::Schedule(const std::string& pText, DateTime pAt) {
  mPlan.push_back({pText, pAt});
  mLog.Add({Request::Kind::Schedule, {pText, pAt}});
}

void NotificationRecorder::ClearAll() {
  mPlan.clear();
  mLog.Add({Request::Kind::ClearAll, {}});
}

}  // namespace mf
