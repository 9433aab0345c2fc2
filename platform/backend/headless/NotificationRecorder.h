#pragma once
// The headless notifications: the plan as it stands, and every request, oldest first.
#include <string>
#include <vector>

#include "platform/backend/headless/RequestLog.h"
#include "platform/device/Notifications.h"

namespace mf {

class NotificationRecorder : public Notifications {
 public:
  struct Request {
    enum class Kind { Schedule, ClearAll };
    Kind kind = Kind::Schedule;
    PlannedNotification notification;  // Schedule
  };

  void Schedule(const std::string& pText, DateTime pAt) override;
  void ClearAll() override;

  const std::vector<PlannedNotification>& Plan() const override { return mPlan; }
  const RequestLog<Request>::History& Requests() const { return mLog.Entries(); }

 private:
  std::vector<PlannedNotification> mPlan;
  RequestLog<Request> mLog;
};

}  // namespace mf
