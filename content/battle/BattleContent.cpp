#include "content/battle/BattleContent.h"

#include <algorithm>
#include <memory>
#include <string>

#include "battle/Arrow.h"
#include "battle/ArrowTrail.h"
#include "battle/DelayDestroy.h"
#include "content/board/UnitModels.h"
#include "core/Const.h"
#include "core/GameConfig.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/anim/PulseEffect.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/render/MeshRenderer.h"

namespace content::battle {

namespace {

const mf::Color kShaft{0.55f, 0.36f, 0.18f};
const mf::Color kDarkShaft{0.30f, 0.22f, 0.16f};
const mf::Color kSteel{0.78f, 0.80f, 0.84f};
const mf::Color kGold{0.98f, 0.80f, 0.25f};
const mf::Color kFeather{0.96f, 0.96f, 0.92f};
const mf::Color kRedFeather{0.86f, 0.20f, 0.18f};

// How far a level is up its ladder, 0 at level 1 and 1 from level 10 on.
float Rank(int pLevel) { return std::clamp((pLevel - 1) / 9.0f, 0.0f, 1.0f); }

// "Prefab/Bullet/Human/BulletHuman_3" gives "BulletHuman_3". Without a slash rfind returns npos,
// which wraps to 0 when 1 is added, so the whole string comes back.
std::string LeafName(const std::string& pPath) { return pPath.substr(pPath.rfind('/') + 1); }

mf::GameObject* Mesh(mf::Transform* pParent, const char* pName, mf::PrimitiveMesh pMesh,
                     mf::Vec3 pPos, mf::Vec3 pScale, mf::Color pColor, mf::Vec3 pEuler = {}) {
  mf::GameObject* go = mf::GameObject::Create(pName, pParent);
  go->GetTransform().SetLocalPosition(pPos);
  go->GetTransform().SetLocalEulerAngles(pEuler);
  go->GetTransform().SetLocalScale(pScale);
  go->AddComponent<mf::MeshRenderer>(pMesh, std::make_shared<mf::Material>(pColor));
  return go;
}

// A glowing shape that grows and fades once (a flash, a ring, a streak), part of a bigger
// effect that removes it with itself.
mf::GameObject* Pulse(mf::Transform* pParent, const char* pName, mf::PrimitiveMesh pMesh,
                      mf::Vec3 pPos, mf::Vec3 pEuler, mf::Color pColor,
                      const mf::PulseSettings& pSettings) {
  mf::GameObject* go = Mesh(pParent, pName, pMesh, pPos, pSettings.startScale, pColor, pEuler);
  go->GetComponent<mf::MeshRenderer>()->GetMaterial()->SetUnlit(true);
  go->AddComponent<mf::PulseEffect>(pSettings);
  return go;
}

// A burst that removes its object kFxLinger after its last particle has faded; one inside a
// bigger effect (pSelfRemoving false) goes with the effect's root instead, which keeps the
// effect whole for its pool.
mf::GameObject* Burst(const char* pName, mf::Transform* pParent, const mf::ParticleSettings& pS,
                      bool pSelfRemoving = true) {
  mf::GameObject* go = mf::GameObject::Create(pName, pParent);
  go->AddComponent<mf::ParticleEffect>(pS);
  if (pSelfRemoving)
    go->AddComponent<DelayDestroy>()->Delay = pS.duration + pS.lifetime + kFxLinger;
  return go;
}

// Levels past the configuration's highest have no battle content, as they have no model.
bool LevelExists(int pLevel) {
  // Asked when a resource is loaded, not when it is registered, so registration does not depend on
  // the configuration. With no configuration no level exists.
  const GameConfig* config = GameConfig::Instance();
  return config && pLevel >= 1 && pLevel <= config->BlockMaxLevel;
}

// pBuild is copied into the loader and from there into the prefab, so it must capture by value:
// both outlive the registering call.
template <class Build>
void RegisterPrefab(const std::string& pPath, int pLevel, Build pBuild) {
  mf::Resources::Register(pPath, [pLevel, pBuild]() -> std::shared_ptr<mf::Asset> {
    if (!LevelExists(pLevel)) return nullptr;
    return std::make_shared<mf::Prefab>(pBuild);
  });
}

}  // namespace

mf::GameObject* BuildArrowHitFx(int pLevel, mf::Transform* pParent) {
  const float r = Rank(pLevel);
  mf::ParticleSettings s;
  s.duration = 0.3f;
  s.burstCount = 8 + static_cast<int>(8 * r);
  s.lifetime = 0.35f;
  s.speedMin = 1.5f;
  s.speedMax = 3.5f + 2 * r;
  s.sizeMin = 0.08f;
  s.sizeMax = 0.16f + 0.08f * r;
  s.endSize = 0.2f;
  s.startColor = pLevel >= 10 ? mf::Color{1.0f, 0.92f, 0.5f, 1} : mf::Color{1.0f, 1.0f, 0.9f, 1};
  s.endColor = {1.0f, 0.55f, 0.15f, 1};
  s.gravity = {0, -6, 0};
  s.mesh = mf::PrimitiveMesh::Box;
  mf::GameObject* fx = Burst("ArrowHitFx", pParent, s);
  // A quick white flash where it strikes, a box turned corner-on like the release's glow (one
  // translucent kind, one draw), larger up the levels.
  mf::PulseSettings flash;
  flash.duration = 0.12f;
  const float size = 0.45f + 0.35f * r;
  flash.startScale = {0.1f, 0.1f, 0.1f};
  flash.endScale = {size, size, size};
  flash.startAlpha = 0.8f;
  Pulse(&fx->GetTransform(), "Flash", mf::PrimitiveMesh::Box, {}, {45, 45, 0},
        pLevel >= 10 ? mf::Color{1.0f, 0.92f, 0.5f, 1} : mf::Color{1.0f, 1.0f, 0.95f, 1}, flash);
  return fx;
}

mf::GameObject* BuildArrow(BlockType pType, int pLevel, mf::Transform* pParent,
                           std::shared_ptr<const mf::Prefab> pHitFx) {
  mf::GameObject* root =
      mf::GameObject::Create(LeafName(Const::Path::GetBullet(pType, pLevel)), pParent);
  const float r = Rank(pLevel);
  // Longer and thicker with the level; the flight axis is +z (the arrow looks at its aim).
  const float length = 0.7f + 0.3f * r + 0.01f * std::max(0, pLevel - 10);
  const float width = 0.04f + 0.02f * r;
  const bool gold = pLevel >= 10;
  const mf::Color shaft = pType == BlockType::Human ? kShaft : kDarkShaft;
  mf::Transform* t = &root->GetTransform();
  Mesh(t, "Shaft", mf::PrimitiveMesh::Box, {0, 0, 0}, {width, width, length}, shaft);
  Mesh(t, "Tip", mf::PrimitiveMesh::Sphere, {0, 0, length * 0.5f + width},
       {width * 2.4f, width * 2.4f, width * 5}, gold ? kGold : kSteel);
  const mf::Color feather = pLevel >= 6 ? kRedFeather : kFeather;
  Mesh(t, "FletchV", mf::PrimitiveMesh::Box, {0, 0, -length * 0.42f},
       {width * 0.4f, width * 3.5f, length * 0.18f}, feather);
  Mesh(t, "FletchH", mf::PrimitiveMesh::Box, {0, 0, -length * 0.42f},
       {width * 3.5f, width * 0.4f, length * 0.18f}, feather);
  // The streak behind it: warm white, gold at level 10, longer with the level; both halves
  // start hidden, until the arrow has flown clear of its fletching.
  const mf::Color glow = gold ? mf::Color{1.0f, 0.85f, 0.35f, 1} : mf::Color{1.0f, 0.96f, 0.85f, 1};
  mf::GameObject* trailNear = Mesh(t, ArrowTrail::kNearName, mf::PrimitiveMesh::Box, {}, {1, 1, 1},
                                   {glow.r, glow.g, glow.b, 0.55f});
  mf::GameObject* trailFar = Mesh(t, ArrowTrail::kFarName, mf::PrimitiveMesh::Box, {}, {1, 1, 1},
                                  {glow.r, glow.g, glow.b, 0.22f});
  for (mf::GameObject* half : {trailNear, trailFar}) {
    half->GetComponent<mf::MeshRenderer>()->GetMaterial()->SetUnlit(true);
    half->SetActive(false);
  }
  auto* arrow = root->AddComponent<Arrow>();
  arrow->mSpeed = kArrowSpeed;
  arrow->mPfbExplode =
      pHitFx ? std::move(pHitFx) : std::make_shared<mf::Prefab>([pLevel](mf::Transform* pParent2) {
        return BuildArrowHitFx(pLevel, pParent2);
      });
  arrow->mShootSound = mf::Resources::Load<mf::AudioClip>(kArrowShootSoundPath);
  arrow->mHitSound = mf::Resources::Load<mf::AudioClip>(kArrowHitSoundPath);
  auto* trail = root->AddComponent<ArrowTrail>();
  trail->mLength = 1.3f + 0.9f * r;
  trail->mWidth = width * 1.3f;
  trail->mBehind = length * 0.5f;
  return root;
}

mf::GameObject* BuildAtkFx(BlockType pType, int pLevel, mf::Transform* pParent) {
  mf::GameObject* root =
      mf::GameObject::Create(LeafName(Const::Path::GetAtkFx(pType, pLevel)), pParent);
  const float r = Rank(pLevel);
  mf::ParticleSettings s;
  s.duration = 0.25f;
  s.lifetime = 0.4f;
  s.sizeMin = 0.1f;
  s.sizeMax = 0.2f + 0.12f * r;
  s.endSize = 0.1f;
  s.spreadAngle = 70;
  s.mesh = mf::PrimitiveMesh::Box;
  s.gravity = {0, -5, 0};
  float longest = s.duration + s.lifetime;
  if (pType == BlockType::Monster) {
    // Made at the attacker's feet with its rotation: the blow lands in front of it at arm
    // height. A slash across the blow, a shock ring on the ground under it and sparks, all
    // bigger and brighter up the levels.
    s.burstCount = 10 + static_cast<int>(10 * r);
    s.speedMin = 2;
    s.speedMax = 4 + 2 * r;
    s.startColor = pLevel >= 10 ? mf::Color{1.0f, 0.9f, 0.4f, 1} : mf::Color{1.0f, 0.78f, 0.45f, 1};
    s.endColor = {0.55f, 0.35f, 0.25f, 1};
    // Bigger monsters strike higher and further in front, over the heads of a crowd.
    const float height = 0.6f + 0.5f * r;
    const float ahead = 0.7f + 0.2f * r;
    mf::GameObject* burst = Burst("Burst", &root->GetTransform(), s, false);
    burst->GetTransform().SetLocalPosition({0, height, ahead});

    const float reach = 1.0f + 0.8f * r;
    mf::PulseSettings slash;
    slash.duration = 0.18f;
    slash.startScale = {0.25f * reach, 0.06f, 0.15f};
    slash.endScale = {1.4f * reach, 0.08f, 0.3f + 0.15f * r};
    slash.startAlpha = 0.9f;
    const mf::Color edge =
        pLevel >= 10 ? mf::Color{1.0f, 0.85f, 0.3f, 1} : mf::Color{1.0f, 0.97f, 0.88f, 1};
    Pulse(&root->GetTransform(), "Slash", mf::PrimitiveMesh::Box, {0, height + 0.15f, ahead - 0.1f},
          {0, 0, -35}, edge, slash);

    mf::PulseSettings ring;
    ring.duration = 0.3f;
    ring.startScale = {0.3f, 0.02f, 0.3f};
    ring.endScale = {1.2f * reach, 0.02f, 1.2f * reach};
    ring.startAlpha = 0.55f;
    // A flat square turned edge-on to the attacker: boxes like the slash and the trails, so
    // every translucent shape of a battle is one instanced draw.
    Pulse(&root->GetTransform(), "Ring", mf::PrimitiveMesh::Box, {0, 0.04f, ahead}, {0, 45, 0},
          {1.0f, 0.82f, 0.55f, 1}, ring);
    longest = std::max(longest, ring.duration);
  } else {
    // Made at the bow with the archer's rotation: the string's release flashes and throws a
    // few sparks after the arrow.
    s.burstCount = 3 + static_cast<int>(4 * r);
    s.speedMin = 1;
    s.speedMax = 2.5f + r;
    s.lifetime = 0.3f;
    s.spreadAngle = 30;
    s.gravity = {0, -1, 0};
    s.startColor = {0.9f, 0.95f, 1.0f, 1};
    s.endColor = {0.5f, 0.7f, 1.0f, 1};
    mf::GameObject* burst = Burst("Burst", &root->GetTransform(), s, false);
    // Its up axis forwards: the sparks fly the arrow's way.
    burst->GetTransform().SetLocalPosition({0, 0, 0.2f});
    burst->GetTransform().SetLocalEulerAngles({90, 0, 0});
    longest = s.duration + s.lifetime;

    mf::PulseSettings glow;
    glow.duration = 0.16f;
    const float size = 0.35f + 0.35f * r;
    glow.startScale = {0.1f, 0.1f, 0.1f};
    glow.endScale = {size, size, size};
    glow.startAlpha = 0.85f;
    // A small box turned corner-on, a sparkle at this size; a box, as every translucent shape
    // of a battle, so they all go in one draw.
    Pulse(&root->GetTransform(), "Glow", mf::PrimitiveMesh::Box, {0, 0, 0.15f}, {45, 45, 0},
          pLevel >= 10 ? mf::Color{1.0f, 0.9f, 0.45f, 1} : mf::Color{0.85f, 0.93f, 1.0f, 1}, glow);
  }
  // The root goes with its burst.
  root->AddComponent<DelayDestroy>()->Delay = longest + kFxLinger;
  return root;
}

mf::GameObject* BuildWinFx(mf::Transform* pParent) {
  mf::GameObject* root = mf::GameObject::Create("WinFx", pParent);
  // Confetti from four fountains across the battlefield, then two fireworks high above it.
  const mf::Color colours[] = {{0.96f, 0.26f, 0.32f, 1},
                               {0.25f, 0.62f, 0.98f, 1},
                               {0.98f, 0.84f, 0.22f, 1},
                               {0.36f, 0.86f, 0.42f, 1}};
  // The fountains and fireworks are not made with Burst and have no timers of their own. The
  // root's single timer removes them together, so it must cover the longest: confetti takes 1.2 +
  // 1.8 = 3.0 s, a firework 1.7 s, and the root goes after 3.2 s.
  float longest = 0;
  for (int i = 0; i < 4; ++i) {
    mf::ParticleSettings s;
    s.duration = 1.2f;
    s.burstCount = 36;
    s.emissionRate = 20;
    // Leaves room for the whole output: 36 at once plus 20 a second for 1.2 s makes 60.
    s.maxParticles = 80;
    s.lifetime = 1.8f;
    s.speedMin = 6;
    s.speedMax = 10;
    s.sizeMin = 0.18f;
    s.sizeMax = 0.32f;
    s.endSize = 0.7f;
    s.startColor = colours[i];
    // Fades towards the next fountain's colour; the modulo brings the last one back to the first.
    s.endColor = colours[(i + 1) % 4];
    s.gravity = {0, -7, 0};
    s.spreadAngle = 28;
    s.mesh = mf::PrimitiveMesh::Box;
    mf::GameObject* go = mf::GameObject::Create("Confetti", &root->GetTransform());
    // Places the four at x = -6, -2, 2 and 6.
    go->GetTransform().SetLocalPosition({-6.0f + 4.0f * static_cast<float>(i), 0, 0});
    go->AddComponent<mf::ParticleEffect>(s);
    longest = std::max(longest, s.duration + s.lifetime);
  }
  for (int i = 0; i < 2; ++i) {
    mf::ParticleSettings s;
    s.duration = 0.4f;
    s.burstCount = 48;
    s.maxParticles = 48;
    s.lifetime = 1.3f;
    s.speedMin = 4;
    s.speedMax = 6;
    s.sizeMin = 0.22f;
    s.sizeMax = 0.34f;
    s.endSize = 0.2f;
    s.startColor = {1.0f, 0.98f, 0.8f, 1};
    s.endColor = i == 0 ? mf::Color{1.0f, 0.4f, 0.2f, 1} : mf::Color{0.7f, 0.4f, 1.0f, 1};
    s.gravity = {0, -2, 0};
    s.spreadAngle = 180;
    mf::GameObject* go = mf::GameObject::Create("Firework", &root->GetTransform());
    go->GetTransform().SetLocalPosition({i == 0 ? -3.5f : 3.5f, 7.5f, 2.0f});
    go->AddComponent<mf::ParticleEffect>(s);
    longest = std::max(longest, s.duration + s.lifetime);
  }
  root->AddComponent<DelayDestroy>()->Delay = longest + kFxLinger;
  return root;
}

void RegisterBattleContent() {
  for (BlockType type : {BlockType::Monster, BlockType::Human}) {
    for (int level = 1; level <= board::kMaxModelLevel; ++level) {
      // Every arrow of one template shares its impact's template, so the impacts of all of
      // them wait in one bucket of the object pool (one each, an arrow built anew in a big
      // fight would build its impact anew too).
      mf::Resources::Register(
          Const::Path::GetBullet(type, level), [type, level]() -> std::shared_ptr<mf::Asset> {
            if (!LevelExists(level)) return nullptr;
            auto hitFx = std::make_shared<mf::Prefab>(
                [level](mf::Transform* p) { return BuildArrowHitFx(level, p); });
            return std::make_shared<mf::Prefab>([type, level, hitFx](mf::Transform* p) {
              return BuildArrow(type, level, p, hitFx);
            });
          });
      RegisterPrefab(Const::Path::GetAtkFx(type, level), level,
                     [type, level](mf::Transform* p) { return BuildAtkFx(type, level, p); });
    }
  }
  for (int stage = 1; stage <= kStageCount; ++stage) {
    mf::Resources::Register(Const::Path::GetStage(stage), [stage]() -> std::shared_ptr<mf::Asset> {
      return std::make_shared<mf::Prefab>(
          [stage](mf::Transform* p) { return BuildStage(stage, p); });
    });
  }
  mf::Resources::Register(kWinFxPath, []() -> std::shared_ptr<mf::Asset> {
    return std::make_shared<mf::Prefab>(&BuildWinFx);
  });
}

}  // namespace content::battle
