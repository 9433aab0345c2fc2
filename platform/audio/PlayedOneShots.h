#pragma once
// The newest one-shots the run's sources played, oldest first: what the driver's dump shows, the
// same in every backend (the desktop's mixer keeps no record, and a run without an output still
// plays, silently). Each has the clip's name, the voice's volume and the label its caller gave
// (the game's sound kind; empty for a clip played as it is).
//
// A fight plays dozens of one-shots a step, so keeping them costs no allocation: the entries sit
// in a fixed ring, and each names its clip by a view of the clip's own name, the clip held
// alive beside it (a clip's name never changes).
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/engine/FixedRing.h"

namespace mf {

class Engine;

class PlayedOneShots {
 public:
  struct Entry {
    std::string label;
    std::string_view clip;  // the name of clipAsset
    float volume = 0;
    std::shared_ptr<const AudioClip> clipAsset;
  };
  // How many the history keeps.
  static constexpr size_t kKept = 10;
  using History = FixedRing<Entry, kKept>;

  static PlayedOneShots& Of(Engine& pEngine);

  // pClip is not null.
  void Add(std::string pLabel, const std::shared_ptr<const AudioClip>& pClip, float pVolume);
  const History& Entries() const { return mEntries; }

 private:
  History mEntries;
};

}  // namespace mf
