#include "platform/backend/headless/HeadlessDevices.h"

#include "platform/device/Devices.h"
#include "platform/engine/Engine.h"

namespace mf {

HeadlessDevices& HeadlessDevices::Install(Engine& pEngine) {
  HeadlessDevices& set = pEngine.Get<HeadlessDevices>();
  if (!set.audio) {
    set.audio = std::make_shared<AudioRecorder>();
    set.haptics = std::make_shared<HapticsRecorder>();
    set.addresses = std::make_shared<AddressRecorder>();
    set.clipboard = std::make_shared<ClipboardRecorder>();
    set.notifications = std::make_shared<NotificationRecorder>();
    set.review = std::make_shared<ReviewRecorder>();
    set.clock = std::make_shared<ClockRecorder>();
  }
  Devices& devices = Devices::Of(pEngine);
  devices.audio = set.audio;
  devices.haptics = set.haptics;
  devices.addresses = set.addresses;
  devices.clipboard = set.clipboard;
  devices.notifications = set.notifications;
  devices.review = set.review;
  Clock::Install(pEngine, set.clock);
  return set;
}

HeadlessDevices* HeadlessDevices::Find(Engine& pEngine) {
  HeadlessDevices* set = pEngine.Find<HeadlessDevices>();
  return set && set->audio ? set : nullptr;
}

}  // namespace mf
