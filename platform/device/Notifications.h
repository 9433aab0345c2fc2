#pragma once
// Local notifications: a text the device shows at a local date and time, even when the game
// is not running.
#include <string>
#include <vector>

#include "platform/engine/DateTime.h"

namespace mf {

// One notification of a plan.
struct PlannedNotification {
  std::string text;
  DateTime at;
  bool operator==(const PlannedNotification&) const = default;
};

class Notifications {
 public:
  virtual ~Notifications() = default;
  // Adds pText at pAt (the clock's local time) to the plan.
  virtual void Schedule(const std::string& pText, DateTime pAt) = 0;
  // Empties the plan.
  virtual void ClearAll() = 0;
  // The notifications scheduled since the last ClearAll, in the order they were scheduled.
  virtual const std::vector<PlannedNotification>& Plan() const = 0;
};

}  // namespace mf
