#pragma once
// The built-in resources tree: assets found by path ("Config/GameConfig",
// "Prefab/Stage/Stage01"). Content registers a loader per path; Load asks it each time (the
// game's ResourceManager caches). A path with nothing behind it gives null.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace mf {

class GameObject;
class Transform;

// The base of every loadable asset.
class Asset {
 public:
  virtual ~Asset() = default;
  const std::string& Path() const { return mPath; }
  void SetPath(std::string pPath) { mPath = std::move(pPath); }

 private:
  std::string mPath;
};

// A template: building it makes a fresh, independent copy of the object tree.
class Prefab : public Asset {
 public:
  using Builder = std::function<GameObject*(Transform* pParent)>;
  explicit Prefab(Builder pBuilder) : mBuilder(std::move(pBuilder)) {}
  GameObject* Instantiate(Transform* pParent = nullptr) const;

 private:
  Builder mBuilder;
};

struct Resources {
  using Loader = std::function<std::shared_ptr<Asset>()>;
  // Registers (or replaces) the loader of a path, for the current engine.
  static void Register(const std::string& pPath, Loader pLoader);
  static void Unregister(const std::string& pPath);
  static bool Has(const std::string& pPath);
  // Loads the asset at pPath; null when nothing is registered there or the loader found
  // nothing.
  static std::shared_ptr<Asset> LoadAsset(const std::string& pPath);
  template <class T>
  static std::shared_ptr<T> Load(const std::string& pPath) {
    return std::dynamic_pointer_cast<T>(LoadAsset(pPath));
  }
  // How many loads reached a loader (tests check the game's cache with it).
  static int LoadCount(const std::string& pPath);
  static std::vector<std::string> Paths();
};

}  // namespace mf
