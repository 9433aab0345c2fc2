#pragma once
// The device implementations an engine uses, in its home: one slot per interface, filled by
// the backend (HeadlessBackend its recorders, DesktopBackend the real ones) or by a test. An
// empty slot is a device the build does not have: a request to it goes nowhere, quietly.
//
// The clock is the one device not held here: the engine itself reads and advances it, so its
// slot is the clock's own (Clock::Install, platform/engine/DateTime.h).
#include <memory>

namespace mf {

class Engine;
class AudioOutput;  // platform/audio/AudioOutput.h
class Haptics;
class AddressOpener;
class Clipboard;
class Notifications;
class ReviewPrompt;

struct Devices {
  std::shared_ptr<AudioOutput> audio;
  std::shared_ptr<Haptics> haptics;
  std::shared_ptr<AddressOpener> addresses;
  std::shared_ptr<Clipboard> clipboard;
  std::shared_ptr<Notifications> notifications;
  std::shared_ptr<ReviewPrompt> review;

  // pEngine's devices (all empty until something installs them).
  static Devices& Of(Engine& pEngine);
  // The current engine's; null without a running engine.
  static Devices* Current();
};

}  // namespace mf
