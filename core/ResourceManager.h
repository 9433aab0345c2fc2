#pragma once
// The resource cache: every asset loaded by path stays for the whole run. A path that found
// nothing keeps finding nothing, without a new load attempt.
#include <map>
#include <memory>
#include <string>

#include "core/base/Singletons.h"
#include "platform/engine/Resources.h"

class ResourceManager : public D_MonoSingleton<ResourceManager> {
 public:
  template <class T>
  std::shared_ptr<T> LoadRes(const std::string& pPath) {
    auto it = mResDic.find(pPath);
    if (it == mResDic.end()) it = mResDic.emplace(pPath, mf::Resources::LoadAsset(pPath)).first;
    return std::dynamic_pointer_cast<T>(it->second);
  }
  size_t CachedCount() const { return mResDic.size(); }

 private:
  std::map<std::string, std::shared_ptr<mf::Asset>> mResDic;
};
