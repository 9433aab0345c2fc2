#pragma once
// A desktop test of the game's own screens: the engine's preferences and save file on a fresh
// data directory, the game's content registered (configuration, scenes, unit models, card icons),
// and the ground the screens stand on.
#include <memory>

#include "content/Content.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/storage/Storage.h"
#include "sdk/RemoteServiceTool.h"
#include "tests/desktop/DesktopTestSupport.h"
#include "tests/support/TestSupport.h"

namespace mf::test {

class GameDesktopTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    Storage::Open(*mEngine, mData.Path());
    Application::SetBuildInfo("desktop-test", "0.0.0");
    content::RegisterContent();
    RemoteServiceToolSingleton::Instance()->Initialize();
  }

  // The battlefield's ground plane, as the game scene has it.
  static GameObject* AddGround() {
    GameObject* ground = GameObject::Create("Ground");
    ground->GetTransform().SetLocalScale({4, 1, 4});
    ground->AddComponent<MeshRenderer>(PrimitiveMesh::Plane,
                                       std::make_shared<Material>(kGroundColor));
    return ground;
  }

  static constexpr Color kSkyColor{0.55f, 0.76f, 0.95f, 1.0f};
  static constexpr Color kGroundColor{0.36f, 0.62f, 0.30f, 1.0f};

  TempDir mData;
};

}  // namespace mf::test
