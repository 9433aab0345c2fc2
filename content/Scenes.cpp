#include "content/Scenes.h"

#include <memory>

#include "board/BlockManager.h"
#include "content/Content.h"
#include "content/ads/AdCard.h"
#include "content/battle/BattleContent.h"
#include "content/board/BoardContent.h"
#include "content/ui/PanelBuilders.h"
#include "core/GameManager.h"
#include "core/InitLogic.h"
#include "debug/DebugOptions.h"
#include "debug/DebugOptionsScene.h"
#include "flow/GameLogic.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "sdk/QirvoStageCommonEvent.h"

namespace content {

namespace {
const mf::Color kSkyColor{0.55f, 0.76f, 0.95f, 1.0f};
const mf::Color kGroundColor{0.36f, 0.62f, 0.30f, 1.0f};
}  // namespace

void BuildStartupScene() {
  // The run's debug options exist before start-up runs, so that they hear the console start.
  DebugOptions::Current();
  mf::GameObject* go = mf::GameObject::Create("InitLogic");
  go->AddComponent<InitLogic>();
  mf::GameObject* cam = mf::GameObject::Create("StartupCamera");
  cam->AddComponent<mf::Camera>()->SetClearColor(kSkyColor);
  // The rewarded ads' card, over every scene from here on.
  AdCard::Create();
  // The level's stage events are first asked for by the first fight's start, and a manager of
  // the SDK layer first looks for an existing one through the whole scene: in the fight button's
  // frame that crossed both armies' thousands of objects, the longest part of the frame. Made
  // now, over a scene of a handful of objects, it costs nothing; it keeps no time of its own
  // until a level starts, so nothing it reports changes.
  QirvoStageCommonEvent::Instance();
}

void BuildGameScene() {
  mf::GameObject* light = mf::GameObject::Create("Directional Light");
  light->GetTransform().SetEulerAngles({50, -30, 0});
  light->AddComponent<mf::Light>();

  mf::GameObject* ground = mf::GameObject::Create("Ground");
  ground->SetLayer(mf::Layers::NameToLayer("Ground"));
  ground->GetTransform().SetLocalScale({4, 1, 4});
  ground->AddComponent<mf::MeshRenderer>(mf::PrimitiveMesh::Plane,
                                         std::make_shared<mf::Material>(kGroundColor));

  mf::GameObject* camObj = mf::GameObject::Create("GameCamera");
  camObj->GetTransform().SetPosition(kGameCameraPosition);
  camObj->GetTransform().SetEulerAngles(kGameCameraEuler);
  auto* cam = camObj->AddComponent<mf::Camera>();
  cam->SetFieldOfView(kGameCameraFieldOfView);
  cam->SetClearColor(kSkyColor);
  GameManager::Instance()->CurrentGameCam = cam;

  board::BuildBoards();
  ui::BuildGameCanvas();

  // The level's controller, wired to the scene's boards and camera like any authored object.
  mf::GameObject* logicObj = mf::GameObject::Create("GameLogic");
  auto* logic = logicObj->AddComponent<GameLogic>();
  logic->mGameCam = cam;
  for (mf::GameObject* root : mf::World::Current().Roots()) {
    if (root->Name() == "PlayerBoard") logic->mPlayerBlockMgr = root->GetComponent<BlockManager>();
    if (root->Name() == "EnemyBoard") logic->mEnemyBlockMgr = root->GetComponent<BlockManager>();
  }
  battle::BuildBattleObjects(logic, cam);
  // After the level's controller, so that it starts once the boards and the top bar are set.
  mf::GameObject::Create("DebugOptionsScene")->AddComponent<DebugOptionsScene>();
}

void RegisterScenes() {
  mf::SceneManager::Register(kStartupSceneName, &BuildStartupScene);
  mf::SceneManager::Register(GameManager::kGameSceneName, &BuildGameScene);
}

}  // namespace content
