#pragma once
// The clips of a run, by resource path: each path has its recipe, and its clip is rendered by
// the synthesizer the first time it is asked for, then kept for the run (in the engine's home,
// so every run renders its own and two engines never share one). The start-up renders every
// clip the game can reach (content::LoadConfiguration); a clip only a test or a far level asks
// for is rendered then.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/audio/Synth.h"
#include "platform/audio/AudioClip.h"

namespace mf {
class Engine;
}

namespace content::audio {

class SoundBank {
 public:
  using Recipe = std::function<synth::Sound()>;

  static SoundBank& Of(mf::Engine& pEngine);
  // The current engine's.
  static SoundBank& Current();

  // The recipe of pPath. A path already known keeps its recipe and its clip, so registering the
  // content again renders nothing twice.
  void Add(const std::string& pPath, Recipe pRecipe);
  bool Has(const std::string& pPath) const { return mEntries.count(pPath) != 0; }
  // The clip at pPath, named after it, rendered now if it has not been yet; null for a path
  // without a recipe.
  std::shared_ptr<mf::AudioClip> Clip(const std::string& pPath);
  // Whether pPath's clip has been rendered.
  bool IsRendered(const std::string& pPath) const;
  std::vector<std::string> Paths() const;

 private:
  struct Entry {
    Recipe recipe;
    std::shared_ptr<mf::AudioClip> clip;
  };
  std::map<std::string, Entry> mEntries;
};

}  // namespace content::audio
