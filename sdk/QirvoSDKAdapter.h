#pragma once
// The ad adapter: the ad manager's IQirvoAdInterface over the Android bridge. It keeps the
// latest load callback and the latest show callback (a new request replaces the one before)
// and turns the bridge's listener slots into them. One per run, made on first use.
#include <functional>
#include <memory>
#include <string>

#include "core/base/Singletons.h"
#include "sdk/IQirvoAdInterface.h"

namespace Qirvo {

class QirvoSDKAdapter : public IQirvoAdInterface {
 public:
  static QirvoSDKAdapter* Instance() { return NormalSingleton<QirvoSDKAdapter>::Instance(); }

  // Logs "[QirvoSDKAdapter] init android", subscribes the handlers (once), starts the bridge.
  void Init() override;
  void LoadVideo(std::function<void(bool)> _callback) override;
  void ShowVideo(std::function<void(QirvoVideoStatus)> _callback) override;
  bool IsReadyVideo() override;

  // The slots' handlers.
  void onRewardedVideoAdLoaded();
  void onRewardedVideoAdLoadFail();
  void onRewardedVideoAdPlayStart();
  void onRewardedVideoAdPlayFail();
  // CLOSE, then SUCCESS when _isReward is "True", else CANCEL.
  void onRewardedVideoAdPlayClosed(const std::string& _isReward);
  // Not subscribed: the mediation network reports neither, and clicks and the end of playing
  // change nothing of the flow.
  void initSuccess();
  void initFail();
  void onRewardedVideoAdPlayClicked() {}
  void onRewardedVideoAdPlayEnd() {}

 private:
  void QirvoCallbackInit();

  std::function<void(bool)> m_videoLoadCallback;
  std::function<void(QirvoVideoStatus)> m_videoShowCallback;
  bool mSubscribed = false;
  // The adapter is a plain object, so the slots cannot hold it as an owner; their handlers
  // hold this token instead and do nothing once the adapter is gone.
  std::shared_ptr<int> mAlive = std::make_shared<int>(0);
};

}  // namespace Qirvo
