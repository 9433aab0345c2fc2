#pragma once
// The test fixtures register an AudioConfig of their own in place of the shipped one: one short
// silent clip per sound kind, named after the kind, so every sound point of the game reaches
// the audio recorder, a test can tell the kinds apart by the clip's name, and no test waits for
// the synthesizer (the shipped clips have tests of their own: tests/content/SoundsTest.cpp).
#include <memory>
#include <string>

#include "device/AudioConfig.h"
#include "platform/backend/headless/AudioRecorder.h"
#include "platform/engine/Resources.h"
#include "tests/support/DeviceRecorders.h"

namespace mf::test {

inline constexpr AudioClipType kSoundKinds[] = {AudioClipType::Click,      AudioClipType::BuyUnit,
                                                AudioClipType::MergeUnit,  AudioClipType::NewCard,
                                                AudioClipType::GameWin,    AudioClipType::GameLose,
                                                AudioClipType::PrizeWheel, AudioClipType::GetCoin};

inline std::string TestClipName(AudioClipType pType) {
  switch (pType) {
    case AudioClipType::None: return "TestSound/None";
    case AudioClipType::Click: return "TestSound/Click";
    case AudioClipType::BuyUnit: return "TestSound/BuyUnit";
    case AudioClipType::MergeUnit: return "TestSound/MergeUnit";
    case AudioClipType::NewCard: return "TestSound/NewCard";
    case AudioClipType::GameWin: return "TestSound/GameWin";
    case AudioClipType::GameLose: return "TestSound/GameLose";
    case AudioClipType::PrizeWheel: return "TestSound/PrizeWheel";
    case AudioClipType::GetCoin: return "TestSound/GetCoin";
  }
  return "TestSound/?";
}

// Registers the test AudioConfig for the current engine (before AudioManager is first used).
inline void RegisterTestAudioConfig() {
  Resources::Register("Config/AudioConfig", []() -> std::shared_ptr<Asset> {
    auto config = std::make_shared<AudioConfig>();
    for (AudioClipType type : kSoundKinds)
      config->AudioPacks.push_back(
          {type, {std::make_shared<AudioClip>(TestClipName(type), 0.05f)}});
    return config;
  });
}

// The one-shots of the kind's test clip that reached the audio output.
inline int OneShotsOf(AudioClipType pType) {
  int n = 0;
  for (const AudioRecorder::Request& r : Recorders().audio->Requests())
    n += r.kind == AudioRecorder::Request::Kind::OneShot && r.clip == TestClipName(pType);
  return n;
}

}  // namespace mf::test
