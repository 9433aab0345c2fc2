// The game scene's battle objects.
#include <cmath>
#include <memory>

#include "battle/EnemyManager.h"
#include "battle/PlayerManager.h"
#include "battle/ScreenShake.h"
#include "content/battle/BattleContent.h"
#include "content/board/BoardContent.h"
#include "flow/GameLogic.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/TweenAnimation.h"

namespace content::battle {

namespace {

const mf::Color kGuideColor{1.0f, 0.86f, 0.16f};
const mf::Color kGuideEdge{0.85f, 0.45f, 0.05f};

// A flat arrow lying over the board from one slot towards another, nudging along its way: the
// drag the tutorial step asks for. Inactive until the level shows it.
mf::GameObject* GuideArrow(const char* pName, int pFrom, int pTo) {
  const mf::Vec3 from = board::PlayerSlotPosition(pFrom);
  const mf::Vec3 to = board::PlayerSlotPosition(pTo);
  mf::GameObject* root = mf::GameObject::CreateInactive(pName);
  const mf::Vec3 mid = (from + to) * 0.5f;
  root->GetTransform().SetPosition({mid.x, 1.6f, mid.z});
  // The arrow's own +z points from the first slot to the second.
  const mf::Vec3 d = to - from;
  const float yaw = std::atan2(d.x, d.z) * 57.29578f;
  root->GetTransform().SetEulerAngles({0, yaw, 0});
  mf::GameObject* body = mf::GameObject::Create("Body", &root->GetTransform());
  auto unlit = [](mf::Color c) {
    auto m = std::make_shared<mf::Material>(c);
    m->SetUnlit(true);
    return m;
  };
  auto part = [&](const char* pPart, mf::PrimitiveMesh pMesh, mf::Vec3 pPos, mf::Vec3 pScale,
                  mf::Color pColor, float pYaw) {
    mf::GameObject* go = mf::GameObject::Create(pPart, &body->GetTransform());
    go->GetTransform().SetLocalPosition(pPos);
    go->GetTransform().SetLocalEulerAngles({0, pYaw, 0});
    go->GetTransform().SetLocalScale(pScale);
    go->AddComponent<mf::MeshRenderer>(pMesh, unlit(pColor));
  };
  const float len = Length(d) * 0.55f;
  part("Shaft", mf::PrimitiveMesh::Box, {0, 0, -0.35f}, {0.45f, 0.18f, len}, kGuideColor, 0);
  part("HeadL", mf::PrimitiveMesh::Box, {-0.36f, 0, len * 0.5f - 0.2f}, {0.4f, 0.2f, 1.4f},
       kGuideEdge, -40);
  part("HeadR", mf::PrimitiveMesh::Box, {0.36f, 0, len * 0.5f - 0.2f}, {0.4f, 0.2f, 1.4f},
       kGuideEdge, 40);
  // The nudge: the body slides forwards and back along the arrow for as long as it is shown.
  mf::TweenAnimationSettings s;
  s.kind = mf::TweenAnimationKind::LocalMove;
  s.endVector = {0, 0, 0.8f};
  s.relative = true;
  s.duration = 0.5f;
  s.ease = mf::Ease::InOutQuad;
  s.loops = -1;
  s.loopType = mf::LoopType::Yoyo;
  s.autoPlay = false;
  s.autoKill = false;
  // On the arrow's own object, so showing the arrow finds its animation there; it moves the body.
  root->AddComponent<mf::TweenAnimation>(s)->SetTarget(&body->GetTransform());
  return root;
}

}  // namespace

void BuildBattleObjects(GameLogic* pLogic, mf::Camera* pCamera) {
  mf::GameObject* stage = mf::GameObject::Create("CtnStage");
  pLogic->mCtnStage = &stage->GetTransform();

  // The win effect rises from the middle of the battlefield, in front of the battle camera.
  mf::GameObject* winFx = mf::GameObject::Create("TsfWinFx");
  winFx->GetTransform().SetPosition({0, 0.5f, -1.5f});
  pLogic->mTsfWinFx = &winFx->GetTransform();
  pLogic->mPfbWinFx = mf::Resources::Load<mf::Prefab>(kWinFxPath);

  pLogic->mPlayerGroupMgr = mf::GameObject::Create("PlayerGroup")->AddComponent<PlayerManager>();
  pLogic->mEnemyGroupMgr = mf::GameObject::Create("EnemyGroup")->AddComponent<EnemyManager>();

  // Arrow 0: the first guide's move from the back row to the front (slot 12 to slot 2);
  // arrow 1: the second guide's merge of the new unit into it (slot 3 onto slot 2).
  pLogic->mGuideArrows = {GuideArrow("GuideArrow0", 12, 2), GuideArrow("GuideArrow1", 3, 2)};

  pLogic->mBattlePos = {kBattleCamera.x, kBattleCamera.y, kBattleCamera.z};
  pLogic->mBattleRot = {kBattleCamera.rx, kBattleCamera.ry, kBattleCamera.rz};
  pLogic->mBattleFOV = kBattleCamera.fov;

  if (pCamera) {
    auto* shake = pCamera->GetGameObject().AddComponent<ScreenShake>();
    shake->cam = pCamera;
    pLogic->mCamShake = shake;
  }
}

}  // namespace content::battle
