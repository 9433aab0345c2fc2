#pragma once
// The persistent-store base: one record of type T, loaded from the save file on first use
// (or created with its defaults), written back whole under T's type name on every change.
//
// A record type provides:
//   static constexpr const char* kStorageKey;                        // "PlayerData"
//   bool FromJson(const nlohmann::json&, std::string& pError);        // false: wrong types
//   void ToJson(nlohmann::json& pOut) const;
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace storage_detail {
using Reader = bool (*)(const nlohmann::json&, void* pRecord, std::string& pError);
using Writer = void (*)(const void* pRecord, nlohmann::json& pOut);
// True when a stored record was read into pRecord. A record of the wrong shape is set aside
// (with a log line) and reads as absent.
bool LoadRecord(const std::string& pKey, void* pRecord, Reader pReader);
void SaveRecord(const std::string& pKey, const void* pRecord, Writer pWriter);
// Reads the preferences flag pFlagKey; when it is not 1, sets it to 1 and returns true.
bool TakeOneOffFlag(const std::string& pFlagKey);
std::string BuildId();
}  // namespace storage_detail

template <class T>
class StorageBase {
 public:
  virtual ~StorageBase() = default;

  static T* Instance() {
    if (!mInstance) Load();
    return mInstance.get();
  }

  static void Load() {
    const std::string key = T::kStorageKey;
    auto record = std::make_unique<T>();
    bool loaded = storage_detail::LoadRecord(key, record.get(), &Read);
    if (!loaded) {
      // A record that failed half-way is not kept: defaults, whole.
      record = std::make_unique<T>();
      mInstance = std::move(record);
      if (storage_detail::TakeOneOffFlag("FirstDefault_" + key)) mInstance->InitFirstDefault();
    } else {
      mInstance = std::move(record);
    }
    if (storage_detail::TakeOneOffFlag("BuildDefault_" + key + storage_detail::BuildId()))
      mInstance->InitBuildDefault();
    Save();
  }

  static void Save() {
    if (mInstance) storage_detail::SaveRecord(T::kStorageKey, mInstance.get(), &Write);
  }

  // Forgets the record in memory; the next Instance loads it again (tests and tools).
  static void Unload() { mInstance.reset(); }

  virtual void InitFirstDefault() {}
  virtual void InitBuildDefault() {}

 protected:
  static inline std::unique_ptr<T> mInstance;

 private:
  static bool Read(const nlohmann::json& pJson, void* pRecord, std::string& pError) {
    return static_cast<T*>(pRecord)->FromJson(pJson, pError);
  }
  static void Write(const void* pRecord, nlohmann::json& pOut) {
    static_cast<const T*>(pRecord)->ToJson(pOut);
  }
};
