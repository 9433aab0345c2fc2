// The driver's "dump" line, read the way tools read it: as text.
#include <gtest/gtest.h>

#include "app/StateDump.h"
#include "core/Utils.h"
#include "tests/support/GameFixture.h"

namespace {

class StateDumpTest : public mf::test::GameTest {};

TEST_F(StateDumpTest, SinglePrecisionValuesPrintAsTheirShortestDecimal) {
  // A float widened to a double prints its binary noise ("0.019999999552965164"); tools that
  // compare dumps by text, and people reading them, need "0.02".
  struct Case {
    float speed;
    const char* expected;
  };
  const Case cases[] = {
      {1.0f, "\"timeScale\":1.0,\"fixedDeltaTime\":0.02"},
      {3.0f, "\"timeScale\":3.0,\"fixedDeltaTime\":0.06"},
      {0.1f, "\"timeScale\":0.1,\"fixedDeltaTime\":0.002"},
  };
  for (const Case& c : cases) {
    Utils::SetGameSpeed(c.speed);
    std::string dump = app::DumpState();
    EXPECT_NE(dump.find(c.expected), std::string::npos) << dump;
  }
}

}  // namespace
