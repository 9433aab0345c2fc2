// Speed of the physics layer: the drag's ray cast over the board's boxes, and one physics step
// of a battle-sized crowd pressed together. Each has a baseline in the same run: the boxes'
// own ray tests without the scene-wide cast around them, and Box2D's bare step of the same
// circles without our bodies, transforms and contact queue around it.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

namespace {

constexpr float kStep = 0.02f;

// The board under the game camera: 15 player slots, 15 enemy slots, the sell slot and the
// ground; the touch is over the middle slot of the player's board.
struct Board {
  mf::Engine engine{1};
  std::vector<mf::BoxCollider*> boxes;
  mf::Ray ray;
  Board() {
    auto add = [&](const std::string& pName, mf::Vec3 pAt, mf::Vec3 pSize, const char* pLayer) {
      mf::GameObject* go = mf::GameObject::Create(pName);
      go->SetLayer(mf::Layers::NameToLayer(pLayer));
      go->GetTransform().SetPosition(pAt);
      auto* box = go->AddComponent<mf::BoxCollider>();
      box->SetSize(pSize);
      boxes.push_back(box);
    };
    for (int i = 0; i < 15; ++i) {
      const float x = -4.0f + 2.0f * static_cast<float>(i % 5);
      const float z = 2.0f * static_cast<float>(i / 5);
      add("Slot", {x, 0.1f, -8 + z}, {1.8f, 0.2f, 1.8f}, "BlockSlot");
      add("EnemySlot", {x, 0.1f, 4 + z}, {1.8f, 0.2f, 1.8f}, "BlockSlot");
    }
    add("SellSlot", {0, 0.1f, -13}, {4, 0.2f, 2}, "SellSlot");
    add("Ground", {0, -0.05f, 0}, {40, 0.1f, 40}, "Ground");
    mf::GameObject* cam = mf::GameObject::Create("Camera");
    cam->GetTransform().SetPosition({0, 19, -16});
    cam->GetTransform().SetEulerAngles({55, 0, 0});
    auto* camera = cam->AddComponent<mf::Camera>();
    camera->SetFieldOfView(80);
    mf::Vec3 screen = camera->WorldToScreenPoint({0, 0.2f, -6});
    ray = camera->ScreenPointToRay({screen.x, screen.y});
  }
};

// The baseline: each box's own test, results kept in a fixed array.
void BM_BoxRayTestsAlone(benchmark::State& state) {
  Board board;
  mf::RaycastHit hits[64];
  for (auto _ : state) {
    int n = 0;
    for (mf::BoxCollider* box : board.boxes)
      if (box->Raycast(board.ray, 100, &hits[n])) ++n;
    benchmark::DoNotOptimize(hits);
    benchmark::DoNotOptimize(n);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(board.boxes.size()));
}
BENCHMARK(BM_BoxRayTestsAlone);

// The drag's cast: every collider of the engine, layer mask, sorted hits in a new vector.
void BM_RaycastAllBoard(benchmark::State& state) {
  Board board;
  const int mask = mf::Layers::Mask(mf::Layers::NameToLayer("BlockSlot")) |
                   mf::Layers::Mask(mf::Layers::NameToLayer("SellSlot")) |
                   mf::Layers::Mask(mf::Layers::NameToLayer("Ground"));
  size_t found = 0;
  for (auto _ : state) {
    auto hits = mf::Physics::RaycastAll(board.ray, 100, mask);
    found = hits.size();
    benchmark::DoNotOptimize(hits.data());
  }
  if (found != 2) state.SkipWithError("the ray should meet the slot and the ground");
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(board.boxes.size()));
}
BENCHMARK(BM_RaycastAllBoard);

// The crowd: n circles of radius 0.5 on a grid 0.9 apart (every neighbour touching), all
// running at the centre at 2 units a second, so they stay pressed together.
constexpr float kSpacing = 0.9f;
constexpr float kSpeed = 2.0f;
constexpr int kWarmUpSteps = 50;

mf::Vec3 GridPoint(int pIndex, int pSide) {
  const float half = static_cast<float>(pSide - 1) * 0.5f;
  return {(static_cast<float>(pIndex % pSide) - half) * kSpacing, 0,
          (static_cast<float>(pIndex / pSide) - half) * kSpacing};
}

mf::Vec3 TowardCentre(mf::Vec3 pAt) { return mf::Normalize(mf::Vec3{-pAt.x, 0, -pAt.z}) * kSpeed; }

int Side(int pCount) { return static_cast<int>(std::ceil(std::sqrt(pCount))); }

// Box2D alone: the same circles, masses and velocities, a listener that only counts.
class CountingListener : public b2ContactListener {
 public:
  void BeginContact(b2Contact*) override { ++events; }
  void EndContact(b2Contact*) override { ++events; }
  int64_t events = 0;
};

void BM_CrowdStepBareBox2D(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  b2World world(b2Vec2(0, 0));
  CountingListener listener;
  world.SetContactListener(&listener);
  std::vector<b2Body*> bodies;
  for (int i = 0; i < n; ++i) {
    mf::Vec3 p = GridPoint(i, Side(n));
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.fixedRotation = true;
    def.position.Set(p.x, p.z);
    b2Body* body = world.CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = 0.5f;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.density = 0;
    fixture.friction = 0;
    body->CreateFixture(&fixture);
    b2MassData mass;
    mass.mass = 1;
    mass.center.SetZero();
    mass.I = 0;
    body->SetMassData(&mass);
    bodies.push_back(body);
  }
  auto step = [&] {
    for (b2Body* body : bodies) {
      b2Vec2 p = body->GetPosition();
      mf::Vec3 v = TowardCentre({p.x, 0, p.y});
      body->SetLinearVelocity(b2Vec2(v.x, v.z));
    }
    world.Step(kStep, 8, 3);
  };
  for (int i = 0; i < kWarmUpSteps; ++i) step();
  for (auto _ : state) step();
  state.counters["contacts"] = static_cast<double>(world.GetContactCount());
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_CrowdStepBareBox2D)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Ours: soldiers as the game builds them (slot, unit, soldier objects with a Rigidbody and a
// capsule), each given its velocity before the step as the soldiers do, then the step with its
// teleport checks and write-back, then the contact delivery.
void BM_CrowdStep(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  mf::Engine engine(1);
  mf::PhysicsWorld& physics = engine.Get<mf::PhysicsWorld>();
  std::vector<mf::Rigidbody*> bodies;
  constexpr int kPerUnit = 20;
  mf::Transform* unit = nullptr;
  for (int i = 0; i < n; ++i) {
    if (i % kPerUnit == 0) {
      mf::GameObject* slot = mf::GameObject::Create("Slot");
      unit = &mf::GameObject::Create("Unit", &slot->GetTransform())->GetTransform();
    }
    mf::GameObject* soldier = mf::GameObject::Create("Soldier", unit);
    soldier->GetTransform().SetPosition(GridPoint(i, Side(n)));
    bodies.push_back(soldier->AddComponent<mf::Rigidbody>());
    soldier->AddComponent<mf::CapsuleCollider>();
  }
  auto step = [&] {
    for (mf::Rigidbody* body : bodies)
      body->SetVelocity(TowardCentre(body->GetTransform().Position()));
    physics.Step(kStep);
    physics.DeliverContacts(engine.GetWorld());
  };
  for (int i = 0; i < kWarmUpSteps; ++i) step();
  for (auto _ : state) step();
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_CrowdStep)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
