#pragma once
// The ad adapter's contract as the ad manager uses it, the statuses a rewarded show reports, and
// the position record a request travels with.
#include <cstdint>
#include <functional>
#include <string>

enum class QirvoVideoStatus : int32_t { SUCCESS = 0, FAIL = 1, CANCEL = 2, SHOW = 3, CLOSE = 4 };

// "SUCCESS", "FAIL", ...
const char* ToString(QirvoVideoStatus pStatus);

class QirvoVideoPlace {
 public:
  QirvoVideoPlace(std::string pClickPlace, std::string pShowPlace, std::string pRewardPlace)
      : ClickPlace(std::move(pClickPlace)),
        ShowPlace(std::move(pShowPlace)),
        RewardPlace(std::move(pRewardPlace)) {}
  std::string ClickPlace;
  std::string ShowPlace;
  std::string RewardPlace;
};

class IQirvoAdInterface {
 public:
  virtual ~IQirvoAdInterface() = default;
  // Prepares the mediation SDK and registers for its events.
  virtual void Init() = 0;
  // The callback hears true once an ad is loaded, false when the load failed. Only the latest
  // callback is kept.
  virtual void LoadVideo(std::function<void(bool)> _callback) = 0;
  // SHOW when displayed; on dismissal CLOSE, then SUCCESS (rewarded) or CANCEL; FAIL when it
  // cannot be displayed. Only the latest callback is kept.
  virtual void ShowVideo(std::function<void(QirvoVideoStatus)> _callback) = 0;
  virtual bool IsReadyVideo() = 0;
};
