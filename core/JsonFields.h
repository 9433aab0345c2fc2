#pragma once
// The generic reader and writer of stored records: one record_fields::Table serves both
// directions. Only the record store (core/StorageBase.cpp) needs these, so the JSON library
// itself stays out of every header a record brings along.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "core/RecordFields.h"

namespace json_fields {

// One field that could not be loaded as the file had it, and what was loaded instead.
struct Repair {
  std::string field;  // "mCoin"
  // Follows the field's name: "is -5, outside its range 0 to 2147483647; loaded 0".
  std::string what;
};

// Reads the fields of `pTable` from the object `pJson` into `pRecord`, a record that holds its
// defaults, keeping whatever the file holds that can be used, field by field, the way the
// setters keep a field in range:
//   - a missing field keeps its default (records gain fields over time);
//   - a value of the wrong type (a text for a number, a fraction for an integer, null, a
//     single value for a list) leaves its field at the default;
//   - a number outside its field's range is clamped into it (a float beyond the float range
//     too); a text with a NUL character leaves its field at the default;
//   - a list keeps its usable entries in order and drops the rest: an entry of the wrong type,
//     outside the range, with a NUL character, or given twice where entries are distinct.
// Each field read differently from the file gives one entry in `pRepairs`. Members the table
// does not know go to `pUnknown`. False only when `pJson` is not an object: then nothing is
// read and the record is not the file's at all.
bool Read(const nlohmann::json& pJson, record_fields::Table pTable, void* pRecord,
          record_fields::UnknownFields& pUnknown, std::vector<Repair>& pRepairs);

// Writes every field of `pTable`, and the unknown members as they were, into `pOut`.
void Write(record_fields::Table pTable, const void* pRecord,
           const record_fields::UnknownFields& pUnknown, nlohmann::json& pOut);

}  // namespace json_fields
