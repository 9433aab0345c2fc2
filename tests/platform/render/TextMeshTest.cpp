// Which world labels the renderer is handed: the enabled ones on active objects of the current
// engine, in the order they were last switched on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/modules/StandardModules.h"
#include "platform/render/TextMesh.h"

namespace mf {
namespace {

std::vector<std::string> VisibleNames() {
  std::vector<std::string> out;
  for (TextMesh* label : TextMesh::Visible()) out.push_back(label->GetGameObject().Name());
  return out;
}

TextMesh* MakeLabel(const std::string& pName, Transform* pParent = nullptr) {
  return GameObject::Create(pName, pParent)->AddComponent<TextMesh>();
}

TEST(TextMeshTest, VisibleLabelsAreTheEnabledOnesOnActiveObjectsInSwitchOnOrder) {
  Engine engine(1);
  InstallStandardModules(engine);
  TextMesh* a = MakeLabel("A");
  TextMesh* b = MakeLabel("B");
  GameObject* parent = GameObject::Create("Parent");
  MakeLabel("C", &parent->GetTransform());
  EXPECT_EQ(VisibleNames(), (std::vector<std::string>{"A", "B", "C"}));

  a->SetEnabled(false);
  parent->SetActive(false);
  EXPECT_EQ(VisibleNames(), (std::vector<std::string>{"B"}));
  // Back on: at the end, like a renderer enabled again.
  parent->SetActive(true);
  a->SetEnabled(true);
  EXPECT_EQ(VisibleNames(), (std::vector<std::string>{"B", "C", "A"}));

  GameObject::Destroy(&b->GetGameObject());
  engine.Tick(1.0 / 60);
  EXPECT_EQ(VisibleNames(), (std::vector<std::string>{"C", "A"}));
}

TEST(TextMeshTest, EachEngineSeesOnlyItsOwnLabels) {
  Engine outer(1);
  InstallStandardModules(outer);
  MakeLabel("Outer");
  {
    Engine inner(2);
    InstallStandardModules(inner);
    EXPECT_TRUE(TextMesh::Visible().empty());
    MakeLabel("Inner");
    EXPECT_EQ(VisibleNames(), (std::vector<std::string>{"Inner"}));
  }
  EXPECT_EQ(VisibleNames(), (std::vector<std::string>{"Outer"}));
}

}  // namespace
}  // namespace mf
