#include "core/JsonFields.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/engine/FloatText.h"
#include "platform/storage/JsonDocument.h"
#include "platform/storage/StorageText.h"

namespace json_fields {

using mf::storage_text::WithArticle;
using nlohmann::json;
using record_fields::Field;
using record_fields::Kind;

namespace {

using record_fields::kInt64Max;

// Float limits are kept in fmin and fmax, all others in min and max, so the kind decides which
// pair is valid.
std::string Range(const Field& pField) {
  if (pField.kind == Kind::Float) {
    return mf::FloatToShortestText(pField.fmin) + " to " + mf::FloatToShortestText(pField.fmax);
  }
  return std::to_string(pField.min) + " to " + std::to_string(pField.max);
}

// A value as the log shows it: its JSON, in ASCII, cut short (a file may hold a text of
// megabytes).
std::string Shown(const json& pValue) {
  constexpr size_t kMost = 40;
  std::string text = pValue.dump(-1, ' ', true);
  if (text.size() > kMost) text = text.substr(0, kMost) + "...";
  return text;
}

// What a value of the wrong type is: a fraction shows itself, anything else its type.
std::string WhatItIs(const json& pValue) {
  return pValue.is_number_float() ? Shown(pValue) : WithArticle(pValue.type_name());
}

constexpr const char* kLeftAtDefault = "; left at its default";

// Each reader stores what it can keep and returns what it did differently from the file, or
// an empty string when the value is loaded as it stands.

std::string ReadInteger(const json& pValue, const Field& pField, int64_t& pOut) {
  if (!pValue.is_number_integer())
    return "is " + WhatItIs(pValue) + ", not an integer" + kLeftAtDefault;
  // Beyond 64 bits is only ever above the range.
  const bool huge =
      pValue.is_number_unsigned() && pValue.get<uint64_t>() > static_cast<uint64_t>(kInt64Max);
  const int64_t value = huge ? kInt64Max : pValue.get<int64_t>();
  pOut = std::clamp(value, pField.min, pField.max);
  if (!huge && pOut == value) return {};
  return "is " + Shown(pValue) + ", outside its range " + Range(pField) + "; loaded " +
         std::to_string(pOut);
}

std::string ReadFloat(const json& pValue, const Field& pField, float& pOut) {
  if (!pValue.is_number()) return "is " + WhatItIs(pValue) + ", not a number" + kLeftAtDefault;
  const double value = pValue.get<double>();
  // Beyond the float range is past either end of the field's range, which holds finite floats.
  const float read = mf::FitsInFloat(value)
                         ? static_cast<float>(value)
                         : std::copysign(std::numeric_limits<float>::infinity(), value);
  pOut = std::clamp(read, pField.fmin, pField.fmax);
  if (pOut == read) return {};
  return "is " + Shown(pValue) + ", outside its range " + Range(pField) + "; loaded " +
         mf::FloatToShortestText(pOut);
}

// A text holds no NUL character. The parser has already checked the UTF-8; an escaped NUL is all
// that can still be wrong.
bool HasNul(const json& pText) {
  return pText.get_ref<const std::string&>().find('\0') != std::string::npos;
}

template <class E>
std::string ReadList(const json& pValue, const Field& pField, std::vector<E>& pOut) {
  if (!pValue.is_array()) return "is " + WhatItIs(pValue) + ", not a list" + kLeftAtDefault;
  constexpr size_t kNamed = 3;
  std::vector<E> list;
  std::string dropped;
  size_t drops = 0;
  for (size_t i = 0; i < pValue.size(); ++i) {
    const json& element = pValue[i];
    E read{};
    std::string why;
    if constexpr (std::is_same_v<E, std::string>) {
      if (!element.is_string()) {
        why = "not a text";
      } else if (HasNul(element)) {
        why = "holds a NUL character";
      } else {
        read = element.get<std::string>();
      }
    } else if (!element.is_number_integer()) {
      why = "not an integer";
    } else {
      // An entry is not clamped: a guide index made into another would mark another guide
      // finished.
      int64_t wide = 0;
      if (!ReadInteger(element, pField, wide).empty()) {
        why = "outside the range " + Range(pField);
      } else {
        read = static_cast<E>(wide);
      }
    }
    if (why.empty() && pField.distinct && std::find(list.begin(), list.end(), read) != list.end())
      why = "a second time";
    if (why.empty()) {
      list.push_back(std::move(read));
      continue;
    }
    if (++drops <= kNamed) {
      dropped +=
          (drops > 1 ? ", [" : "[") + std::to_string(i) + "] " + Shown(element) + " (" + why + ")";
    }
  }
  pOut = std::move(list);
  if (drops == 0) return {};
  if (drops > kNamed) dropped += " and " + std::to_string(drops - kNamed) + " more";
  return "has " + std::to_string(drops) + (drops == 1 ? " unusable entry" : " unusable entries") +
         ", dropped: " + dropped;
}

std::string ReadField(const json& pValue, const Field& pField, void* pMember) {
  switch (pField.kind) {
    case Kind::Bool:
      if (!pValue.is_boolean())
        return "is " + WhatItIs(pValue) + ", not a boolean" + kLeftAtDefault;
      *static_cast<bool*>(pMember) = pValue.get<bool>();
      return {};
    case Kind::Int32:
    case Kind::Int64: {
      int64_t value = 0;
      std::string why = ReadInteger(pValue, pField, value);
      if (!pValue.is_number_integer()) return why;
      if (pField.kind == Kind::Int32) {
        *static_cast<int32_t*>(pMember) = static_cast<int32_t>(value);
      } else {
        *static_cast<int64_t*>(pMember) = value;
      }
      return why;
    }
    case Kind::Float: return ReadFloat(pValue, pField, *static_cast<float*>(pMember));
    case Kind::Text:
      if (!pValue.is_string()) return "is " + WhatItIs(pValue) + ", not a text" + kLeftAtDefault;
      if (HasNul(pValue)) return std::string("holds a NUL character") + kLeftAtDefault;
      *static_cast<std::string*>(pMember) = pValue.get<std::string>();
      return {};
    case Kind::TextList:
      return ReadList(pValue, pField, *static_cast<std::vector<std::string>*>(pMember));
    case Kind::Int32List:
      return ReadList(pValue, pField, *static_cast<std::vector<int32_t>*>(pMember));
  }
  return "has a kind no reader knows" + std::string(kLeftAtDefault);
}

bool Known(record_fields::Table pTable, const std::string& pName) {
  return std::any_of(pTable.begin(), pTable.end(),
                     [&](const Field& pField) { return pName == pField.name; });
}

}  // namespace

bool Read(const json& pJson, record_fields::Table pTable, void* pRecord,
          record_fields::UnknownFields& pUnknown, std::vector<Repair>& pRepairs) {
  pRepairs.clear();
  pUnknown.clear();
  if (!pJson.is_object()) return false;
  for (const Field& field : pTable) {
    auto found = pJson.find(field.name);
    if (found == pJson.end()) continue;
    if (std::string why = ReadField(*found, field, field.at(pRecord)); !why.empty())
      pRepairs.push_back({field.name, std::move(why)});
  }
  for (const auto& [name, value] : pJson.items()) {
    if (!Known(pTable, name)) pUnknown.emplace(name, value.dump());
  }
  return true;
}

void Write(record_fields::Table pTable, const void* pRecord,
           const record_fields::UnknownFields& pUnknown, json& pOut) {
  pOut = json::object();
  // Unknown members go in first, so a table field of the same name overwrites the old text. The
  // parse throws on invalid JSON, so pUnknown should hold only texts made by dump, as Read does.
  for (const auto& [name, text] : pUnknown) pOut[name] = json::parse(text);
  // The table only reads through `at`; the record itself is not changed.
  void* record = const_cast<void*>(pRecord);
  for (const Field& field : pTable) {
    void* member = field.at(record);
    json& out = pOut[field.name];
    switch (field.kind) {
      case Kind::Bool: out = *static_cast<const bool*>(member); break;
      case Kind::Int32: out = *static_cast<const int32_t*>(member); break;
      case Kind::Int64: out = *static_cast<const int64_t*>(member); break;
      // By its shortest decimal ("0.1", not "0.10000000149011612"), which reads back exactly.
      case Kind::Float: out = mf::FloatAsShortestDouble(*static_cast<const float*>(member)); break;
      case Kind::Text: out = *static_cast<const std::string*>(member); break;
      case Kind::TextList: out = *static_cast<const std::vector<std::string>*>(member); break;
      case Kind::Int32List: out = *static_cast<const std::vector<int32_t>*>(member); break;
    }
  }
}

}  // namespace json_fields
