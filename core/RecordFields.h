#pragma once
// The fields of a stored record, declared once per record: the name in the save file, the member
// that holds it, and the range of values the game can produce for it. The generic reader and
// writer (core/JsonFields.h) and the setters' helpers below all work from that one table, so
// reading, writing and changing a field can never disagree about it.
//
// The ranges are what makes a record trustworthy: a stored value outside its range makes the
// record damaged at load, exactly like a wrong type, and a setter keeps its field inside the
// range (clamping, or keeping the old value where clamping would mean something else), so that
// nothing the game writes is ever called damaged at the next start.
//
// No JSON in here: this header is seen by everything that includes a record.
#include <cstdint>
#include <limits>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace record_fields {

enum class Kind { Bool, Int32, Int64, Float, Text, TextList, Int32List };

struct Field {
  const char* name;
  Kind kind;
  // The member inside a record of the table's type.
  void* (*at)(void* pRecord);
  // Int32 and Int64, and each element of an Int32List.
  int64_t min = 0;
  int64_t max = 0;
  // Float, which is always finite as well.
  float fmin = 0.0f;
  float fmax = 0.0f;
  // Lists: no element twice.
  bool distinct = false;
};
using Table = std::span<const Field>;

// Members of a stored record that its table does not know (a newer version wrote them), by
// name, each as its compact JSON text; written back unchanged.
using UnknownFields = std::map<std::string, std::string>;

inline constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();
inline constexpr int64_t kInt32Min = std::numeric_limits<int32_t>::min();
inline constexpr int64_t kInt64Max = std::numeric_limits<int64_t>::max();
inline constexpr int64_t kInt64Min = std::numeric_limits<int64_t>::min();
inline constexpr bool kDistinct = true;

namespace detail {
template <auto M>
struct Member;
template <class C, class V, V C::*M>
struct Member<M> {
  using Value = V;
  static void* At(void* pRecord) { return &(static_cast<C*>(pRecord)->*M); }
};
template <auto M, class V>
constexpr Field Make(const char* pName, Kind pKind) {
  static_assert(std::is_same_v<typename Member<M>::Value, V>, "the member has another type");
  return Field{pName, pKind, &Member<M>::At};
}
}  // namespace detail

// The entries of a table: Int<&Record::mCoin>("mCoin", 0, kInt32Max).
template <auto M>
constexpr Field Bool(const char* pName) {
  return detail::Make<M, bool>(pName, Kind::Bool);
}
template <auto M>
constexpr Field Int(const char* pName, int64_t pMin = kInt32Min, int64_t pMax = kInt32Max) {
  Field f = detail::Make<M, int32_t>(pName, Kind::Int32);
  f.min = pMin;
  f.max = pMax;
  return f;
}
template <auto M>
constexpr Field Int64(const char* pName, int64_t pMin = kInt64Min, int64_t pMax = kInt64Max) {
  Field f = detail::Make<M, int64_t>(pName, Kind::Int64);
  f.min = pMin;
  f.max = pMax;
  return f;
}
template <auto M>
constexpr Field Float(const char* pName, float pMin, float pMax) {
  Field f = detail::Make<M, float>(pName, Kind::Float);
  f.fmin = pMin;
  f.fmax = pMax;
  return f;
}
// Texts are UTF-8 without NUL characters (nothing the game writes has one, and one would cut
// the text short wherever it meets a C string).
template <auto M>
constexpr Field Text(const char* pName) {
  return detail::Make<M, std::string>(pName, Kind::Text);
}
template <auto M>
constexpr Field TextList(const char* pName, bool pDistinct) {
  Field f = detail::Make<M, std::vector<std::string>>(pName, Kind::TextList);
  f.distinct = pDistinct;
  return f;
}
template <auto M>
constexpr Field IntList(const char* pName, int64_t pMin, int64_t pMax, bool pDistinct) {
  Field f = detail::Make<M, std::vector<int32_t>>(pName, Kind::Int32List);
  f.min = pMin;
  f.max = pMax;
  f.distinct = pDistinct;
  return f;
}

// UTF-8 without NUL characters: what a Text field may hold.
bool IsStorableText(std::string_view pText);

// The entry of `pTable` whose member is `pMember` of `pRecord`; null when it has none.
const Field* FieldAt(Table pTable, void* pRecord, const void* pMember);

// What setters store through. `pRecordName` and the field's name go into the warning that any
// change to the given value causes.
//   StoreInt, StoreInt64: clamp into the range.
//   StoreFloat: NaN and infinities keep the old value; finite values are clamped.
//   StoreText: a text that is not storable keeps the old value.
//   Increment: one more, saturating at the largest value of the range.
//   Add: the sum (worked out without overflow), held quietly at the largest value of the range:
//     an amount that grows past it is play, not a fault; a sum below the smallest value is
//     stored as StoreInt stores it, with the warning (more was taken than there was).
//   AddElement: appends an element in range (and storable) and returns true; refuses any other,
//     with the warning (a clamped guide index would mark another guide finished), and quietly
//     leaves a distinct list that already holds the element as it is.
void StoreInt(const char* pRecordName, const Field& pField, int32_t& pOut, int64_t pValue);
void StoreInt64(const char* pRecordName, const Field& pField, int64_t& pOut, int64_t pValue);
void StoreFloat(const char* pRecordName, const Field& pField, float& pOut, float pValue);
void StoreText(const char* pRecordName, const Field& pField, std::string& pOut,
               const std::string& pValue);
void Increment(const char* pRecordName, const Field& pField, int32_t& pOut);
void Add(const char* pRecordName, const Field& pField, int32_t& pOut, int64_t pDelta);
bool AddElement(const char* pRecordName, const Field& pField, std::vector<std::string>& pOut,
                const std::string& pValue);
bool AddElement(const char* pRecordName, const Field& pField, std::vector<int32_t>& pOut,
                int64_t pValue);

}  // namespace record_fields
