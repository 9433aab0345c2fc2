#pragma once
// Coverage for the values of numbers. A JSON reader runs the same code for 0.5 and for 1e-50,
// so branch coverage alone never tells the fuzzer that an input put a number beyond what its
// field can hold; yet the faults of such readers sit exactly there (a double that is no float,
// a count that overflows a price). Each (field name, class of number) pair met in an input
// counts as a feature of its own, through libFuzzer's extra counters, so inputs that reach a
// new class in some field are kept and mutated further.
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

namespace mf::fuzz {

inline constexpr size_t kFieldBuckets = 32;
inline constexpr size_t kNumberClasses = 32;

// libFuzzer reads this section as coverage beside the compiler's, and clears it before each
// input.
__attribute__((section(
    "__libfuzzer_extra_counters"))) inline uint8_t gNumberFeatures[kFieldBuckets * kNumberClasses];

// The boundaries are those of the types the game stores numbers in: int32, int64, float.
inline size_t NumberClass(const nlohmann::json& pValue) {
  using I32 = std::numeric_limits<int32_t>;
  using I64 = std::numeric_limits<int64_t>;
  if (pValue.is_number_unsigned()) {
    uint64_t u = pValue.get<uint64_t>();
    if (u == 0) return 0;
    if (u < (1u << 15)) return 1;
    if (u < (1u << 30)) return 2;
    if (u < static_cast<uint64_t>(I32::max())) return 3;
    if (u == static_cast<uint64_t>(I32::max())) return 4;
    if (u <= 0xffffffffu) return 5;
    if (u < static_cast<uint64_t>(I64::max())) return 6;
    if (u == static_cast<uint64_t>(I64::max())) return 7;
    return 8;
  }
  if (pValue.is_number_integer()) {
    int64_t i = pValue.get<int64_t>();
    if (i > -(1 << 15)) return 9;
    if (i > I32::min()) return 10;
    if (i == I32::min()) return 11;
    if (i > I64::min()) return 12;
    return 13;
  }
  double d = pValue.get<double>();
  const size_t sign = std::signbit(d) ? 9 : 0;
  d = std::fabs(d);
  if (d == 0) return 14 + sign;
  if (d < 0x1p-150) return 15 + sign;  // rounds to a float zero
  if (d < FLT_MIN) return 16 + sign;   // a float subnormal
  if (d < 1) return 17 + sign;
  if (d <= 0x1p24) return 18 + sign;  // whole numbers up to here are exact in a float
  if (d <= FLT_MAX) return 19 + sign;
  if (d < 0x1.ffffffp127) return 20 + sign;                       // rounds down to FLT_MAX
  if (d <= std::numeric_limits<double>::max()) return 21 + sign;  // no float at all
  return 22 + sign;                                               // not even a double
}

inline void CountNumbers(const nlohmann::json& pValue, size_t pField) {
  if (pValue.is_object()) {
    for (const auto& item : pValue.items())
      CountNumbers(item.value(), std::hash<std::string>{}(item.key()) % kFieldBuckets);
  } else if (pValue.is_array()) {
    for (const auto& element : pValue) CountNumbers(element, pField);
  } else if (pValue.is_number()) {
    uint8_t& counter = gNumberFeatures[pField * kNumberClasses + NumberClass(pValue)];
    if (counter < 255) ++counter;
  }
}

// Counts the numbers of pText when it is JSON; anything else adds nothing.
inline void CountNumbers(const std::string& pText) {
  nlohmann::json doc = nlohmann::json::parse(pText, nullptr, false);
  if (!doc.is_discarded()) CountNumbers(doc, 0);
}

}  // namespace mf::fuzz
