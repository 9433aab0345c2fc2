#pragma once
// Floating-point numbers to and from text, the one pair every reader and writer of the game
// uses: the standard <charconv> forms (shortest text that reads back as the same value, no
// locale). Where the standard library lacks them (the browser build's), the same text comes
// from fmt's shortest digits and fast_float's reader; integer conversions stay std's, which
// every library we build with has.
#include <charconv>

namespace mf {

// As std::to_chars(first, last, value): the shortest text that reads back as the same value,
// fixed or scientific, whichever is shorter (fixed on a tie): "0.02", "1e+20", "1e-05".
std::to_chars_result ToChars(char* pFirst, char* pLast, double pValue);
std::to_chars_result ToChars(char* pFirst, char* pLast, float pValue);
// As std::to_chars(first, last, value, format) with chars_format::fixed or ::scientific:
// the same shortest digits, always in that notation ("0.00001", "1e-05").
std::to_chars_result ToChars(char* pFirst, char* pLast, double pValue, std::chars_format pFormat);
std::to_chars_result ToChars(char* pFirst, char* pLast, float pValue, std::chars_format pFormat);

// As std::from_chars(first, last, value, format): an optional '-', then the number in the
// format's notations ("inf" and "nan" included, as std reads them); no white space, no '+'.
std::from_chars_result FromChars(const char* pFirst, const char* pLast, double& pValue,
                                 std::chars_format pFormat = std::chars_format::general);
std::from_chars_result FromChars(const char* pFirst, const char* pLast, float& pValue,
                                 std::chars_format pFormat = std::chars_format::general);

}  // namespace mf
