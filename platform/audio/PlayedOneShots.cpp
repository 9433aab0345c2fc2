#include "platform/audio/PlayedOneShots.h"

#include <utility>

#include "platform/engine/Engine.h"

namespace mf {

PlayedOneShots& PlayedOneShots::Of(Engine& pEngine) { return pEngine.Get<PlayedOneShots>(); }

void PlayedOneShots::Add(std::string pLabel, const std::shared_ptr<const AudioClip>& pClip,
                         float pVolume) {
  Entry& slot = mEntries.PushBack();
  // Moved in: a label short enough for the string's own buffer is copied, a longer one hands
  // over its buffer; the slot's old clip is let go only now.
  slot.label = std::move(pLabel);
  slot.clipAsset = pClip;
  slot.clip = slot.clipAsset->name;
  slot.volume = pVolume;
}

}  // namespace mf
