#include "platform/backend/desktop/DesktopNotifications.h"

#include <nlohmann/json.hpp>

#include <utility>

#include "platform/engine/Log.h"
#include "platform/storage/AtomicFile.h"

namespace mf::desktop {

DesktopNotifications::DesktopNotifications(std::filesystem::path pDataDir)
    : mDataDir(std::move(pDataDir)) {
  if (mDataDir.empty()) return;
  const std::filesystem::path file = mDataDir / kFileName;
  std::string text, why;
  switch (ReadWholeFile(file, text, &why)) {
    case ReadStatus::Missing: return;
    case ReadStatus::Unreadable:
      Log::Warning("notifications: " + why + "; starting with no plan");
      return;
    case ReadStatus::Ok: break;
  }
  // The plan is no record of the player's: a damaged one is replaced by the next change.
  if (!Parse(text, mPlan))
    Log::Warning("notifications: " + file.string() + " is not a plan; starting with none");
}

void DesktopNotifications::Schedule(const std::string& pText, DateTime pAt) {
  mPlan.push_back({pText, pAt});
  Write();
}

void DesktopNotifications::ClearAll() {
  mPlan.clear();
  Write();
}

std::string DesktopNotifications::Format(const std::vector<PlannedNotification>& pPlan) {
  nlohmann::json list = nlohmann::json::array();
  for (const PlannedNotification& p : pPlan)
    list.push_back({{"at", p.at.ToString()}, {"text", p.text}});
  nlohmann::json doc = {{"notifications", std::move(list)}};
  // A text that is not UTF-8 keeps its place with replacement characters rather than failing.
  return doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

bool DesktopNotifications::Parse(const std::string& pText,
                                 std::vector<PlannedNotification>& pPlan) {
  pPlan.clear();
  const nlohmann::json doc = nlohmann::json::parse(pText, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return false;
  const auto list = doc.find("notifications");
  if (list == doc.end() || !list->is_array()) return false;
  std::vector<PlannedNotification> plan;
  for (const nlohmann::json& item : *list) {
    if (!item.is_object()) return false;
    const auto at = item.find("at");
    const auto text = item.find("text");
    if (at == item.end() || text == item.end() || !at->is_string() || !text->is_string())
      return false;
    const std::optional<DateTime> when = DateTime::Parse(at->get<std::string>());
    if (!when) return false;
    plan.push_back({text->get<std::string>(), *when});
  }
  pPlan = std::move(plan);
  return true;
}

void DesktopNotifications::Write() {
  if (mDataDir.empty()) {
    if (!mToldNoDir) Log::Warning("notifications: no data directory; the plan is not written");
    mToldNoDir = true;
    return;
  }
  // A failure is logged by the writer; the plan in memory stays as asked.
  WriteFileAtomic(mDataDir / kFileName, Format(mPlan));
}

}  // namespace mf::desktop
