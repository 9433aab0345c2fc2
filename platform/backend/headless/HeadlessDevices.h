#pragma once
// The recorders a headless engine uses as its devices, kept in its home so that tests and the
// driver can read what the game asked of each.
#include <memory>

#include "platform/backend/headless/AddressRecorder.h"
#include "platform/backend/headless/AudioRecorder.h"
#include "platform/backend/headless/ClipboardRecorder.h"
#include "platform/backend/headless/ClockRecorder.h"
#include "platform/backend/headless/HapticsRecorder.h"
#include "platform/backend/headless/NotificationRecorder.h"
#include "platform/backend/headless/ReviewRecorder.h"

namespace mf {

class Engine;

struct HeadlessDevices {
  std::shared_ptr<AudioRecorder> audio;
  std::shared_ptr<HapticsRecorder> haptics;
  std::shared_ptr<AddressRecorder> addresses;
  std::shared_ptr<ClipboardRecorder> clipboard;
  std::shared_ptr<NotificationRecorder> notifications;
  std::shared_ptr<ReviewRecorder> review;
  std::shared_ptr<ClockRecorder> clock;

  // Makes pEngine's recorders (on the first call; later calls keep the same ones) and installs
  // them as every device it uses, the clock included.
  static HeadlessDevices& Install(Engine& pEngine);
  // The recorders made for pEngine; null when none were.
  static HeadlessDevices* Find(Engine& pEngine);
};

}  // namespace mf
