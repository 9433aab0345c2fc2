/*
 * Moves records between JSON and plain C++ members by walking a field table, whose entries give
 * each member's name, kind, limits and address. Read passes each value it finds to ReadField,
 * which picks the reader for the kind. A reader returns a reason, empty on success, and writes its
 * result only once the value has passed. Write goes the other way and carries along the members
 * that the table does not know.
 */
#include "core/JsonFields.h"

#include <algorithm>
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

// Float limits are kept in fmin and fmax, all others in min and max, so the kind decides which
// pair is valid.
std::string Range(const Field& pField) {
  if (pField.kind == Kind::Float) {
    return mf::FloatToShortestText(pField.fmin) + " to " + mf::FloatToShortestText(pField.fmax);
  }
  return std::to_string(pField.min) + " to " + std::to_string(pField.max);
}

std::string OutsideRange(const json& pValue, const Field& pField) {
  return "is " + pValue.dump() + ", outside its range " + Range(pField);
}

// Each reader returns why the value does not fit the field, or an empty string.

std::string ReadInteger(const json& pValue, const Field& pField, int64_t& pOut) {
  // The parser keeps a number written with a point or an exponent as a float, so 5.0 is refused
  // here although its value is whole.
  if (pValue.is_number_float()) return "is " + pValue.dump() + ", not a whole number";
  if (!pValue.is_number_integer())
    return "is " + WithArticle(pValue.type_name()) + ", not an integer";
  // Non-negative integers arrive unsigned. Without this check 9223372036854775808 would wrap to a
  // negative number in the signed read below, and the message would no longer match the cause.
  if (pValue.is_number_unsigned() &&
      pValue.get<uint64_t>() > static_cast<uint64_t>(record_fields::kInt64Max)) {
    return OutsideRange(pValue, pField);
  }
  const int64_t value = pValue.get<int64_t>();
  if (value < pField.min || value > pField.max) return OutsideRange(pValue, pField);
  pOut = value;
  return {};
}

std::string ReadFloat(const json& pValue, const Field& pField, float& pOut) {
  if (!pValue.is_number()) return "is " + WithArticle(pValue.type_name()) + ", not a number";
  const double value = pValue.get<double>();
  // Asked before the cast, because converting a double beyond the float range is undefined.
  if (!mf::FitsInFloat(value)) return "is " + pValue.dump() + ", which does not fit in a float";
  const float stored = static_cast<float>(value);
  // Compares the rounded float, which is the value the record will hold, and not the double from
  // the text.
  if (stored < pField.fmin || stored > pField.fmax) return OutsideRange(pValue, pField);
  pOut = stored;
  return {};
}

std::string ReadText(const json& pValue, std::string& pOut) {
  if (!pValue.is_string()) return "is " + WithArticle(pValue.type_name()) + ", not a text";
  std::string text = pValue.get<std::string>();
  // The parser has already checked the UTF-8; an escaped NUL is all that can still be wrong.
  if (text.find('\0') != std::string::npos) return "holds a NUL character";
  pOut = std::move(text);
  return {};
}

// Collects the elements in a local list and moves it out at the end, so a bad element leaves pOut
// as it was. For integer lists the field's min and max apply to each element, not to the length.
template <class E>
std::string ReadList(const json& pValue, const Field& pField, std::vector<E>& pOut) {
  if (!pValue.is_array()) return "is " + WithArticle(pValue.type_name()) + ", not a list";
  std::vector<E> list;
  for (size_t i = 0; i < pValue.size(); ++i) {
    const json& element = pValue[i];
    E read{};
    std::string why;
    if constexpr (std::is_same_v<E, std::string>) {
      why = ReadText(element, read);
    } else {
      int64_t wide = 0;
      why = ReadInteger(element, pField, wide);
      // Keeps the value only while the field's limits lie within E. After a failed read wide is
      // still 0, and the next check returns.
      read = static_cast<E>(wide);
    }
    if (!why.empty()) return "[" + std::to_string(i) + "] " + why;
    // With distinct set, [1, 2, 1] stops at the third element with "lists 1 twice". The search is
    // linear, so the cost grows with the square of the length.
    if (pField.distinct && std::find(list.begin(), list.end(), read) != list.end()) {
      return "lists " + element.dump() + " twice";
    }
    list.push_back(std::move(read));
  }
  pOut = std::move(list);
  return {};
}

// The casts are unchecked: pMember must point to exactly the type that the kind stands for. A new
// Kind needs a case here and another in Write.
std::string ReadField(const json& pValue, const Field& pField, void* pMember) {
  switch (pField.kind) {
    case Kind::Bool:
      if (!pValue.is_boolean()) return "is " + WithArticle(pValue.type_name()) + ", not a boolean";
      *static_cast<bool*>(pMember) = pValue.get<bool>();
      return {};
    case Kind::Int32:
    case Kind::Int64: {
      int64_t value = 0;
      std::string why = ReadInteger(pValue, pField, value);
      if (!why.empty()) return why;
      if (pField.kind == Kind::Int32) {
        *static_cast<int32_t*>(pMember) = static_cast<int32_t>(value);
      } else {
        *static_cast<int64_t*>(pMember) = value;
      }
      return {};
    }
    case Kind::Float: return ReadFloat(pValue, pField, *static_cast<float*>(pMember));
    case Kind::Text: return ReadText(pValue, *static_cast<std::string*>(pMember));
    case Kind::TextList:
      return ReadList(pValue, pField, *static_cast<std::vector<std::string>*>(pMember));
    case Kind::Int32List:
      return ReadList(pValue, pField, *static_cast<std::vector<int32_t>*>(pMember));
  }
  return "has a kind no reader knows";
}

bool Known(record_fields::Table pTable, const std::string& pName) {
  return std::any_of(pTable.begin(), pTable.end(),
                     [&](const Field& pField) { return pName == pField.name; });
}

}  // namespace

bool Read(const json& pJson, record_fields::Table pTable, void* pRecord,
          record_fields::UnknownFields& pUnknown, std::string& pError) {
  if (!pJson.is_object()) {
    pError = "the record is not a JSON object";
    return false;
  }
  for (const Field& field : pTable) {
    auto found = pJson.find(field.name);
    if (found == pJson.end()) continue;
    if (std::string why = ReadField(*found, field, field.at(pRecord)); !why.empty()) {
      // A list's element reads "field mFinishedGuideIndex[1] is -1, ...".
      pError = std::string("field ") + field.name + (why.front() == '[' ? "" : " ") + why;
      return false;
    }
  }
  // Reached only when every field has passed, so a failed read leaves pUnknown untouched. Each
  // unknown member is kept as JSON text, [1, 2] as "[1,2]", so its type survives until Write
  // parses it again.
  pUnknown.clear();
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
