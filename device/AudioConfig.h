#pragma once
// The clips of each sound kind: the asset "Config/AudioConfig". The game ships none yet, and
// a missing asset means no kind has clips.
#include <memory>
#include <vector>

#include "core/base/ConfigBase.h"
#include "device/AudioClipType.h"
#include "platform/audio/AudioClip.h"

struct AudioPack {
  AudioClipType myType = AudioClipType::None;
  // One of them plays per request, chosen at random.
  std::vector<std::shared_ptr<const mf::AudioClip>> myClips;
};

class AudioConfig : public ConfigBase<AudioConfig> {
 public:
  // In order: a later pack of a kind replaces an earlier one.
  std::vector<AudioPack> AudioPacks;
};
