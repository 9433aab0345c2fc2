// The four stage sceneries: a ground of the stage's colour under and around both boards, a
// field of another shade under the battlefield, props scattered beside the boards and beyond
// the enemy's (never between or over them, so no soldier is ever hidden), low ones in the
// foreground in front of the player's, a moving piece or two, and the stage's sky and light.
// Props are placed by a fixed scatter, not the game's random source: building a stage must not
// change the random sequence the battle draws from.
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "battle/AutoRotate.h"
#include "content/battle/BattleContent.h"
#include "content/battle/StageAtmosphere.h"
#include "core/Const.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/engine/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace content::battle {

namespace {

using mf::PrimitiveMesh;

// Under the boards' floors (0.02) and over the scene's own ground (0).
constexpr float kGroundY = 0.008f;
constexpr float kFieldY = 0.014f;
// Props keep out of this rectangle around the boards and the ground between them.
constexpr float kClearX = 8.0f;
constexpr float kClearZBack = 12.5f;

struct StageLook {
  const char* name;
  mf::Color ground;
  mf::Color field;
  mf::Color sky;
  mf::Color light;
  float lightIntensity;
};

mf::Transform* Mesh(mf::Transform* pParent, const char* pName, PrimitiveMesh pMesh, mf::Vec3 pPos,
                    mf::Vec3 pScale, mf::Color pColor, mf::Vec3 pEuler = {}, bool pUnlit = false) {
  mf::GameObject* go = mf::GameObject::Create(pName, pParent);
  go->GetTransform().SetLocalPosition(pPos);
  go->GetTransform().SetLocalEulerAngles(pEuler);
  go->GetTransform().SetLocalScale(pScale);
  auto mat = std::make_shared<mf::Material>(pColor);
  mat->SetUnlit(pUnlit);
  go->AddComponent<mf::MeshRenderer>(pMesh, mat);
  return &go->GetTransform();
}

mf::Transform* Node(mf::Transform* pParent, const char* pName, mf::Vec3 pPos,
                    mf::Vec3 pEuler = {}) {
  mf::GameObject* go = mf::GameObject::Create(pName, pParent);
  go->GetTransform().SetLocalPosition(pPos);
  go->GetTransform().SetLocalEulerAngles(pEuler);
  return &go->GetTransform();
}

void Spin(mf::Transform* pNode, mf::Vec3 pDegreesPerSecond) {
  pNode->GetGameObject().AddComponent<AutoRotate>()->mRotateSpeed = pDegreesPerSecond;
}

// A fixed, even-looking scatter in [0, 1) (the fractional golden-ratio sequence, offset).
float Scatter(int pIndex, float pOffset) {
  const float v = pOffset + 0.6180339f * static_cast<float>(pIndex);
  return v - std::floor(v);
}

// Spot pIndex of a prop band: the two sides beside the boards, then the back beyond the
// enemy's board. pScale (0..1) is a per-spot size factor.
mf::Vec3 Spot(int pIndex, float pSeed, float& pScale) {
  const float a = Scatter(pIndex, pSeed);
  const float b = Scatter(pIndex * 7 + 3, pSeed * 0.37f + 0.11f);
  pScale = 0.75f + 0.5f * Scatter(pIndex * 3 + 1, pSeed + 0.5f);
  switch (pIndex % 3) {
    case 0: return {-kClearX - 0.6f - 7.0f * a, 0, -15.0f + 36.0f * b};
    case 1: return {kClearX + 0.6f + 7.0f * a, 0, -15.0f + 36.0f * b};
    default: return {-18.0f + 36.0f * b, 0, kClearZBack + 1.0f + 12.0f * a};
  }
}

// The foreground: the strip between the player's back row and the battle view's bottom edge
// (z -19 to -13), empty ground without it. Only low things stand there (the battle camera looks
// over them at the soldiers), and none beside the sell slot's plate (x within 5, z above -16.5),
// which rises there in the board's view.
constexpr float kFrontZNear = -19.0f;
constexpr float kFrontZFar = -13.0f;
mf::Vec3 FrontSpot(int pIndex, float pSeed, float& pScale) {
  const float a = Scatter(pIndex, pSeed);
  const float b = Scatter(pIndex * 5 + 2, pSeed * 0.53f + 0.29f);
  pScale = 0.7f + 0.5f * Scatter(pIndex * 3 + 1, pSeed + 0.25f);
  mf::Vec3 p{-10.0f + 20.0f * a, 0, kFrontZNear + (kFrontZFar - kFrontZNear) * b};
  if (std::abs(p.x) < 5.0f && p.z > -16.5f) p.z = -16.5f - (p.z + 16.5f) * 0.6f;
  return p;
}

// Patches of a lighter and a darker shade of the ground over the foreground and the sides, so
// the ground outside the battlefield is not one flat colour.
void Patches(mf::Transform* pStage, mf::Color pGround, float pSeed) {
  for (int i = 0; i < 14; ++i) {
    float k = 1;
    mf::Vec3 p = i < 8 ? FrontSpot(i, pSeed, k) : Spot(i, pSeed, k);
    const float shade = i % 2 == 0 ? 1.08f : 0.9f;
    const mf::Color c{std::min(1.0f, pGround.r * shade), std::min(1.0f, pGround.g * shade),
                      std::min(1.0f, pGround.b * shade)};
    Mesh(pStage, "Patch", PrimitiveMesh::Cylinder, {p.x, 0.011f, p.z}, {3.4f * k, 0.002f, 2.2f * k},
         c, {0, 31.0f * static_cast<float>(i), 0});
  }
}

mf::GameObject* Ground(const StageLook& pLook, mf::Transform* pParent) {
  mf::GameObject* root = mf::GameObject::Create(pLook.name, pParent);
  mf::Transform* t = &root->GetTransform();
  // Ends 36 units out, so the battle camera sees a strip of sky over the far edge.
  Mesh(t, "Ground", PrimitiveMesh::Plane, {0, kGroundY, -4}, {8, 1, 8}, pLook.ground);
  Mesh(t, "Field", PrimitiveMesh::Plane, {0, kFieldY, 0}, {1.75f, 1, 2.55f}, pLook.field);
  Patches(t, pLook.ground, 0.37f);
  root->AddComponent<StageAtmosphere>(pLook.sky, pLook.light, pLook.lightIntensity);
  return root;
}

void Cloud(mf::Transform* pParent, mf::Vec3 pPos, float pSize) {
  const mf::Color white{1, 1, 1};
  mf::Transform* c = Node(pParent, "Cloud", pPos);
  Mesh(c, "Puff", PrimitiveMesh::Sphere, {0, 0, 0}, {3.2f * pSize, 1.6f * pSize, 2 * pSize}, white,
       {}, true);
  Mesh(c, "Puff", PrimitiveMesh::Sphere, {1.6f * pSize, -0.2f * pSize, 0.2f * pSize},
       {2.2f * pSize, 1.2f * pSize, 1.6f * pSize}, white, {}, true);
  Mesh(c, "Puff", PrimitiveMesh::Sphere, {-1.5f * pSize, -0.3f * pSize, -0.1f * pSize},
       {2.0f * pSize, 1.1f * pSize, 1.5f * pSize}, white, {}, true);
}

// Clouds drift on a wide, slow carousel high above the far end of the field.
void Clouds(mf::Transform* pStage, int pCount, float pSpeed) {
  mf::Transform* ring = Node(pStage, "Clouds", {0, 15, 30});
  Spin(ring, {0, pSpeed, 0});
  for (int i = 0; i < pCount; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(pCount);
    Cloud(ring, {std::cos(a) * 22, static_cast<float>(i % 2) * 2.0f, std::sin(a) * 10},
          1.0f + 0.3f * static_cast<float>(i % 3));
  }
}

// --- Stage 1: a green meadow with trees, flowers, a windmill and drifting clouds.
void Meadow(mf::Transform* pStage) {
  const mf::Color trunk{0.45f, 0.30f, 0.16f};
  const mf::Color leaves[] = {{0.22f, 0.55f, 0.20f}, {0.30f, 0.64f, 0.24f}, {0.18f, 0.48f, 0.22f}};
  for (int i = 0; i < 24; ++i) {
    float k = 1;
    const mf::Vec3 p = Spot(i, 0.13f, k);
    mf::Transform* tree = Node(pStage, "Tree", p);
    Mesh(tree, "Trunk", PrimitiveMesh::Cylinder, {0, 0.8f * k, 0}, {0.45f * k, 0.8f * k, 0.45f * k},
         trunk);
    Mesh(tree, "Crown", PrimitiveMesh::Sphere, {0, 2.3f * k, 0}, {2.2f * k, 2.0f * k, 2.2f * k},
         leaves[i % 3]);
  }
  const mf::Color petals[] = {{0.98f, 0.85f, 0.25f}, {0.95f, 0.45f, 0.62f}, {1, 1, 1}};
  for (int i = 0; i < 36; ++i) {
    float k = 1;
    mf::Vec3 p = Spot(i + 40, 0.71f, k);
    p.x *= 0.93f;
    Mesh(pStage, "Flower", PrimitiveMesh::Sphere, {p.x, 0.12f, p.z}, {0.3f, 0.22f, 0.3f},
         petals[i % 3]);
  }
  // Bushes and flowers in the foreground.
  for (int i = 0; i < 12; ++i) {
    float k = 1;
    const mf::Vec3 p = FrontSpot(i, 0.61f, k);
    if (i % 2 == 0)
      Mesh(pStage, "Bush", PrimitiveMesh::Sphere, {p.x, 0.3f * k, p.z},
           {1.6f * k, 0.9f * k, 1.2f * k}, leaves[i % 3]);
    else
      Mesh(pStage, "Flower", PrimitiveMesh::Sphere, {p.x, 0.12f, p.z}, {0.3f, 0.22f, 0.3f},
           petals[i % 3]);
  }
  // The windmill stands beyond the enemy's board on the right, where no tree grows, a little
  // smaller than built: there it reads whole in the board's view (left of the board it stood
  // past the screen's edge) and in the battle's; its sails face the camera and turn.
  mf::Transform* mill = Node(pStage, "Windmill", {10, 0, 20.5f});
  mill->SetLocalScale({0.6f, 0.6f, 0.6f});
  Mesh(mill, "Tower", PrimitiveMesh::Cylinder, {0, 3, 0}, {2.2f, 3, 2.2f}, {0.92f, 0.88f, 0.80f});
  Mesh(mill, "Roof", PrimitiveMesh::Sphere, {0, 6.1f, 0}, {2.6f, 1.6f, 2.6f},
       {0.72f, 0.22f, 0.18f});
  mf::Transform* sails = Node(mill, "Sails", {0, 5.4f, -1.4f});
  Spin(sails, {0, 0, 60});
  for (int i = 0; i < 4; ++i) {
    mf::Transform* arm = Node(sails, "Arm", {}, {0, 0, 90.0f * static_cast<float>(i)});
    Mesh(arm, "Sail", PrimitiveMesh::Box, {0, 2.1f, 0}, {0.8f, 3.8f, 0.08f}, {0.96f, 0.94f, 0.88f});
  }
  Clouds(pStage, 5, 4);
}

// --- Stage 2: a desert with dunes, cacti, rocks, a pyramid and a circling vulture.
void Desert(mf::Transform* pStage) {
  const mf::Color cactus{0.30f, 0.56f, 0.30f};
  const mf::Color rock{0.66f, 0.50f, 0.36f};
  for (int i = 0; i < 18; ++i) {
    float k = 1;
    const mf::Vec3 p = Spot(i, 0.29f, k);
    mf::Transform* c = Node(pStage, "Cactus", p, {0, 37.0f * static_cast<float>(i), 0});
    Mesh(c, "Stem", PrimitiveMesh::Capsule, {0, 1.4f * k, 0}, {0.6f * k, 1.4f * k, 0.6f * k},
         cactus);
    Mesh(c, "ArmL", PrimitiveMesh::Capsule, {-0.55f * k, 1.6f * k, 0},
         {0.34f * k, 0.5f * k, 0.34f * k}, cactus);
    Mesh(c, "ArmR", PrimitiveMesh::Capsule, {0.55f * k, 2.0f * k, 0},
         {0.3f * k, 0.45f * k, 0.3f * k}, cactus);
  }
  for (int i = 0; i < 14; ++i) {
    float k = 1;
    const mf::Vec3 p = Spot(i + 30, 0.83f, k);
    Mesh(pStage, "Rock", PrimitiveMesh::Sphere, {p.x, 0.2f * k, p.z},
         {1.4f * k, 0.8f * k, 1.1f * k}, rock, {0, 50.0f * static_cast<float>(i), 0});
  }
  for (int i = 0; i < 6; ++i) {
    float k = 1;
    const mf::Vec3 p = Spot(i * 3 + 2, 0.47f, k);
    Mesh(pStage, "Dune", PrimitiveMesh::Sphere, {p.x, -0.6f, p.z + 4}, {9 * k, 2.4f * k, 5 * k},
         {0.92f, 0.78f, 0.50f});
  }
  // Rocks and young cacti in the foreground.
  for (int i = 0; i < 10; ++i) {
    float k = 1;
    const mf::Vec3 p = FrontSpot(i, 0.23f, k);
    if (i % 3 == 0) {
      mf::Transform* c = Node(pStage, "Cactus", p, {0, 53.0f * static_cast<float>(i), 0});
      Mesh(c, "Stem", PrimitiveMesh::Capsule, {0, 0.7f * k, 0}, {0.45f * k, 0.7f * k, 0.45f * k},
           cactus);
      Mesh(c, "ArmL", PrimitiveMesh::Capsule, {-0.4f * k, 0.8f * k, 0},
           {0.26f * k, 0.32f * k, 0.26f * k}, cactus);
    } else {
      Mesh(pStage, "Rock", PrimitiveMesh::Sphere, {p.x, 0.15f * k, p.z},
           {1.1f * k, 0.6f * k, 0.9f * k}, rock, {0, 40.0f * static_cast<float>(i), 0});
    }
  }
  mf::Transform* pyramid = Node(pStage, "Pyramid", {14, 0, 22});
  for (int i = 0; i < 5; ++i) {
    const float w = 8.0f - 1.6f * static_cast<float>(i);
    Mesh(pyramid, "Step", PrimitiveMesh::Box, {0, 0.6f + 1.2f * static_cast<float>(i), 0},
         {w, 1.2f, w}, {0.88f - 0.02f * static_cast<float>(i), 0.72f, 0.45f});
  }
  Mesh(pStage, "Sun", PrimitiveMesh::Sphere, {-12, 16, 34}, {5, 5, 5}, {1.0f, 0.92f, 0.55f}, {},
       true);
  mf::Transform* circle = Node(pStage, "VultureCircle", {6, 11, 20});
  Spin(circle, {0, 40, 0});
  mf::Transform* bird = Node(circle, "Vulture", {5, 0, 0});
  Mesh(bird, "Body", PrimitiveMesh::Sphere, {0, 0, 0}, {0.5f, 0.4f, 1.1f}, {0.22f, 0.18f, 0.16f});
  Mesh(bird, "Wings", PrimitiveMesh::Box, {0, 0.05f, 0}, {3.0f, 0.06f, 0.6f}, {0.25f, 0.2f, 0.18f});
}

// --- Stage 3: a snowfield with pines, snowmen, ice blocks and a turning ice crystal.
void Snowfield(mf::Transform* pStage) {
  const mf::Color pine{0.16f, 0.40f, 0.32f};
  const mf::Color snow{0.97f, 0.98f, 1.0f};
  for (int i = 0; i < 24; ++i) {
    float k = 1;
    const mf::Vec3 p = Spot(i, 0.41f, k);
    mf::Transform* tree = Node(pStage, "Pine", p, {0, 45, 0});
    Mesh(tree, "Trunk", PrimitiveMesh::Cylinder, {0, 0.4f * k, 0}, {0.4f * k, 0.4f * k, 0.4f * k},
         {0.40f, 0.28f, 0.18f});
    for (int tier = 0; tier < 3; ++tier) {
      const float w = (2.2f - 0.6f * static_cast<float>(tier)) * k;
      const float y = (1.1f + 0.9f * static_cast<float>(tier)) * k;
      Mesh(tree, "Tier", PrimitiveMesh::Box, {0, y, 0}, {w, 0.8f * k, w}, pine, {0, 0, 0});
      Mesh(tree, "Snow", PrimitiveMesh::Box, {0, y + 0.42f * k, 0},
           {w * 0.85f, 0.12f * k, w * 0.85f}, snow);
    }
  }
  for (int i = 0; i < 5; ++i) {
    float k = 1;
    const mf::Vec3 p = Spot(i * 3 + 31, 0.9f, k);
    mf::Transform* man = Node(pStage, "Snowman", p, {0, 180, 0});
    Mesh(man, "Base", PrimitiveMesh::Sphere, {0, 0.6f, 0}, {1.3f, 1.2f, 1.3f}, snow);
    Mesh(man, "Head", PrimitiveMesh::Sphere, {0, 1.5f, 0}, {0.8f, 0.8f, 0.8f}, snow);
    Mesh(man, "Nose", PrimitiveMesh::Box, {0, 1.5f, -0.45f}, {0.1f, 0.1f, 0.35f},
         {0.95f, 0.5f, 0.1f});
    Mesh(man, "Hat", PrimitiveMesh::Cylinder, {0, 2.0f, 0}, {0.5f, 0.25f, 0.5f},
         {0.15f, 0.15f, 0.2f});
  }
  for (int i = 0; i < 10; ++i) {
    float k = 1;
    const mf::Vec3 p = Spot(i + 50, 0.19f, k);
    Mesh(pStage, "Ice", PrimitiveMesh::Box, {p.x, 0.35f * k, p.z}, {1.2f * k, 0.7f * k, 0.9f * k},
         {0.70f, 0.86f, 0.96f}, {0, 30.0f * static_cast<float>(i), 0});
  }
  // Snow-capped stones and ice in the foreground (white drifts on white snow read as holes).
  for (int i = 0; i < 10; ++i) {
    float k = 1;
    const mf::Vec3 p = FrontSpot(i, 0.47f, k);
    if (i % 3 == 2) {
      Mesh(pStage, "Ice", PrimitiveMesh::Box, {p.x, 0.3f * k, p.z}, {1.0f * k, 0.6f * k, 0.8f * k},
           {0.70f, 0.86f, 0.96f}, {0, 25.0f * static_cast<float>(i), 0});
    } else {
      // Blocky like the pines and the ice: round stones with an offset cap read as eyes.
      const mf::Vec3 turn{0, 40.0f * static_cast<float>(i), 0};
      Mesh(pStage, "Stone", PrimitiveMesh::Box, {p.x, 0.3f * k, p.z},
           {1.2f * k, 0.6f * k, 0.9f * k}, {0.50f, 0.54f, 0.62f}, turn);
      Mesh(pStage, "StoneSnow", PrimitiveMesh::Box, {p.x, 0.63f * k, p.z},
           {1.1f * k, 0.12f * k, 0.82f * k}, snow, turn);
    }
  }
  mf::Transform* crystal = Node(pStage, "Crystal", {13.5f, 4.5f, 10});
  Spin(crystal, {0, 70, 0});
  Mesh(crystal, "Gem", PrimitiveMesh::Box, {0, 0, 0}, {1.3f, 1.3f, 1.3f}, {0.55f, 0.85f, 1.0f},
       {45, 0, 45}, true);
  Clouds(pStage, 4, 3);
}

// --- Stage 4: a volcanic field: black rocks, glowing lava pools, a smoking volcano far
// beyond the enemy's board and floating embers.
void Volcanic(mf::Transform* pStage) {
  const mf::Color basalt{0.20f, 0.18f, 0.18f};
  const mf::Color lava{1.0f, 0.45f, 0.08f};
  for (int i = 0; i < 20; ++i) {
    float k = 1;
    const mf::Vec3 p = Spot(i, 0.57f, k);
    Mesh(pStage, "Rock", PrimitiveMesh::Box, {p.x, 0.5f * k, p.z}, {1.4f * k, 1.4f * k, 1.2f * k},
         basalt, {20.0f * static_cast<float>(i % 3), 41.0f * static_cast<float>(i), 15});
  }
  for (int i = 0; i < 8; ++i) {
    float k = 1;
    const mf::Vec3 p = Spot(i * 3 + 25, 0.33f, k);
    Mesh(pStage, "Lava", PrimitiveMesh::Cylinder, {p.x, 0.02f, p.z}, {3.0f * k, 0.02f, 2.2f * k},
         lava, {}, true);
  }
  // Small rocks, a lava pool and glowing cracks in the foreground.
  for (int i = 0; i < 10; ++i) {
    float k = 1;
    const mf::Vec3 p = FrontSpot(i, 0.71f, k);
    if (i % 4 == 1)
      Mesh(pStage, "Lava", PrimitiveMesh::Cylinder, {p.x, 0.02f, p.z}, {2.2f * k, 0.02f, 1.5f * k},
           lava, {}, true);
    else if (i % 4 == 3)
      Mesh(pStage, "Crack", PrimitiveMesh::Box, {p.x, 0.02f, p.z}, {2.4f * k, 0.02f, 0.14f}, lava,
           {0, 37.0f * static_cast<float>(i), 0}, true);
    else
      Mesh(pStage, "Rock", PrimitiveMesh::Box, {p.x, 0.3f * k, p.z}, {0.9f * k, 0.8f * k, 0.8f * k},
           basalt, {15, 41.0f * static_cast<float>(i), 10});
  }
  // Beyond the enemy's board on the left, smaller than built: there the battle view shows it
  // whole and the board's view its crater between the card button and the level display (far
  // beyond the board its top stood behind the top bar in both).
  mf::Transform* volcano = Node(pStage, "Volcano", {-9.5f, 0, 21});
  volcano->SetLocalScale({0.65f, 0.65f, 0.65f});
  for (int i = 0; i < 6; ++i) {
    const float w = 13.0f - 2.0f * static_cast<float>(i);
    Mesh(volcano, "Slope", PrimitiveMesh::Cylinder, {0, 0.6f + 1.2f * static_cast<float>(i), 0},
         {w, 0.6f, w}, {0.32f - 0.02f * static_cast<float>(i), 0.22f, 0.20f});
  }
  // Lava running down the front of the cone, and the glowing crater on top.
  Mesh(volcano, "Flow", PrimitiveMesh::Box, {0.5f, 3.6f, -3.9f}, {0.9f, 7.4f, 0.3f}, lava,
       {-58, 0, 0}, true);
  Mesh(volcano, "Crater", PrimitiveMesh::Cylinder, {0, 7.25f, 0}, {2.8f, 0.06f, 2.8f}, lava, {},
       true);
  mf::ParticleSettings smoke;
  smoke.duration = 2;
  smoke.looping = true;
  smoke.burstCount = 2;
  smoke.emissionRate = 4;
  smoke.maxParticles = 24;
  smoke.lifetime = 4;
  smoke.speedMin = 1.5f;
  smoke.speedMax = 2.5f;
  smoke.sizeMin = 1.5f;
  smoke.sizeMax = 2.5f;
  smoke.endSize = 2.5f;
  smoke.startColor = {0.45f, 0.40f, 0.38f, 1};
  smoke.endColor = {0.75f, 0.72f, 0.70f, 1};
  smoke.spreadAngle = 15;
  mf::GameObject* plume = mf::GameObject::Create("Smoke", volcano);
  plume->GetTransform().SetLocalPosition({0, 7.6f, 0});
  plume->AddComponent<mf::ParticleEffect>(smoke);
  // Glowing shards turning over the two sides.
  for (float x : {-13.0f, 13.0f}) {
    mf::Transform* shard = Node(pStage, "Ember", {x, 3.5f, 2});
    Spin(shard, {40, 90, 0});
    Mesh(shard, "Glow", PrimitiveMesh::Box, {0, 0, 0}, {0.9f, 0.9f, 0.9f}, {1.0f, 0.55f, 0.12f}, {},
         true);
  }
}

}  // namespace

