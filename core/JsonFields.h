#pragma once
// The generic reader and writer of stored records: one record_fields::Table serves both
// directions. Only the record store (core/StorageBase.cpp) needs these, so the JSON library
// itself stays out of every header a record brings along.
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "core/RecordFields.h"

namespace json_fields {

// Reads the fields of `pTable` from the object `pJson` into `pRecord`. A missing field keeps its
// default (records gain fields over time); a field of the wrong type or outside its range stops
// the reading with false and a reason naming the field ("field mCoin is -100, outside its
// range 0 to 2147483647"); the record is then half-read and must be thrown away. Members the
// table does not know go to `pUnknown`.
bool Read(const nlohmann::json& pJson, record_fields::Table pTable, void* pRecord,
          record_fields::UnknownFields& pUnknown, std::string& pError);

// Writes every field of `pTable`, and the unknown members as they were, into `pOut`.
void Write(record_fields::Table pTable, const void* pRecord,
           const record_fields::UnknownFields& pUnknown, nlohmann::json& pOut);

}  // namespace json_fields
