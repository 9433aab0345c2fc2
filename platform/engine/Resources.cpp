/*
 * Keeps a table of loaders by path in the current engine and runs the matching loader on every
 * load, caching nothing.
 */
#include "platform/engine/Resources.h"

#include <map>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace mf {

namespace {
struct Entry {
  Resources::Loader loader;
  int loads = 0;
};
// The loaders belong to the engine: content registers them for each run.
struct ResourceRegistry {
  std::map<std::string, Entry> entries;
};
std::map<std::string, Entry>& Registry() {
  return Engine::Current().Get<ResourceRegistry>().entries;
}
}  // namespace

GameObject* Prefab::Instantiate(Transform* pParent) const {
  return mBuilder ? mBuilder(pParent) : nullptr;
}

void Resources::Register(const std::string& pPath, Loader pLoader) {
  // Only the loader is replaced, so a path registered again keeps its load count; Unregister drops
  // the count with the entry.
  Registry()[pPath].loader = std::move(pLoader);
}

void Resources::Unregister(const std::string& pPath) { Registry().erase(pPath); }

bool Resources::Has(const std::string& pPath) { return Registry().count(pPath) != 0; }

std::shared_ptr<Asset> Resources::LoadAsset(const std::string& pPath) {
  auto it = Registry().find(pPath);
  if (it == Registry().end() || !it->second.loader) return nullptr;
  // Counted before the loader runs, so a load that yields null counts too.
  it->second.loads += 1;
  auto asset = it->second.loader();
  // An asset handed out under several paths keeps the first one it was given.
  if (asset && asset->Path().empty()) asset->SetPath(pPath);
  return asset;
}

int Resources::LoadCount(const std::string& pPath) {
  // Uses find, since [] would add an entry and make Has answer true.
  auto it = Registry().find(pPath);
  return it == Registry().end() ? 0 : it->second.loads;
}

std::vector<std::string> Resources::Paths() {
  std::vector<std::string> out;
  for (auto& [k, v] : Registry()) out.push_back(k);
  return out;
}

}  // namespace mf
