#include "platform/audio/PlayedOneShots.h"

#include <utility>

#include "platform/engine/Engine.h"

namespace mf {

PlayedOneShots& PlayedOneShots::Of(Engine& pEngine) { return pEngine.Get<PlayedOneShots>(); }

void PlayedOneShots::Add(Entry pEntry) {
  mEntries.push_back(std::move(pEntry));
  if (mEntries.size() > kKept) mEntries.pop_front();
}

}  // namespace mf
