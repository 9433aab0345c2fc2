#pragma once
// The clips of each sound kind: the asset "Config/AudioConfig", read from
// content/Config/AudioConfig.json. A missing asset means no kind has clips.
#include <functional>
#include <memory>
#include <string>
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
  // The clip behind a resource path, or null when there is none.
  using ClipFinder = std::function<std::shared_ptr<const mf::AudioClip>(const std::string&)>;

  // In order: a later pack of a kind replaces an earlier one.
  std::vector<AudioPack> AudioPacks;

  // Reads and checks the asset's text: every pack names a kind other than None and lists its
  // clips by resource path, each found through pFindClip. On any fault returns null and says,
  // in pError, which file and which field is wrong.
  static std::shared_ptr<AudioConfig> Parse(const std::string& pText, const std::string& pFileName,
                                            const ClipFinder& pFindClip, std::string& pError);
};
