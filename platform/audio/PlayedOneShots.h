#pragma once
// The newest one-shots the run's sources played, oldest first: what the driver's dump shows, the
// same in every backend (the desktop's mixer keeps no record, and a run without an output still
// plays, silently). Each has the clip's name, the voice's volume and the label its caller gave
// (the game's sound kind; empty for a clip played as it is).
#include <cstddef>
#include <deque>
#include <string>

namespace mf {

class Engine;

class PlayedOneShots {
 public:
  struct Entry {
    std::string label;
    std::string clip;
    float volume = 0;
  };
  // How many the history keeps.
  static constexpr size_t kKept = 10;

  static PlayedOneShots& Of(Engine& pEngine);

  void Add(Entry pEntry);
  const std::deque<Entry>& Entries() const { return mEntries; }

 private:
  std::deque<Entry> mEntries;
};

}  // namespace mf
