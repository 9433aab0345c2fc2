#include "core/RecordFields.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/FloatText.h"
#include "platform/engine/Log.h"
#include "platform/engine/Saturating.h"

namespace record_fields {

namespace {

std::string FieldName(const char* pRecordName, const Field& pField) {
  return std::string(pRecordName) + "." + pField.name;
}

std::string RangeText(const Field& pField) {
  if (pField.kind == Kind::Float) {
    return mf::FloatToShortestText(pField.fmin) + " to " + mf::FloatToShortestText(pField.fmax);
  }
  return std::to_string(pField.min) + " to " + std::to_string(pField.max);
}

void Warn(const char* pRecordName, const Field& pField, const std::string& pWhat) {
  mf::Log::Warning("storage: " + FieldName(pRecordName, pField) + " " + pWhat);
}

// Why a text cannot be stored, or an empty string.
std::string TextProblem(std::string_view pText) {
  // Tested first because IsStorableText rejects NUL as well, and the warning would then blame the
  // encoding.
  if (pText.find('\0') != std::string_view::npos) return "holds a NUL character";
  if (!IsStorableText(pText)) return "is not UTF-8";
  return {};
}

// Clamps in 64 bits before narrowing: with a range of 0 to 2147483647, the value 3000000000 is
// stored as 2147483647 instead of wrapping to a negative number. The cast loses nothing as long as
// the field's range fits I.
template <class I>
void StoreInteger(const char* pRecordName, const Field& pField, I& pOut, int64_t pValue) {
  const int64_t stored = std::clamp(pValue, pField.min, pField.max);
  if (stored != pValue) {
    Warn(pRecordName, pField,
         "cannot be " + std::to_string(pValue) + " (its range is " + RangeText(pField) +
             "); stored " + std::to_string(stored));
  }
  pOut = static_cast<I>(stored);
}

}  // namespace

// Decodes one sequence per round; an empty text passes. For E2 82 AC the lead byte gives 0x02, and
// the two following bytes make it 0x82 and then 0x20AC, which is above the least value 0x800.
bool IsStorableText(std::string_view pText) {
  const auto* p = reinterpret_cast<const unsigned char*>(pText.data());
  const auto* end = p + pText.size();
  while (p < end) {
    const unsigned char c = *p;
    if (c == 0) return false;
    if (c < 0x80) {
      ++p;
      continue;
    }
    // The length of the sequence, and the least code point it may encode (no overlong forms).
    int more;
    uint32_t code;
    uint32_t least;
    if ((c & 0xE0) == 0xC0) {
      more = 1;
      code = c & 0x1F;
      least = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
      more = 2;
      code = c & 0x0F;
      least = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
      more = 3;
      code = c & 0x07;
      least = 0x10000;
    } else {
      return false;
    }
    // The remaining length includes the lead byte, so it must exceed the number of following
    // bytes. Without this test a text cut off inside a sequence would be read past its end.
    if (end - p <= more) return false;
    for (int i = 1; i <= more; ++i) {
      if ((p[i] & 0xC0) != 0x80) return false;
      code = (code << 6) | (p[i] & 0x3F);
    }
    // C0 80 decodes to 0, below its least value 0x80, so a NUL cannot slip in as an overlong form.
    // Surrogates and values above 0x10FFFF are not valid in UTF-8 either.
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    p += more + 1;
  }
  return true;
}

// Compares addresses, so pMember must lie inside this very pRecord; the same member of another
// instance is not found.
const Field* FieldAt(Table pTable, void* pRecord, const void* pMember) {
  for (const Field& field : pTable) {
    if (field.at(pRecord) == pMember) return &field;
  }
  return nullptr;
}

void StoreInt(const char* pRecordName, const Field& pField, int32_t& pOut, int64_t pValue) {
  StoreInteger(pRecordName, pField, pOut, pValue);
}

void StoreInt64(const char* pRecordName, const Field& pField, int64_t& pOut, int64_t pValue) {
  StoreInteger(pRecordName, pField, pOut, pValue);
}

void StoreFloat(const char* pRecordName, const Field& pField, float& pOut, float pValue) {
  // Must come before the clamp: NaN compares false with both limits and would pass through it
  // unchanged.
  if (!std::isfinite(pValue)) {
    // There is no sensible finite value to stand in for NaN, and JSON cannot hold either.
    Warn(
        pRecordName, pField,
        "cannot be " + mf::FloatToShortestText(pValue) + "; kept " + mf::FloatToShortestText(pOut));
    return;
  }
  const float stored = std::clamp(pValue, pField.fmin, pField.fmax);
  if (stored != pValue) {
    Warn(pRecordName, pField,
         "cannot be " + mf::FloatToShortestText(pValue) + " (its range is " + RangeText(pField) +
             "); stored " + mf::FloatToShortestText(stored));
  }
  pOut = stored;
}

void StoreText(const char* pRecordName, const Field& pField, std::string& pOut,
               const std::string& pValue) {
  if (std::string problem = TextProblem(pValue); !problem.empty()) {
    Warn(pRecordName, pField, "not changed: the new text " + problem);
    return;
  }
  pOut = pValue;
}

void Increment(const char* pRecordName, const Field& pField, int32_t& pOut) {
  if (pOut >= pField.max) {
    Warn(pRecordName, pField, "stays at its largest value " + std::to_string(pField.max));
    return;
  }
  pOut = static_cast<int32_t>(mf::SaturatingAdd(pOut, 1, pField.min, pField.max));
}

void Add(const char* pRecordName, const Field& pField, int32_t& pOut, int64_t pDelta) {
  // Held quietly at the top only; below the bottom StoreInteger clamps and warns.
  StoreInteger(pRecordName, pField, pOut, mf::SaturatingAdd(pOut, pDelta, kInt64Min, pField.max));
}

bool AddElement(const char* pRecordName, const Field& pField, std::vector<std::string>& pOut,
                const std::string& pValue) {
  if (pField.distinct && std::find(pOut.begin(), pOut.end(), pValue) != pOut.end()) return false;
  if (std::string problem = TextProblem(pValue); !problem.empty()) {
    Warn(pRecordName, pField, "not changed: the new element " + problem);
    return false;
  }
  pOut.push_back(pValue);
  return true;
}

bool AddElement(const char* pRecordName, const Field& pField, std::vector<int32_t>& pOut,
                int64_t pValue) {
  // The elements are widened to 64 bits for this search, so 4294967297 does not match a stored 1;
  // it goes on to the range check, which must precede the narrowing below.
  if (pField.distinct && std::find(pOut.begin(), pOut.end(), pValue) != pOut.end()) return false;
  if (pValue < pField.min || pValue > pField.max) {
    Warn(pRecordName, pField,
         "not changed: an element cannot be " + std::to_string(pValue) + " (its range is " +
             RangeText(pField) + ")");
    return false;
  }
  pOut.push_back(static_cast<int32_t>(pValue));
  return true;
}

}  // namespace record_fields
