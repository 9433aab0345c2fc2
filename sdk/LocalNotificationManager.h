#pragma once
// The reminders that invite the player back. Whenever the game gains or loses the focus the
// plan is cleared; on a loss it is made again: seven reminders over the coming week, each a
// message drawn from one of three pools in the player's language, handed one by one to the
// engine's notifications device (a phone's scheduler; the desktop's plan file; the headless
// recorder). It sits on the SDK layer's component singleton base, kept across loads.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/DateTime.h"
#include "sdk/QirvoSingletonComponent.h"

class LocalNotificationManager : public Qirvo::QirvoSingletonComponent<LocalNotificationManager> {
 public:
  // What splits a pool's text into its messages.
  static constexpr const char* kPoolSeparator = "|||";

  // Nothing: the manager is ready once it exists.
  void Init();
  // Logs "register apns first"; the devices need no registration.
  void RegisterLocalNotification();
  // Logs "Clear all local notifications" and empties the device's plan.
  void ClearAllLocalNotifications();
  // The plan from the clock's now (see the .cpp), handed over in order.
  void LocalAddCommonLocalNotifications();
  // Hands one reminder to the device, logging its time as "yyyy-MM-dd HH:mm:ss".
  void AddLocalNotification(const std::string& _pushInfo, mf::DateTime _time);
  // One message of pool _indexFlg (0, 1, 2) in the player's language, drawn from the cosmetic
  // stream; "" for any other flag.
  std::string getRandomString(int _indexFlg);

  // The system language is Chinese, Chinese Simplified or Chinese Traditional.
  static bool isChinese();
  // Pool _indexFlg's text, its messages joined by kPoolSeparator; "" for a flag other than 0,
  // 1, 2.
  static std::string PoolText(int _indexFlg, bool pChinese);

  // The plan made at the last focus loss, in the order handed over; it stays after the focus
  // comes back (the device's plan is cleared then). Empty before any loss.
  struct PlannedReminder {
    mf::DateTime at;
    std::string text;
  };
  static const std::vector<PlannedReminder>& LastPlan();

 protected:
  void OnSingletonCreate() override;
  void OnApplicationFocus(bool pHasFocus) override;
  uint32_t HookMask() const override { return kHookEvents; }
};
