#pragma once
// A sound source on an object: the clip it holds, whether it loops, its volume and whether it
// is playing. The audio layer that mixes and outputs sources comes later; until then a source
// only keeps its settings, so the game can create, start and stop sources now and the mixer
// reads them unchanged when it arrives.
#include <memory>
#include <string>
#include <utility>

#include "platform/engine/Component.h"
#include "platform/engine/Resources.h"

namespace mf {

// One sound, by name and length: an asset, so content registers clips by resource path. The
// samples come with the audio layer.
struct AudioClip : Asset {
  AudioClip() = default;
  AudioClip(std::string pName, float pSeconds) : name(std::move(pName)), seconds(pSeconds) {}
  std::string name;
  float seconds = 0;
};

class AudioSource : public Component {
 public:
  std::shared_ptr<const AudioClip> clip;
  bool loop = false;
  float volume = 1.0f;

  // Starts the clip from its beginning; nothing without a clip.
  void Play() { mPlaying = clip != nullptr; }
  void Stop() { mPlaying = false; }
  bool IsPlaying() const { return mPlaying; }

 protected:
  // Nothing happens per frame until there is a mixer to feed.
  uint32_t HookMask() const override { return 0; }

 private:
  bool mPlaying = false;
};

}  // namespace mf
