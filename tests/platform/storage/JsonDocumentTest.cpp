/*
 * Checks the JSON layer under the stored files. Text is parsed into an object or refused with a
 * reason, where an empty reason means success; an object is turned into text or refused if it
 * could not be read back; and a double is tested against the float range.
 */
#include "platform/storage/JsonDocument.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

namespace mf {
namespace {

using nlohmann::json;

// The reason ends up in the warning that names the set-aside copy, so it must say what is wrong
// in words a person can act on.
TEST(JsonDocumentTest, ParseSaysWhatIsWrong) {
  struct Case {
    const char* name;
    std::string text;
    const char* reason;
  };
  const Case cases[] = {
      {"empty", "", "the file is empty"},
      {"nul after", std::string("{}") + '\0' + "x", "a NUL byte at offset 2"},
      {"trailing", "{} {}", "not JSON: "},
      {"duplicate", R"({"a": {"b": 1, "b": 2}})", "the member \"b\" appears twice"},
      {"deep", "{\"a\": " + std::string(40, '[') + std::string(40, ']') + "}",
       "nests deeper than 32 levels"},
      {"array", "[1]", "the top level is an array, not an object"},
      {"overflow", R"({"a": 1e400})", "not JSON: number overflow"},
  };
  for (const Case& c : cases) {
    // Starts filled, so the null check proves that a failed parse clears the output.
    json out = {{"stale", true}};
    const std::string reason = ParseJsonObject(c.text, out);
    EXPECT_NE(reason.find(c.reason), std::string::npos) << c.name << ": " << reason;
    EXPECT_TRUE(out.is_null()) << c.name;
  }
  json out;
  EXPECT_EQ(ParseJsonObject(R"({"a": [{"b": 1}, {"b": 2}], "b": 3})", out), "")
      << "equal names in different objects are fine";
  EXPECT_EQ(out["b"], 3);
}

TEST(JsonDocumentTest, SerializeRefusesWhatCannotComeBack) {
  std::string text;
  std::string error;
  ASSERT_TRUE(SerializeJsonObject({{"b", 0.5}, {"a", {1, 2}}}, text, error)) << error;
  // Members come out sorted by name whatever the order they were given in.
  EXPECT_EQ(text, "{\n  \"a\": [\n    1,\n    2\n  ],\n  \"b\": 0.5\n}\n");

  json deep = json::array();
  // Starts at one array and wraps it once per pass, so the result is already one level over the
  // limit.
  for (int i = 0; i < kMaxJsonDepth; ++i) deep = json::array({deep});
  const json refused[] = {json::array(),
                          {{"x", std::numeric_limits<double>::infinity()}},
                          {{"x", {{"y", std::nan("")}}}},
                          {{"x", "\xC3"}},
                          {{"x", deep}}};
  for (const json& value : refused) {
    error.clear();
    EXPECT_FALSE(SerializeJsonObject(value, text, error));
    EXPECT_FALSE(error.empty());
  }
}

// As a double, 3.4028235e38 lies slightly above the largest float but still rounds to it, so a
// plain comparison with that maximum would refuse it. 3.4028237e38 is past the halfway point and
// would round to infinity.
TEST(JsonDocumentTest, FloatBoundsAreTheFloatRange) {
  EXPECT_TRUE(FitsInFloat(3.4028235e38));  // how the largest float is written
  EXPECT_TRUE(FitsInFloat(-std::numeric_limits<float>::max()));
  EXPECT_TRUE(FitsInFloat(1e-50));  // rounds to zero, which is a float
  EXPECT_FALSE(FitsInFloat(3.4028237e38));
  EXPECT_FALSE(FitsInFloat(1e39));
  EXPECT_FALSE(FitsInFloat(std::numeric_limits<double>::infinity()));
  EXPECT_FALSE(FitsInFloat(std::nan("")));
}

}  // namespace
}  // namespace mf