mf::GameObject* BuildStage(int pStage, mf::Transform* pParent) {
  static constexpr std::array<StageLook, kStageCount> kLooks = {{
      // A meadow's clear noon, a desert's hazy glare, a snowfield's cold light, a volcano's
      // smoky red glow.
      {"Stage01",
       {0.40f, 0.66f, 0.30f},
       {0.48f, 0.72f, 0.34f},
       {0.52f, 0.77f, 0.98f, 1},
       {1.0f, 1.0f, 0.96f, 1},
       1.0f},
      {"Stage02",
       {0.90f, 0.76f, 0.50f},
       {0.84f, 0.68f, 0.44f},
       {0.98f, 0.87f, 0.64f, 1},
       {1.0f, 0.92f, 0.76f, 1},
       1.1f},
      {"Stage03",
       {0.90f, 0.94f, 0.98f},
       {0.82f, 0.88f, 0.95f},
       {0.76f, 0.84f, 0.93f, 1},
       {0.84f, 0.92f, 1.0f, 1},
       0.95f},
      {"Stage04",
       {0.26f, 0.22f, 0.22f},
       {0.36f, 0.28f, 0.25f},
       {0.34f, 0.20f, 0.20f, 1},
       {1.0f, 0.76f, 0.62f, 1},
       1.0f},
  }};
  if (pStage < 1 || pStage > kStageCount) return nullptr;
  mf::GameObject* root = Ground(kLooks[pStage - 1], pParent);
  mf::Transform* t = &root->GetTransform();
  switch (pStage) {
    case 1: Meadow(t); break;
    case 2: Desert(t); break;
    case 3: Snowfield(t); break;
    case 4: Volcanic(t); break;
  }
  return root;
}

}  // namespace content::battle
