#include "core/StorageBase.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "core/JsonFields.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/SaveFile.h"
#include "platform/storage/StorageText.h"

namespace storage_detail {

bool LoadRecord(const std::string& pKey, record_fields::Table pTable, void* pRecord,
                record_fields::UnknownFields& pUnknown) {
  mf::SaveFile& save = mf::SaveFile::Current();
  if (!save.KeyExists(pKey)) return false;
  nlohmann::json j;
  // Not a JSON object at all (or unreadable): already set aside; the record is not there.
  if (save.Load(pKey, j) != mf::SaveFile::LoadStatus::Ok) return false;
  std::vector<json_fields::Repair> repairs;
  if (!json_fields::Read(j, pTable, pRecord, pUnknown, repairs)) return false;
  if (repairs.empty()) return true;
  // One bad field costs that field, not the player's whole progress. The file as it was is
  // still evidence, so it goes aside whole, and the record as read is saved in its place.
  std::string names;
  for (const json_fields::Repair& repair : repairs) {
    mf::Log::Warning("storage: the record " + pKey + ": field " + repair.field + " " + repair.what);
    names += (names.empty() ? "" : ", ") + repair.field;
  }
  save.SetAsideDamaged(
      pKey,
      (repairs.size() == 1 ? "field " + names + " could not be used as it was"
                           : "fields " + names + " could not be used as they were"),
      "loading what it holds that can be used");
  return true;
}

bool SaveRecord(const std::string& pKey, record_fields::Table pTable, const void* pRecord,
                const record_fields::UnknownFields& pUnknown) {
  nlohmann::json j;
  // A failed conversion leaves the save file untouched. The false result also keeps Load from
  // setting its set-up flags, so a later start can try again.
  try {
    json_fields::Write(pTable, pRecord, pUnknown, j);
  } catch (const nlohmann::json::exception& e) {
    mf::Log::Error("storage: the record " + pKey +
                   " was not saved: " + mf::storage_text::WithoutExceptionTag(e.what()));
    return false;
  }
  return mf::SaveFile::Current().Save(pKey, j);
}

bool FlagIsSet(const std::string& pFlagKey) {
  return mf::Preferences::Current().GetInt(pFlagKey, 0) == 1;
}

void SetFlag(const std::string& pFlagKey) { mf::Preferences::Current().SetInt(pFlagKey, 1); }

std::string BuildId() { return mf::Application::BuildId(); }

const record_fields::Field* FieldOf(const char* pRecordName, record_fields::Table pTable,
                                    void* pRecord, const void* pMember) {
  const record_fields::Field* field = record_fields::FieldAt(pTable, pRecord, pMember);
  // The null makes the calling setter helper skip its store, so the member keeps its old value.
  if (field == nullptr) {
    mf::Log::Error(std::string("storage: ") + pRecordName +
                   " stores through a member its field table does not list; not changed");
  }
  return field;
}

}  // namespace storage_detail
