#pragma once
// The ad manager. This much of it is the new-user milestones that every rewarded display
// counts towards; the rewarded flow itself (loading, retries, showing, focus, the ad events)
// is built on it.
#include <functional>

#include "sdk/IQirvoAdInterface.h"
#include "sdk/QirvoSingletonComponent.h"

class QirvoAdManager : public Qirvo::QirvoSingletonComponent<QirvoAdManager> {
 public:
  // On every rewarded display (_video true): while new-user counting is open, counts it under
  // "VideoShowCount" and sends "new_user_ads_count" to the attribution service once the count
  // reaches NewUserAdsCount; true once it has. Counting closed: false, nothing counted.
  bool IncreateVideoAndIntersitialShowCount(bool _video);
  // On every display: marks the conversion-value update done for a new user (Android sends
  // nothing more).
  void CheckIn24UploadToConversionValue();

  // The rewarded flow (QirvoAdManagerRewarded.cpp): the adapter, the preload, reloads after use
  // or failure with a budget of immediate retries, the reachability check before every load,
  // readiness, the show with its statuses and events, and the screen and audio handed to the ad
  // and back.
  static constexpr int RETRY_TIMES_COUNT = 3;
  // Applies the log switch; the first call also starts the adapter and the preload.
  void Init();
  void LoadVideo();
  void ReloadVideo();
  // True when the ad was handed to the adapter; otherwise _callback has had FAIL.
  bool ShowVideo(std::function<void(QirvoVideoStatus)> _callback,
                 const QirvoVideoPlace& _videoPlace);
  // Asks the adapter; not ready starts a load.
  bool IsReadyVideo();
  void SetGameFocusAction(std::function<void(bool)> pGameFocusAction);
  // The listener, or without one the game's audio paused (false) and resumed (true).
  void FocusOnGame(bool pFocus);
  int RemainingRetries() const { return m_videoRetryTimes; }
  bool IsInitialized() const { return m_initialized; }
  // The adapter in use (tests hand a fake to UseAdapter before Init; Init keeps it).
  IQirvoAdInterface* Adapter() const { return qirvoAds; }
  void UseAdapter(IQirvoAdInterface* pAdapter) { qirvoAds = pAdapter; }

 protected:
  uint32_t HookMask() const override { return 0; }

 private:
  void OnVideoStatus(std::function<void(QirvoVideoStatus)> pCallback, std::string pAdPosition,
                     QirvoVideoStatus pStatus);
  void OnVideoLoaded(bool pLoaded);

  int m_videoRetryTimes = RETRY_TIMES_COUNT;
  bool m_initialized = false;
  // The run's adapter (a per-run singleton) or a test's; never owned here.
  IQirvoAdInterface* qirvoAds = nullptr;
  std::function<void(bool)> mFocusGameAction;
  // The ad paused the game's sound (it was playing when the ad came), so its close resumes it.
  bool mAudioPausedByAd = false;
};
