#pragma once
// Local notifications on the desktop, which has no scheduler of its own: the plan is written
// to "notifications.json" in the data directory after every change (atomically), where a
// person or a tool can read what a phone would show. A plan left by an earlier run is read
// first, as a phone keeps its scheduled notifications across launches.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/device/Notifications.h"

namespace mf::desktop {

class DesktopNotifications : public Notifications {
 public:
  static constexpr const char* kFileName = "notifications.json";

  // pDataDir empty: the plan is kept only in memory (one warning at the first change).
  explicit DesktopNotifications(std::filesystem::path pDataDir);

  void Schedule(const std::string& pText, DateTime pAt) override;
  void ClearAll() override;

  const std::vector<PlannedNotification>& Plan() const override { return mPlan; }
  // The plan file's text for a plan: {"notifications": [{"at": "yyyy-MM-dd HH:mm:ss",
  // "text": ...}, ...]} in the order scheduled.
  static std::string Format(const std::vector<PlannedNotification>& pPlan);
  // The plan in a file's text; false when it is not one.
  static bool Parse(const std::string& pText, std::vector<PlannedNotification>& pPlan);

 private:
  void Write();

  std::filesystem::path mDataDir;
  std::vector<PlannedNotification> mPlan;
  bool mToldNoDir = false;
};

}  // namespace mf::desktop
