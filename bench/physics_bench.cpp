// Speed of the physics layer: the drag's ray cast over the board's boxes, and one physics step
// of two crowds pressed together at a front, at 100, 500, 1,000 and 2,000 circles. Each has a
// baseline in the same run: the boxes' own ray tests without the scene-wide cast around them,
// and Box2D's bare step of the same circles without our bodies, transforms and contact queue
// around it, both with our solver passes and with Box2D's recommended 8 velocity passes. The
// report ends with each crowd family's growth exponent (log of the step cost's ratio from the
// smallest to the largest crowd over log of their sizes' ratio) and the heap allocations per
// step of ours (none once warm).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/modules/StandardModules.h"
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
    mf::InstallStandardModules(engine);
    // The board's layers, as the content names them.
    for (const auto& [layer, name] : {std::pair{8, "BlockSlot"}, {9, "SellSlot"}, {10, "Ground"}})
      mf::Layers::Register(layer, name);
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

// The front: two crowds of n/2 circles of radius 0.5, each a block of rows one diameter apart
// (every neighbour touching), facing each other across a gap of one diameter, driven at each
// other at 2 units a second every step as running soldiers are, each at its opposite number
// (steering back to its own lane when the press squeezes it sideways, so that the crowds hold
// a front instead of flowing out along it and every step of a run costs the same). Nobody
// ever stops asking to move, so nothing may sleep: the worst case of a fight, where the rows
// behind press the front.
// The blocks keep their shape as they grow (about twice as wide as deep), so the pressure at
// the front grows with the depth, as it does on a bigger board.
constexpr float kRadius = 0.5f;
constexpr float kSpacing = 2 * kRadius;
constexpr float kSpeed = 2.0f;
constexpr int kWarmUpSteps = 100;

struct FrontShape {
  int perSide;
  int across;  // circles in a row along the front (z)
};

FrontShape ShapeOf(int pCount) {
  const int perSide = pCount / 2;
  return {perSide, std::max(1, static_cast<int>(std::ceil(std::sqrt(2.0 * perSide))))};
}

// Side 0 stands at x < 0 and runs towards +x, side 1 mirrors it.
int SideOf(int pIndex, const FrontShape& pShape) { return pIndex < pShape.perSide ? 0 : 1; }

mf::Vec3 FrontPoint(int pIndex, const FrontShape& pShape) {
  const int side = SideOf(pIndex, pShape);
  const int k = pIndex - side * pShape.perSide;
  const int row = k / pShape.across;  // 0 at the front
  const int col = k % pShape.across;
  const float depth = kSpacing + static_cast<float>(row) * kSpacing;
  const float z =
      (static_cast<float>(col) - 0.5f * static_cast<float>(pShape.across - 1)) * kSpacing;
  return {side == 0 ? -depth : depth, 0, z};
}

constexpr float kLaneSteer = 2.0f;  // sideways speed per unit off the lane

mf::Vec3 Drive(int pSide, float pLane, float pZ) {
  const float back = std::clamp(kLaneSteer * (pLane - pZ), -kSpeed, kSpeed);
  return {pSide == 0 ? kSpeed : -kSpeed, 0, back};
}

// How far the circles sink into each other: the deepest overlap and the mean over touching
// pairs, as fractions of the radius. The solver's passes trade exactly this for speed.
struct Overlap {
  double deepest = 0;
  double mean = 0;
};

Overlap OverlapOf(const std::vector<b2Vec2>& pAt) {
  Overlap o;
  long pairs = 0;
  double sum = 0;
  for (size_t i = 0; i < pAt.size(); ++i)
    for (size_t j = i + 1; j < pAt.size(); ++j) {
      const double dx = pAt[i].x - pAt[j].x;
      const double dy = pAt[i].y - pAt[j].y;
      const double d2 = dx * dx + dy * dy;
      if (d2 >= 4.0 * kRadius * kRadius) continue;
      const double sink = (2.0 * kRadius - std::sqrt(d2)) / kRadius;
      o.deepest = std::max(o.deepest, sink);
      sum += sink;
      ++pairs;
    }
  o.mean = pairs ? sum / static_cast<double>(pairs) : 0;
  return o;
}

void ReportOverlap(benchmark::State& state, const std::vector<b2Vec2>& pAt) {
  const Overlap o = OverlapOf(pAt);
  state.counters["overlap_max"] = o.deepest;
  state.counters["overlap_mean"] = o.mean;
}

// Box2D alone: the same circles, masses and velocities, a listener that only counts.
class CountingListener : public b2ContactListener {
 public:
  void BeginContact(b2Contact*) override { ++events; }
  void EndContact(b2Contact*) override { ++events; }
  int64_t events = 0;
};

// Arguments: circles, velocity passes, position passes.
void BM_FrontStepBareBox2D(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const int velocityPasses = static_cast<int>(state.range(1));
  const int positionPasses = static_cast<int>(state.range(2));
  const FrontShape shape = ShapeOf(n);
  b2World world(b2Vec2(0, 0));
  world.SetAllowSleeping(true);
  world.SetContinuousPhysics(false);
  CountingListener listener;
  world.SetContactListener(&listener);
  std::vector<b2Body*> bodies;
  std::vector<int> sides;
  std::vector<float> lanes;
  for (int i = 0; i < 2 * shape.perSide; ++i) {
    const mf::Vec3 p = FrontPoint(i, shape);
    lanes.push_back(p.z);
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.fixedRotation = true;
    def.position.Set(p.x, p.z);
    b2Body* body = world.CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = kRadius;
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
    sides.push_back(SideOf(i, shape));
  }
  auto step = [&] {
    for (size_t i = 0; i < bodies.size(); ++i) {
      const mf::Vec3 v = Drive(sides[i], lanes[i], bodies[i]->GetPosition().y);
      bodies[i]->SetLinearVelocity(b2Vec2(v.x, v.z));
    }
    world.Step(kStep, velocityPasses, positionPasses);
  };
  for (int i = 0; i < kWarmUpSteps; ++i) step();
  for (auto _ : state) step();
  std::vector<b2Vec2> at;
  for (b2Body* body : bodies) at.push_back(body->GetPosition());
  ReportOverlap(state, at);
  state.counters["contacts"] = static_cast<double>(world.GetContactCount());
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(bodies.size()));
}

