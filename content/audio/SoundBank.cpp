#include "content/audio/SoundBank.h"

#include "platform/engine/Engine.h"

namespace content::audio {

SoundBank& SoundBank::Of(mf::Engine& pEngine) { return pEngine.Get<SoundBank>(); }

SoundBank& SoundBank::Current() { return Of(mf::Engine::Current()); }

void SoundBank::Add(const std::string& pPath, Recipe pRecipe) {
  if (mEntries.count(pPath) == 0) mEntries[pPath].recipe = std::move(pRecipe);
}

std::shared_ptr<mf::AudioClip> SoundBank::Clip(const std::string& pPath) {
  auto it = mEntries.find(pPath);
  if (it == mEntries.end() || !it->second.recipe) return nullptr;
  Entry& e = it->second;
  if (!e.clip) {
    e.clip = std::make_shared<mf::AudioClip>(pPath, synth::Render(e.recipe()));
    e.clip->SetPath(pPath);
  }
  return e.clip;
}

bool SoundBank::IsRendered(const std::string& pPath) const {
  auto it = mEntries.find(pPath);
  return it != mEntries.end() && it->second.clip != nullptr;
}

std::vector<std::string> SoundBank::Paths() const {
  std::vector<std::string> out;
  out.reserve(mEntries.size());
  for (const auto& [path, entry] : mEntries) out.push_back(path);
  return out;
}

}  // namespace content::audio
