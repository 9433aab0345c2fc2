#pragma once
// The persistent-store base: one record of type T, loaded from the save file on first use
// (or created with its defaults), written back whole under T's type name on every change.
//
// A record type provides, and makes StorageBase<T> a friend for:
//   static constexpr const char* kStorageKey;   // "PlayerData"
//   static record_fields::Table Fields();       // every stored field, once (core/RecordFields.h)
// Its setters store through the Store/Increment/Add/AddElement helpers below, which keep each field
// inside the range its table gives, and then call Save().
//
// The record belongs to the engine's run (Engine::Get), so it dies with the engine and a new
// engine reads the save file again. Instance and Load without a running engine are a fatal
// error naming the record's type.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/RecordFields.h"
#include "platform/engine/Engine.h"

namespace storage_detail {
// True when a stored record was read into pRecord. A file that is not a JSON object (or cannot
// be read) is set aside and reads as absent. Fields that cannot be used as the file has them are
// clamped, left at their defaults or cut down to their usable entries (json_fields::Read), one
// warning each naming the field, and the file as it was is set aside: the record read is kept.
bool LoadRecord(const std::string& pKey, record_fields::Table pTable, void* pRecord,
                record_fields::UnknownFields& pUnknown);
// False (and logged) when the record did not reach the disk.
bool SaveRecord(const std::string& pKey, record_fields::Table pTable, const void* pRecord,
                const record_fields::UnknownFields& pUnknown);
// The preferences' one-off flags: set when their integer is 1.
bool FlagIsSet(const std::string& pFlagKey);
void SetFlag(const std::string& pFlagKey);
std::string BuildId();
// The field of pTable at pMember; logs an error when there is none (a setter storing through a
// member its record's table does not list).
const record_fields::Field* FieldOf(const char* pRecordName, record_fields::Table pTable,
                                    void* pRecord, const void* pMember);
}  // namespace storage_detail

template <class T>
class StorageBase {
 public:
  virtual ~StorageBase() = default;

  static T* Instance() {
    Slot& slot = TheSlot("Instance()");
    if (!slot.record) Load();
    return slot.record.get();
  }

  static void Load() {
    // First: without an engine nothing may touch the save file.
    Slot& slot = TheSlot("Load()");
    const std::string key = T::kStorageKey;
    auto record = std::make_unique<T>();
    const bool loaded =
        storage_detail::LoadRecord(key, T::Fields(), record.get(), record->mUnknownFields);
    slot.record = std::move(record);
    T* instance = slot.record.get();

    const std::string firstFlag = "FirstDefault_" + key;
    const std::string buildFlag = "BuildDefault_" + key + storage_detail::BuildId();
    const bool first = !loaded && !storage_detail::FlagIsSet(firstFlag);
    const bool build = !storage_detail::FlagIsSet(buildFlag);
    if (first) instance->InitFirstDefault();
    if (build) instance->InitBuildDefault();
    // A flag says "this set-up is in the saved record", so it follows the record to the disk:
    // were it written first, a kill (or a failed write) in between would leave a record
    // without the set-up that no later start would ever make again.
    if (Save()) {
      if (first) storage_detail::SetFlag(firstFlag);
      if (build) storage_detail::SetFlag(buildFlag);
    }
  }

  // Writes the record whole; false (and logged) when it did not reach the disk.
  static bool Save() {
    Slot* slot = FindSlot();
    if (slot == nullptr || !slot->record) return false;
    return storage_detail::SaveRecord(T::kStorageKey, T::Fields(), slot->record.get(),
                                      slot->record->mUnknownFields);
  }

  // Forgets the record in memory, so that the next Instance loads it again within the same
  // engine (tools, and tests that change the file underneath). Ending the engine does this too.
  static void Unload() {
    if (Slot* slot = FindSlot()) slot->record.reset();
  }

  virtual void InitFirstDefault() {}
  virtual void InitBuildDefault() {}

 protected:
  // Setters store through these; each warns, naming the field, when it had to change or refuse
  // the value (see record_fields::StoreInt and the others).
  void Store(int32_t& pField, int64_t pValue) {
    if (const auto* f = FieldFor(&pField))
      record_fields::StoreInt(T::kStorageKey, *f, pField, pValue);
  }
  void Store(int64_t& pField, int64_t pValue) {
    if (const auto* f = FieldFor(&pField))
      record_fields::StoreInt64(T::kStorageKey, *f, pField, pValue);
  }
  void Store(float& pField, float pValue) {
    if (const auto* f = FieldFor(&pField))
      record_fields::StoreFloat(T::kStorageKey, *f, pField, pValue);
  }
  void Store(bool& pField, bool pValue) {
    if (FieldFor(&pField)) pField = pValue;
  }
  void Store(std::string& pField, const std::string& pValue) {
    if (const auto* f = FieldFor(&pField))
      record_fields::StoreText(T::kStorageKey, *f, pField, pValue);
  }
  void Increment(int32_t& pField) {
    if (const auto* f = FieldFor(&pField)) record_fields::Increment(T::kStorageKey, *f, pField);
  }
  void Add(int32_t& pField, int64_t pDelta) {
    if (const auto* f = FieldFor(&pField)) record_fields::Add(T::kStorageKey, *f, pField, pDelta);
  }
  bool AddElement(std::vector<std::string>& pField, const std::string& pValue) {
    const auto* f = FieldFor(&pField);
    return f != nullptr && record_fields::AddElement(T::kStorageKey, *f, pField, pValue);
  }
  bool AddElement(std::vector<int32_t>& pField, int64_t pValue) {
    const auto* f = FieldFor(&pField);
    return f != nullptr && record_fields::AddElement(T::kStorageKey, *f, pField, pValue);
  }

 private:
  // The engine's home keeps one of these per record type.
  struct Slot {
    std::unique_ptr<T> record;
  };
  // The run's slot for pMember, which a fatal error without an engine names.
  static Slot& TheSlot(const char* pMember) {
    return mf::Engine::CurrentFor<T>(pMember).template Get<Slot>();
  }
  static Slot* FindSlot() {
    return mf::Engine::HasCurrent() ? mf::Engine::Current().Find<Slot>() : nullptr;
  }
  const record_fields::Field* FieldFor(const void* pMember) {
    return storage_detail::FieldOf(T::kStorageKey, T::Fields(), static_cast<T*>(this), pMember);
  }

  record_fields::UnknownFields mUnknownFields;
};
