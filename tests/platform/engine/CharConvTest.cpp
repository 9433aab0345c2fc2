// The number-conversion pair gives the standard <charconv> text on every build: on the desktop
// it is std's own, in the browser build it is put together from fmt's digits and read back by
// fast_float, so the same table holds there (ctest --preset web runs it under Node).
#include "platform/engine/CharConv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace mf {
namespace {

template <class T>
std::string Text(T pValue, std::chars_format pFormat = std::chars_format::general) {
  char buffer[128];
  auto r = pFormat == std::chars_format::general
               ? ToChars(buffer, buffer + sizeof buffer, pValue)
               : ToChars(buffer, buffer + sizeof buffer, pValue, pFormat);
  EXPECT_EQ(r.ec, std::errc());
  return std::string(buffer, r.ptr);
}

TEST(CharConvTest, DoublesAreWrittenAsTheStandardWritesThem) {
  struct Case {
    double value;
    const char* general;
    const char* fixed;
    const char* scientific;
  };
  const Case cases[] = {
      {0.02, "0.02", "0.02", "2e-02"},
      {1e20, "1e+20", "100000000000000000000", "1e+20"},
      {1e-5, "1e-05", "0.00001", "1e-05"},
      // Scientific wins when shorter, fixed on a tie.
      {0.0001, "1e-04", "0.0001", "1e-04"},
      {0.001, "0.001", "0.001", "1e-03"},
      {100.0, "100", "100", "1e+02"},
      {1e5, "1e+05", "100000", "1e+05"},
      {-0.0, "-0", "-0", "-0e+00"},
      {0.0, "0", "0", "0e+00"},
      {123.456, "123.456", "123.456", "1.23456e+02"},
      {0.1 + 0.2, "0.30000000000000004", "0.30000000000000004", "3.0000000000000004e-01"},
      // A whole number past the shortest digits is written with its exact digits.
      {12345678901234567890.0, "12345678901234567168", "12345678901234567168",
       "1.2345678901234567e+19"},
      {-2.5, "-2.5", "-2.5", "-2.5e+00"},
      {5e-324, "5e-324", nullptr, "5e-324"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.general);
    EXPECT_EQ(Text(c.value), c.general);
    if (c.fixed) {
      EXPECT_EQ(Text(c.value, std::chars_format::fixed), c.fixed);
    }
    EXPECT_EQ(Text(c.value, std::chars_format::scientific), c.scientific);
  }
}

TEST(CharConvTest, FloatsAreWrittenAsTheStandardWritesThem) {
  struct Case {
    float value;
    const char* general;
    const char* fixed;
  };
  const Case cases[] = {
      {0.02f, "0.02", "0.02"},
      {2.35f, "2.35", "2.35"},
      {12.25f, "12.25", "12.25"},
      {1234567.0f, "1234567", "1234567"},
      {3.4028235e+38f, "3.4028235e+38", "340282346638528859811704183484516925440"},
      {1e-45f, "1e-45", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.general);
    EXPECT_EQ(Text(c.value), c.general);
    if (c.fixed) {
      EXPECT_EQ(Text(c.value, std::chars_format::fixed), c.fixed);
    }
  }
  EXPECT_EQ(Text(std::numeric_limits<float>::infinity()), "inf");
  EXPECT_EQ(Text(-std::numeric_limits<double>::infinity()), "-inf");
}

TEST(CharConvTest, EveryTextReadsBackAsTheSameValue) {
  // Float bit patterns across the whole range (every exponent, many mantissas), and doubles
  // made from them by a fixed mixing, both signs.
  uint64_t mix = 0x9E3779B97F4A7C15ull;
  for (uint32_t bits = 0; bits < 0x7F800000u; bits += 0x1357u) {
    float f;
    std::memcpy(&f, &bits, sizeof f);
    for (float v : {f, -f}) {
      std::string text = Text(v);
      float back = 0;
      auto r = FromChars(text.data(), text.data() + text.size(), back);
      ASSERT_EQ(r.ec, std::errc()) << text;
      ASSERT_EQ(r.ptr, text.data() + text.size()) << text;
      ASSERT_EQ(std::memcmp(&back, &v, sizeof v), 0) << text;
    }
    mix = mix * 6364136223846793005ull + 1442695040888963407ull;
    uint64_t dbits = mix & 0x7FEFFFFFFFFFFFFFull;
    double d;
    std::memcpy(&d, &dbits, sizeof d);
    std::string text = Text(d);
    double back = 0;
    ASSERT_EQ(FromChars(text.data(), text.data() + text.size(), back).ec, std::errc()) << text;
    ASSERT_EQ(std::memcmp(&back, &d, sizeof d), 0) << text;
  }
}

TEST(CharConvTest, ReadingTakesWhatTheStandardTakes) {
  struct Case {
    const char* text;
    bool ok;
    double value;
    size_t used;  // characters taken
  };
  const Case cases[] = {
      {"2.5", true, 2.5, 3},  {"-1e-3", true, -0.001, 5}, {"7", true, 7.0, 1},
      {"1.5x", true, 1.5, 3}, {"+1", false, 0, 0},        {" 1", false, 0, 0},
      {"", false, 0, 0},      {".5", true, 0.5, 2},       {"1e", true, 1.0, 1},
      {"1e400", false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const size_t n = std::strlen(c.text);
    double value = -99;
    auto r = FromChars(c.text, c.text + n, value);
    if (!c.ok) {
      EXPECT_NE(r.ec, std::errc());
      continue;
    }
    EXPECT_EQ(r.ec, std::errc());
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(static_cast<size_t>(r.ptr - c.text), c.used);
  }
  float f = 0;
  const char* huge = "1e39";
  EXPECT_EQ(FromChars(huge, huge + 4, f).ec, std::errc::result_out_of_range);
  const char* infinity = "-inf";
  EXPECT_EQ(FromChars(infinity, infinity + 4, f).ec, std::errc());
  EXPECT_EQ(f, -std::numeric_limits<float>::infinity());
}

}  // namespace
}  // namespace mf
