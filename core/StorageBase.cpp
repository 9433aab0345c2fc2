#include "core/StorageBase.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Application.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/SaveFile.h"

namespace storage_detail {

bool LoadRecord(const std::string& pKey, void* pRecord, Reader pReader) {
  mf::SaveFile& save = mf::SaveFile::Current();
  if (!save.KeyExists(pKey)) return false;
  nlohmann::json j;
  if (save.Load(pKey, j) != mf::SaveFile::LoadStatus::Ok) return false;
  std::string error;
  if (!pReader(j, pRecord, error)) {
    save.SetAsideDamaged(pKey, error);
    return false;
  }
  return true;
}

void SaveRecord(const std::string& pKey, const void* pRecord, Writer pWriter) {
  nlohmann::json j = nlohmann::json::object();
  pWriter(pRecord, j);
  mf::SaveFile::Current().Save(pKey, j);
}

bool TakeOneOffFlag(const std::string& pFlagKey) {
  mf::Preferences& prefs = mf::Preferences::Current();
  if (prefs.GetInt(pFlagKey, 0) == 1) return false;
  prefs.SetInt(pFlagKey, 1);
  return true;
}

std::string BuildId() { return mf::Application::BuildId(); }

}  // namespace storage_detail