// Ours: soldiers as the game builds them (slot, unit, soldier objects with a Rigidbody and a
// capsule), each given its velocity before the step as the soldiers do, then the step with its
// teleport checks and write-back, then the contact delivery. The solver passes are the
// physics world's defaults.
void BM_FrontStep(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const FrontShape shape = ShapeOf(n);
  mf::Engine engine(1);
  mf::InstallStandardModules(engine);
  mf::PhysicsWorld& physics = engine.Get<mf::PhysicsWorld>();
  std::vector<mf::Rigidbody*> bodies;
  std::vector<int> sides;
  std::vector<float> lanes;
  constexpr int kPerUnit = 20;
  mf::Transform* unit = nullptr;
  for (int i = 0; i < 2 * shape.perSide; ++i) {
    if (i % kPerUnit == 0 || i == shape.perSide) {
      mf::GameObject* slot = mf::GameObject::Create("Slot");
      unit = &mf::GameObject::Create("Unit", &slot->GetTransform())->GetTransform();
    }
    mf::GameObject* soldier = mf::GameObject::Create("Soldier", unit);
    soldier->GetTransform().SetPosition(FrontPoint(i, shape));
    lanes.push_back(FrontPoint(i, shape).z);
    bodies.push_back(soldier->AddComponent<mf::Rigidbody>());
    soldier->AddComponent<mf::CapsuleCollider>()->SetRadius(kRadius);
    sides.push_back(SideOf(i, shape));
  }
  auto step = [&] {
    for (size_t i = 0; i < bodies.size(); ++i)
      bodies[i]->SetVelocity(Drive(sides[i], lanes[i], bodies[i]->GetTransform().Position().z));
    physics.Step(kStep);
    physics.DeliverContacts(engine.GetWorld());
  };
  for (int i = 0; i < kWarmUpSteps; ++i) step();
  bench::StartCountingAllocations();
  for (auto _ : state) step();
  state.counters["allocs/step"] = bench::StopCountingAllocations(state.iterations());
  std::vector<b2Vec2> at;
  for (mf::Rigidbody* body : bodies) {
    const mf::Vec3 p = body->GetTransform().Position();
    at.emplace_back(p.x, p.z);
  }
  ReportOverlap(state, at);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(bodies.size()));
}

void Sizes(benchmark::internal::Benchmark* pBench, int pVelocity, int pPosition) {
  for (int n : {100, 500, 1000, 2000})
    pVelocity > 0 ? pBench->Args({n, pVelocity, pPosition}) : pBench->Arg(n);
  pBench->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_FrontStepBareBox2D)->Apply([](benchmark::internal::Benchmark* b) {
  Sizes(b, mf::PhysicsWorld::kDefaultVelocityIterations,
        mf::PhysicsWorld::kDefaultPositionIterations);
});
BENCHMARK(BM_FrontStepBareBox2D)->Apply([](benchmark::internal::Benchmark* b) { Sizes(b, 8, 3); });
// The choice of passes: a front the size of a big battle (500 circles) under fewer and more
// passes, for how deep the circles sink into each other against what a step costs.
BENCHMARK(BM_FrontStepBareBox2D)
    ->ArgNames({"n", "vel", "pos"})
    ->Args({500, 1, 1})
    ->Args({500, 2, 1})
    ->Args({500, 3, 1})
    ->Args({500, 4, 2})
    ->Args({500, 6, 2})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrontStep)->Apply([](benchmark::internal::Benchmark* b) { Sizes(b, 0, 0); });

// The console's report, then per family (a benchmark's name with its circle count taken out)
// the growth exponent of its step cost from the smallest to the largest crowd it ran.
class GrowthReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& pRuns) override {
    ConsoleReporter::ReportRuns(pRuns);
    for (const Run& run : pRuns) {
      if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
      const std::string name = run.benchmark_name();
      const size_t slash = name.find('/');
      if (slash == std::string::npos || name.find("Front") == std::string::npos ||
          name.find("n:") != std::string::npos)
        continue;
      const size_t end = name.find('/', slash + 1);
      const int n = std::atoi(name.substr(slash + 1, end - slash - 1).c_str());
      const std::string family =
          name.substr(0, slash) + (end == std::string::npos ? "" : name.substr(end));
      // Repetitions of one size keep the fastest, the least disturbed by the shared machine.
      double& cost = mCosts[family][n];
      const double t = run.GetAdjustedCPUTime();
      if (cost == 0 || t < cost) cost = t;
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const auto& [family, costs] : mCosts) {
      if (costs.size() < 2) continue;
      const auto& [n0, t0] = *costs.begin();
      const auto& [n1, t1] = *costs.rbegin();
      std::printf("growth exponent %-36s %5d -> %5d circles: %.2f (cost x%.1f)\n", family.c_str(),
                  n0, n1, std::log(t1 / t0) / std::log(static_cast<double>(n1) / n0), t1 / t0);
    }
  }

 private:
  std::map<std::string, std::map<int, double>> mCosts;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  GrowthReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
