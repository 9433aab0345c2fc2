#include "platform/engine/CharConv.h"

#include <system_error>

#if defined(__EMSCRIPTEN__)
#include <fast_float/fast_float.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#endif

namespace mf {

#if !defined(__EMSCRIPTEN__)

std::to_chars_result ToChars(char* pFirst, char* pLast, double pValue) {
  return std::to_chars(pFirst, pLast, pValue);
}
std::to_chars_result ToChars(char* pFirst, char* pLast, float pValue) {
  return std::to_chars(pFirst, pLast, pValue);
}
std::to_chars_result ToChars(char* pFirst, char* pLast, double pValue, std::chars_format pFormat) {
  return std::to_chars(pFirst, pLast, pValue, pFormat);
}
std::to_chars_result ToChars(char* pFirst, char* pLast, float pValue, std::chars_format pFormat) {
  return std::to_chars(pFirst, pLast, pValue, pFormat);
}
std::from_chars_result FromChars(const char* pFirst, const char* pLast, double& pValue,
                                 std::chars_format pFormat) {
  return std::from_chars(pFirst, pLast, pValue, pFormat);
}
std::from_chars_result FromChars(const char* pFirst, const char* pLast, float& pValue,
                                 std::chars_format pFormat) {
  return std::from_chars(pFirst, pLast, pValue, pFormat);
}

#else

namespace {

// The shortest digits of a finite value and where its decimal point goes: the value is
// 0.DIGITS × 10^point ("25", 1 for 2.5). fmt's "{}" gives the shortest round-trip digits in
// either notation; only the digits and the exponent are taken from it.
struct Shortest {
  bool negative = false;
  std::string digits;
  int point = 0;
};

template <class T>
Shortest ShortestDigits(T pValue) {
  Shortest s;
  std::string text = fmt::format("{}", pValue);
  size_t at = 0;
  if (!text.empty() && text[0] == '-') {
    s.negative = true;
    at = 1;
  }
  int exponent = 0;
  size_t e = text.find_first_of("eE", at);
  std::string mantissa = text.substr(at, e == std::string::npos ? std::string::npos : e - at);
  if (e != std::string::npos) exponent = std::stoi(text.substr(e + 1));
  size_t dot = mantissa.find('.');
  int intDigits = static_cast<int>(dot == std::string::npos ? mantissa.size() : dot);
  std::string digits = mantissa;
  if (dot != std::string::npos) digits.erase(dot, 1);
  size_t lead = digits.find_first_not_of('0');
  if (lead == std::string::npos) {  // zero
    s.digits = "0";
    s.point = 1;
    return s;
  }
  digits.erase(0, lead);
  intDigits -= static_cast<int>(lead);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  s.digits = digits;
  s.point = intDigits + exponent;
  return s;
}

// pExactWhole: the value's exact whole digits, for a value with no fraction in its shortest
// form: std writes those ("12345678901234567168", not the shortest digits padded with zeros).
std::string Fixed(const Shortest& s, const std::string& pExactWhole) {
  std::string out = s.negative ? "-" : "";
  const int n = static_cast<int>(s.digits.size());
  if (s.digits == "0") return out + "0";
  if (s.point >= n) return out + pExactWhole;
  if (s.point <= 0) {
    out += "0.";
    out.append(static_cast<size_t>(-s.point), '0');
    out += s.digits;
  } else {
    out += s.digits.substr(0, static_cast<size_t>(s.point));
    out += '.';
    out += s.digits.substr(static_cast<size_t>(s.point));
  }
  return out;
}

std::string Scientific(const Shortest& s) {
  std::string out = s.negative ? "-" : "";
  out += s.digits[0];
  if (s.digits.size() > 1) out += "." + s.digits.substr(1);
  const int exponent = s.digits == "0" ? 0 : s.point - 1;
  out += exponent < 0 ? "e-" : "e+";
  const int magnitude = exponent < 0 ? -exponent : exponent;
  if (magnitude < 10) out += '0';
  out += std::to_string(magnitude);
  return out;
}

std::to_chars_result Put(char* pFirst, char* pLast, const std::string& pText) {
  if (pLast - pFirst < static_cast<std::ptrdiff_t>(pText.size()))
    return {pLast, std::errc::value_too_large};
  return {std::copy(pText.begin(), pText.end(), pFirst), std::errc()};
}

template <class T>
std::to_chars_result Write(char* pFirst, char* pLast, T pValue, std::chars_format pFormat,
                           bool pShortestOfBoth) {
  if (pValue != pValue) return Put(pFirst, pLast, std::signbit(pValue) ? "-nan" : "nan");
  if (pValue == std::numeric_limits<T>::infinity()) return Put(pFirst, pLast, "inf");
  if (pValue == -std::numeric_limits<T>::infinity()) return Put(pFirst, pLast, "-inf");
  Shortest s = ShortestDigits(pValue);
  if (pValue == 0) s.negative = std::signbit(pValue);
  std::string whole;
  if (s.point >= static_cast<int>(s.digits.size()))
    whole = fmt::format("{:.0f}", pValue < 0 ? -pValue : pValue);
  if (pShortestOfBoth) {
    std::string fixed = Fixed(s, whole), scientific = Scientific(s);
    return Put(pFirst, pLast, fixed.size() <= scientific.size() ? fixed : scientific);
  }
  return Put(pFirst, pLast,
             pFormat == std::chars_format::scientific ? Scientific(s) : Fixed(s, whole));
}

fast_float::chars_format FastFormat(std::chars_format pFormat) {
  switch (pFormat) {
    case std::chars_format::fixed: return fast_float::chars_format::fixed;
    case std::chars_format::scientific: return fast_float::chars_format::scientific;
    default: return fast_float::chars_format::general;
  }
}

template <class T>
std::from_chars_result Read(const char* pFirst, const char* pLast, T& pValue,
                            std::chars_format pFormat) {
  // fast_float takes a leading '+', std does not.
  if (pFirst != pLast && *pFirst == '+') return {pFirst, std::errc::invalid_argument};
  T value{};
  auto r = fast_float::from_chars(pFirst, pLast, value, FastFormat(pFormat));
  if (r.ec != std::errc()) return {r.ptr, r.ec};
  // A number too large for the type reads as infinity there; std calls it out of range.
  const char* digit = pFirst != pLast && *pFirst == '-' ? pFirst + 1 : pFirst;
  if (std::isinf(value) && digit != pLast && (*digit == '.' || (*digit >= '0' && *digit <= '9')))
    return {r.ptr, std::errc::result_out_of_range};
  pValue = value;
  return {r.ptr, r.ec};
}

}  // namespace

std::to_chars_result ToChars(char* pFirst, char* pLast, double pValue) {
  return Write(pFirst, pLast, pValue, std::chars_format::general, true);
}
std::to_chars_result ToChars(char* pFirst, char* pLast, float pValue) {
  return Write(pFirst, pLast, pValue, std::chars_format::general, true);
}
std::to_chars_result ToChars(char* pFirst, char* pLast, double pValue, std::chars_format pFormat) {
  return Write(pFirst, pLast, pValue, pFormat, pFormat == std::chars_format::general);
}
std::to_chars_result ToChars(char* pFirst, char* pLast, float pValue, std::chars_format pFormat) {
  return Write(pFirst, pLast, pValue, pFormat, pFormat == std::chars_format::general);
}
std::from_chars_result FromChars(const char* pFirst, const char* pLast, double& pValue,
                                 std::chars_format pFormat) {
  return Read(pFirst, pLast, pValue, pFormat);
}
std::from_chars_result FromChars(const char* pFirst, const char* pLast, float& pValue,
                                 std::chars_format pFormat) {
  return Read(pFirst, pLast, pValue, pFormat);
}

#endif

}  // namespace mf
