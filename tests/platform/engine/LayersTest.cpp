// The layer table: the engine names only its own layers, the content names the rest for each
// engine, and a name nobody registered is no layer at all.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Layers.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TestSupport.h"

namespace mf {
namespace {

class LayersTest : public test::EngineTest {};

TEST_F(LayersTest, AFreshEngineKnowsOnlyItsOwnLayers) {
  EXPECT_EQ(Layers::NameToLayer("Default"), 0);
  EXPECT_EQ(Layers::NameToLayer("UI"), 5);
  for (const char* name : {"BlockSlot", "SellSlot", "Ground", "", "ui"})
    EXPECT_EQ(Layers::NameToLayer(name), -1) << name;
  EXPECT_EQ(Layers::LayerToName(5), "UI");
  for (int layer : {1, 8, 31, -1, 32}) EXPECT_EQ(Layers::LayerToName(layer), "") << layer;
}

TEST_F(LayersTest, RegisterNamesALayerOnceAndRefusesClashes) {
  struct Case {
    int layer;
    const char* name;
    bool accepted;
    const char* why;  // part of the error line of a refusal
  };
  const Case cases[] = {
      {8, "BlockSlot", true, ""},
      {8, "BlockSlot", true, ""},  // the same again: nothing changes
      {8, "Other", false, "it is \"BlockSlot\" already"},
      {9, "BlockSlot", false, "the name is layer 8's already"},
      {0, "Ground", false, "it is \"Default\" already"},
      {6, "UI", false, "the name is layer 5's already"},
      {3, "", false, "cannot be empty"},
      {-1, "Low", false, "layers 0 to 31"},
      {32, "High", false, "layers 0 to 31"},
      {31, "Last", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.layer) + " " + c.name);
    test::LogCapture log;
    EXPECT_EQ(Layers::Register(c.layer, c.name), c.accepted);
    const auto errors = log.At(LogLevel::Error);
    if (c.accepted) {
      EXPECT_TRUE(errors.empty());
    } else {
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_NE(errors[0].find(c.why), std::string::npos) << errors[0];
    }
  }
  EXPECT_EQ(Layers::NameToLayer("BlockSlot"), 8);
  EXPECT_EQ(Layers::NameToLayer("Other"), -1);
  EXPECT_EQ(Layers::NameToLayer("Last"), 31);
  EXPECT_EQ(Layers::LayerToName(9), "");
  EXPECT_EQ(Layers::Mask(Layers::NameToLayer("Last")), 1 << 31);
}

TEST_F(LayersTest, EachEngineHasItsOwnTable) {
  ASSERT_TRUE(Layers::Register(8, "BlockSlot"));
  {
    Engine inner(2);
    InstallStandardModules(inner);
    EXPECT_EQ(Layers::NameToLayer("BlockSlot"), -1);
    ASSERT_TRUE(Layers::Register(8, "Elsewhere"));
  }
  EXPECT_EQ(Layers::NameToLayer("BlockSlot"), 8);
  EXPECT_EQ(Layers::NameToLayer("Elsewhere"), -1);
  mEngine.reset();
  Engine next(3);
  InstallStandardModules(next);
  EXPECT_EQ(Layers::NameToLayer("BlockSlot"), -1);
}

TEST(LayersWithoutEngineTest, OnlyTheEnginesOwnNames) {
  ASSERT_FALSE(Engine::HasCurrent());
  EXPECT_EQ(Layers::NameToLayer("UI"), 5);
  EXPECT_EQ(Layers::NameToLayer("BlockSlot"), -1);
  EXPECT_EQ(Layers::LayerToName(0), "Default");
}

}  // namespace
}  // namespace mf
