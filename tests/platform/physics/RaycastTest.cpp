// Ray casts: which colliders a ray meets, in which order, at which distance; the exact box and
// capsule tests; and the drag's ray from the game camera onto the board's slot boxes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "tests/support/EngineFixture.h"

namespace mf {
namespace {

// Three layers as the board uses them (its slots, the sell slot, the ground); the engine needs
// only their numbers.
constexpr int kSlot = 8;
constexpr int kSell = 9;
constexpr int kGround = 10;

// The position is local, so with a parent it counts in the parent's space and takes the parent's
// turn and scale. The order of calls matters as well: a box joins the world when it is made, and
// that order decides between hits at the same distance. The collider is returned so that a test
// can turn, stretch, disable or destroy it afterwards.
BoxCollider* AddBox(const std::string& pName, Vec3 pPosition, Vec3 pSize, int pLayer,
                    Transform* pParent = nullptr) {
  GameObject* go = GameObject::Create(pName, pParent);
  go->SetLayer(pLayer);
  go->GetTransform().SetLocalPosition(pPosition);
  BoxCollider* box = go->AddComponent<BoxCollider>();
  box->SetSize(pSize);
  return box;
}

struct Expected {
  std::string name;
  float distance;
};

// Reduces hits to name and distance, keeping their order, so that a whole result can be compared
// with a literal list. The objects must still exist, since each name is read through the hit's
// collider.
std::vector<Expected> Describe(const std::vector<RaycastHit>& pHits) {
  std::vector<Expected> out;
  for (const RaycastHit& h : pHits) out.push_back({h.collider->GetGameObject().Name(), h.distance});
  return out;
}

// Compares count, order, distance and point. The ray must have a direction of unit length, because
// the hit's distance is used directly as the parameter of GetPoint; a caller with a longer
// direction has to normalise it first.
void ExpectHits(const std::vector<RaycastHit>& pHits, const std::vector<Expected>& pExpected,
                const Ray& pRay) {
  std::vector<Expected> got = Describe(pHits);
  // A wrong count leaves this helper at once, so the loop below never indexes past the shorter
  // list. It doesn't stop the calling test, which goes on with its next case. The text listing the
  // hits is built only when the check fails.
  ASSERT_EQ(got.size(), pExpected.size()) << [&] {
    std::string s;
    for (auto& e : got) s += e.name + "@" + std::to_string(e.distance) + " ";
    return s;
  }();
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].name, pExpected[i].name) << "hit " << i;
    EXPECT_NEAR(got[i].distance, pExpected[i].distance, 1e-4f) << got[i].name;
    // The point lies on the ray at the hit's distance.
    Vec3 p = pRay.GetPoint(pHits[i].distance);
    EXPECT_NEAR(Distance(pHits[i].point, p), 0.0f, 1e-4f) << got[i].name;
  }
}

class RaycastTest : public test::EngineTest {};

TEST_F(RaycastTest, RaycastAllReturnsTheHitsNearestFirstWithTheirDistances) {
  // Along +z from the origin, each collider placed so that its entry distance is known exactly.
  AddBox("Near", {0, 0, 5}, {1, 1, 1}, kSlot);  // enters at 4.5
  {
    // No layer is set here, so the capsule matches neither the slot, the sell slot nor the ground
    // mask. That is why it shows up only in the cases with mask -1.
    GameObject* go = GameObject::Create("Capsule");  // upright, radius 0.5: enters at 6.5
    go->GetTransform().SetLocalPosition({0, 0, 7});
    go->AddComponent<CapsuleCollider>();
  }
  AddBox("Far", {0, 0, 10}, {2, 2, 2}, kSell);  // enters at 9
  // This box and the two after it stand nearer than Near: they would enter at 2.5, 1.5 and 2. If a
  // disabled collider, an inactive object or an inactive parent were ignored by the cast, the
  // wrong hit would come first in the list and fail the comparison.
  AddBox("Disabled", {0, 0, 3}, {1, 1, 1}, kSlot)->SetEnabled(false);
  AddBox("Inactive", {0, 0, 2}, {1, 1, 1}, kSlot)->GetGameObject().SetActive(false);
  {
    GameObject* parent = GameObject::Create("InactiveParent");
    // The parent is switched off before the child exists, so the child's collider is added under
    // an inactive parent and has to stay out of the casts from the start.
    parent->SetActive(false);
    AddBox("UnderInactive", {0, 0, 2.5f}, {1, 1, 1}, kSlot, &parent->GetTransform());
  }
  // Turned 45 degrees about y: the ray meets its vertical edge at 15 - sqrt(2)/2.
  AddBox("Rotated", {0, 0, 15}, {1, 1, 1}, kSlot)->GetTransform().SetEulerAngles({0, 45, 0});
  // Stretched along z to a depth of 4: enters at 18.
  AddBox("Scaled", {0, 0, 20}, {1, 1, 1}, kGround)->GetTransform().SetLocalScale({1, 1, 4});
  {
    // A unit box under a parent scaled by 2: a half-extent of 1, so it enters at 24.
    GameObject* parent = GameObject::Create("BigParent");
    parent->GetTransform().SetLocalPosition({0, 0, 25});
    parent->GetTransform().SetLocalScale({2, 2, 2});
    AddBox("Child", {0, 0, 0}, {1, 1, 1}, kSlot, &parent->GetTransform());
  }
  // Two boxes at the same place: the one enabled first comes first.
  AddBox("TieFirst", {0, 0, 30}, {1, 1, 1}, kSell);
  AddBox("TieSecond", {0, 0, 30}, {1, 1, 1}, kSell);

  // About 14.293: half the diagonal of a unit square is 0.707, and the turned box points that edge
  // at the ray.
  const float kEdge = 15.0f - std::sqrt(2.0f) / 2.0f;
  const Ray kForward{{0, 0, 0}, {0, 0, 1}};
  // One cast and the full list it must return. A mask of -1 has every bit set and lets all layers
  // through; 0 lets none through.
  struct Case {
    const char* what;
    Ray ray;
    float maxDistance;
    int mask;
    std::vector<Expected> expected;
  };
  // Distances count from the ray's own origin: starting at z = 5 with a limit of 5, the capsule is
  // at 6.5 - 5 = 1.5 and Far at 4, while Rotated at about 9.3 is out of reach. At x = 0.6 the ray
  // misses everything 0.5 wide to a side, but still cuts the turned box 0.107 before its centre,
  // at about 14.893. For the direction of length 3 the limit stays in world units: 7 ends between
  // the capsule and Far, where an unnormalised ray would reach z = 21.
  const std::vector<Case> cases = {
      {"everything ahead",
       kForward,
       100,
       -1,
       {{"Near", 4.5f},
        {"Capsule", 6.5f},
        {"Far", 9},
        {"Rotated", kEdge},
        {"Scaled", 18},
        {"Child", 24},
        {"TieFirst", 29.5f},
        {"TieSecond", 29.5f}}},
      {"slots only",
       kForward,
       100,
       Layers::Mask(kSlot),
       {{"Near", 4.5f}, {"Rotated", kEdge}, {"Child", 24}}},
      {"sell slot and ground",
       kForward,
       100,
       Layers::Mask(kSell) | Layers::Mask(kGround),
       {{"Far", 9}, {"Scaled", 18}, {"TieFirst", 29.5f}, {"TieSecond", 29.5f}}},
      {"no layer", kForward, 100, 0, {}},
      {"a hit exactly at the distance counts",
       kForward,
       9,
       -1,
       {{"Near", 4.5f}, {"Capsule", 6.5f}, {"Far", 9}}},
      {"just short of it", kForward, 8.99f, -1, {{"Near", 4.5f}, {"Capsule", 6.5f}}},
      {"distance 0 from outside", kForward, 0, -1, {}},
      {"negative distance", kForward, -1, -1, {}},
      {"everything is behind", {{0, 0, 0}, {0, 0, -1}}, 100, -1, {}},
      {"from inside a box: distance 0 first",
       {{0, 0, 5}, {0, 0, 1}},
       5,
       -1,
       {{"Near", 0}, {"Capsule", 1.5f}, {"Far", 4}}},
      {"beside the narrow ones",
       {{0.6f, 0, 0}, {0, 0, 1}},
       100,
       -1,
       {{"Far", 9}, {"Rotated", 15.0f - (std::sqrt(2.0f) / 2.0f - 0.6f)}, {"Child", 24}}},
      {"a direction that is not unit length is normalised",
       {{0, 0, 0}, {0, 0, 3}},
       7,
       -1,
       {{"Near", 4.5f}, {"Capsule", 6.5f}}},
      {"a zero direction hits nothing", {{0, 0, 0}, {0, 0, 0}}, 100, -1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectHits(Physics::RaycastAll(c.ray, c.maxDistance, c.mask), c.expected,
               {c.ray.origin, Normalize(c.ray.direction)});
  }

  // The single cast must agree with the front of the sorted list: of the three sell boxes, Far at
  // 9 is nearer than the pair at 29.5. The same variable is then reused for a cast that misses, to
  // show that its old contents survive.
  RaycastHit nearest;
  ASSERT_TRUE(Physics::Raycast(kForward, 100, Layers::Mask(kSell), &nearest));
  EXPECT_EQ(nearest.collider->GetGameObject().Name(), "Far");
  EXPECT_FALSE(Physics::Raycast(kForward, 100, 0, &nearest));
  EXPECT_EQ(nearest.collider->GetGameObject().Name(), "Far") << "a miss leaves the hit alone";
}

TEST_F(RaycastTest, TiesFollowTheOrderCollidersWereLastEnabledIn) {
  BoxCollider* a = AddBox("A", {0, 0, 5}, {1, 1, 1}, 0);
  AddBox("B", {0, 0, 5}, {1, 1, 1}, 0);
  const Ray ray{{0, 0, 0}, {0, 0, 1}};
  ExpectHits(Physics::RaycastAll(ray, 10, -1), {{"A", 4.5f}, {"B", 4.5f}}, ray);
  // Switched off and on again, A has joined after B.
  a->SetEnabled(false);
  a->SetEnabled(true);
  ExpectHits(Physics::RaycastAll(ray, 10, -1), {{"B", 4.5f}, {"A", 4.5f}}, ray);
  // Switching the object off takes its collider out just as disabling the collider does, and
  // switching it on again enters it behind B, which has stayed enabled throughout.
  a->GetGameObject().SetActive(false);
  ExpectHits(Physics::RaycastAll(ray, 10, -1), {{"B", 4.5f}}, ray);
  a->GetGameObject().SetActive(true);
  ExpectHits(Physics::RaycastAll(ray, 10, -1), {{"B", 4.5f}, {"A", 4.5f}}, ray);
}

TEST_F(RaycastTest, DestroyedCollidersAreHitUntilTheEndOfTheFrameOnly) {
  BoxCollider* box = AddBox("Doomed", {0, 0, 5}, {1, 1, 1}, 0);
  const Ray ray{{0, 0, 0}, {0, 0, 1}};
  // Destroy only marks the object for removal; the collider keeps answering casts until the frame
  // has run. Code that casts in the same frame must expect to meet it.
  GameObject::Destroy(&box->GetGameObject());
  EXPECT_EQ(Physics::RaycastAll(ray, 10, -1).size(), 1u);
  Frames(1);
  EXPECT_TRUE(Physics::RaycastAll(ray, 10, -1).empty());
}

// Asks each collider directly, without the world's sorting and layer masks, so a failure here
// points at the box's own geometry.
TEST_F(RaycastTest, BoxTestsAreExactUnderTurnsStretchesAndFlatScales) {
  // The size is the collider's own, before the object's scale; centre and size are set on the
  // collider, the other three on its transform. The distance is read only when a hit is expected.
  struct Case {
    const char* what;
    Vec3 position;
    Vec3 euler;
    Vec3 scale;
    Vec3 center;
    Vec3 size;
    Ray ray;
    bool hits;
    float distance;
  };
  const float kDiag = std::sqrt(2.0f);
  // Some distances traced: the diagonal ray reaches x = 4 and z = 4 together, 4 * sqrt(2) = 5.657
  // from the origin. At y = 1.01 it passes over the same box, whose top is at 1. Stretched by 8,
  // the box at x = 3 spans -1 to 7 and so covers x = 0. After the quarter turn the half-length of
  // 3 lies along x, and a ray from x = -5 enters at -3, a distance of 2.
  const std::vector<Case> cases = {
      {"plain", {0, 0, 5}, {}, {1, 1, 1}, {}, {2, 2, 2}, {{0, 0, 0}, {0, 0, 1}}, true, 4},
      {"offset centre",
       {0, 0, 5},
       {},
       {1, 1, 1},
       {0, 0, 1},
       {2, 2, 2},
       {{0, 0, 0}, {0, 0, 1}},
       true,
       5},
      {"negative size counts as its magnitude",
       {0, 0, 5},
       {},
       {1, 1, 1},
       {},
       {-2, -2, -2},
       {{0, 0, 0}, {0, 0, 1}},
       true,
       4},
      {"diagonal ray onto a face",
       {5, 0, 5},
       {},
       {1, 1, 1},
       {},
       {2, 2, 2},
       {{0, 0, 0}, {1, 0, 1}},
       true,
       4 * kDiag},
      {"just past the corner",
       {5, 0, 5},
       {},
       {1, 1, 1},
       {},
       {2, 2, 2},
       {{0, 1.01f, 0}, {1, 0, 1}},
       false,
       0},
      {"tilted about x: the ray meets the lower edge",
       {0, 0, 5},
       {45, 0, 0},
       {1, 1, 1},
       {},
       {1, 1, 1},
       {{0, 0, 0}, {0, 0, 1}},
       true,
       5 - kDiag / 2},
      {"stretched sideways reaches the ray",
       {3, 0, 5},
       {},
       {8, 1, 1},
       {},
       {1, 1, 1},
       {{0, 0, 0}, {0, 0, 1}},
       true,
       4.5f},
      {"turned a quarter: its long side now lies along the ray",
       {0, 0, 5},
       {0, 90, 0},
       {1, 1, 6},
       {},
       {1, 1, 1},
       {{-5, 0, 5}, {1, 0, 0}},
       true,
       2},
      {"a box of zero thickness has nothing to hit",
       {0, 0, 5},
       {},
       {1, 1, 0},
       {},
       {1, 1, 1},
       {{0, 0, 0}, {0, 0, 1}},
       false,
       0},
      {"ray starting inside",
       {0, 0, 0},
       {30, 20, 10},
       {2, 3, 4},
       {},
       {1, 1, 1},
       {{0.1f, 0.1f, 0.1f}, {0, 0, 1}},
       true,
       0},
      {"ray pointing away from a box behind",
       {0, 0, -5},
       {},
       {1, 1, 1},
       {},
       {1, 1, 1},
       {{0, 0, 0}, {0, 0, 1}},
       false,
       0},
      {"parallel to a slab, outside it",
       {0, 2, 5},
       {},
       {1, 1, 1},
       {},
       {1, 1, 1},
       {{0, 0, 0}, {0, 0, 1}},
       false,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* go = GameObject::Create(c.what);
    go->GetTransform().SetPosition(c.position);
    go->GetTransform().SetEulerAngles(c.euler);
    go->GetTransform().SetLocalScale(c.scale);
    auto* box = go->AddComponent<BoxCollider>();
    box->SetCenter(c.center);
    box->SetSize(c.size);
    RaycastHit hit;
    ASSERT_EQ(box->Raycast(c.ray, 100, &hit), c.hits);
    if (c.hits) {
      EXPECT_EQ(hit.collider, box);
      EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
      // The direction is normalised here because the diagonal case has one of length sqrt(2),
      // while the expected distance is in world units.
      EXPECT_NEAR(Distance(hit.point, c.ray.GetPoint(0) + Normalize(c.ray.direction) * c.distance),
                  0.0f, 1e-4f);
    }
    // Destruction takes effect with the frame, so one is run to clear the object away before the
    // next case builds its own.
    GameObject::Destroy(go);
    Frames(1);
  }
}

// On a cap, the surface lies sqrt(r^2 - d^2) before the cap's centre, with d the ray's offset from
// it. At y = 0.9, d is 0.4 and the root of 0.25 - 0.16 is 0.3, so the ray from -5 hits at 4.7. At
// (0.45, 0.95) the offsets are 0.45 each way, and 0.405 is more than 0.25: a miss.
TEST_F(RaycastTest, CapsuleTestsMeetTheRoundedCapsNotABoxOrACylinder) {
  struct Case {
    const char* what;
    Vec3 scale;
    Vec3 center;
    // The axis the capsule lies along: 0 for x, 1 for y, 2 for z. Any other number, such as the 7
    // below, must behave like 1.
    int direction;
    Ray ray;
    float maxDistance;
    bool hits;
    float distance;
  };
  const Vec3 kOne{1, 1, 1};
  // An upright capsule at the origin: radius 0.5, height 2, so the caps' centres are at y = +-0.5.
  const std::vector<Case> cases = {
      {"side", kOne, {}, 1, {{0, 0, -5}, {0, 0, 1}}, 100, true, 4.5f},
      {"top of the cap", kOne, {}, 1, {{0, 5, 0}, {0, -1, 0}}, 100, true, 4},
      {"off-centre onto the cap", kOne, {}, 1, {{0.3f, 5, 0}, {0, -1, 0}}, 100, true, 4.1f},
      // Level with the cap, 0.4 above the cap's centre: a cylinder would answer 4.5.
      {"beside the cap", kOne, {}, 1, {{0, 0.9f, -5}, {0, 0, 1}}, 100, true, 4.7f},
      {"grazing above the cap", kOne, {}, 1, {{0, 1.01f, -5}, {0, 0, 1}}, 100, false, 0},
      // A box of the capsule's bounds would be hit here, the round capsule is not.
      {"past the rounded corner", kOne, {}, 1, {{0.45f, 0.95f, -5}, {0, 0, 1}}, 100, false, 0},
      {"along the axis inside the radius",
       kOne,
       {},
       1,
       {{0.2f, -5, 0}, {0, 1, 0}},
       100,
       true,
       5 - 0.5f - std::sqrt(0.25f - 0.04f)},
      {"from inside", kOne, {}, 1, {{0, 0.2f, 0.1f}, {1, 0, 0}}, 100, true, 0},
      {"lying along x", kOne, {}, 0, {{-5, 0, 0}, {1, 0, 0}}, 100, true, 4},
      {"lying along z", kOne, {}, 2, {{0, 0, -5}, {0, 0, 1}}, 100, true, 4},
      {"an unknown direction counts as upright",
       kOne,
       {},
       7,
       {{0, 5, 0}, {0, -1, 0}},
       100,
       true,
       4},
      {"centre raised by 1", kOne, {0, 1, 0}, 1, {{0, -0.6f, -5}, {0, 0, 1}}, 100, false, 0},
      {"centre raised by 1, hit level with it",
       kOne,
       {0, 1, 0},
       1,
       {{0, 1, -5}, {0, 0, 1}},
       100,
       true,
       4.5f},
      // Wide scale: radius 1, height 2, so the capsule is a sphere of radius 1.
      {"scaled wide becomes a sphere",
       {2, 1, 2},
       {},
       1,
       {{0, 0.9f, -5}, {0, 0, 1}},
       100,
       true,
       5 - std::sqrt(1 - 0.81f)},
      // Tall scale: height 6, radius 0.5, caps' centres at y = +-2.5.
      {"scaled tall, on the side", {1, 3, 1}, {}, 1, {{0, 2.4f, -5}, {0, 0, 1}}, 100, true, 4.5f},
      {"scaled tall, beside the cap",
       {1, 3, 1},
       {},
       1,
       {{0, 2.8f, -5}, {0, 0, 1}},
       100,
       true,
       4.6f},
      {"scaled tall, above it", {1, 3, 1}, {}, 1, {{0, 3.05f, -5}, {0, 0, 1}}, 100, false, 0},
      {"within the distance", kOne, {}, 1, {{0, 0, -5}, {0, 0, 1}}, 4.5f, true, 4.5f},
      {"beyond the distance", kOne, {}, 1, {{0, 0, -5}, {0, 0, 1}}, 4.4f, false, 0},
      {"pointing away", kOne, {}, 1, {{0, 0, -5}, {0, 0, -1}}, 100, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* go = GameObject::Create(c.what);
    go->GetTransform().SetLocalScale(c.scale);
    auto* capsule = go->AddComponent<CapsuleCollider>();
    capsule->SetCenter(c.center);
    capsule->SetDirection(c.direction);
    RaycastHit hit;
    // The limit is inclusive, as in the world's cast: a surface at 4.5 is hit with a limit of 4.5
    // and missed with 4.4.
    ASSERT_EQ(capsule->Raycast(c.ray, c.maxDistance, &hit), c.hits);
    if (c.hits) {
      EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    }
    GameObject::Destroy(go);
    Frames(1);
  }
}

TEST_F(RaycastTest, CapsulesTurnWithTheirObject) {
  GameObject* go = GameObject::Create("Lying");
  go->GetTransform().SetPosition({0, 0, 10});
  go->GetTransform().SetEulerAngles({0, 0, 90});  // upright capsule laid along x
  auto* capsule = go->AddComponent<CapsuleCollider>();
  CapsuleCollider::WorldShape shape = capsule->GetWorldShape();
  // The shape's start and end are the centres of the two caps, not its tips: height 2 less two
  // radii of 0.5 leaves 1 between them. The absolute value keeps the test indifferent to which end
  // comes out on which side after the turn.
  EXPECT_NEAR(std::fabs(shape.start.x - shape.end.x), 1.0f, 1e-5f);
  EXPECT_NEAR(shape.start.y, 0, 1e-5f);
  RaycastHit hit;
  // The tip now lies at x = -1, so the ray from -5 travels 4. The second ray, at y = 0.6, would
  // strike an upright capsule reaching up to 1, but passes over one whose top is at 0.5.
  ASSERT_TRUE(capsule->Raycast({{-5, 0, 10}, {1, 0, 0}}, 100, &hit));
  EXPECT_NEAR(hit.distance, 4, 1e-4f);
  EXPECT_FALSE(capsule->Raycast({{0, 0.6f, 0}, {0, 0, 1}}, 100, &hit)) << "it no longer stands";
}

// The board as the game lays it out under its camera: fifteen slot boxes in three rows of five,
// the enemy's fifteen beyond them, the sell slot in front and the ground below everything.
class BoardRaycastTest : public RaycastTest {
 protected:
  void SetUp() override {
    RaycastTest::SetUp();
    // Centred half its thickness below zero, the ground has its top exactly at y = 0. The slots
    // are 0.2 high and centred at 0.1, so they stand on it and end at y = 0.2, the height the
    // tests aim at.
    AddBox("Ground", {0, -0.05f, 0}, {40, 0.1f, 40}, kGround);
    for (int i = 0; i < 15; ++i) {
      // Only the near side's boxes are kept, so that mSlots[i] is the box at SlotCentre(i, false).
      // The enemy's carry the same layer and can be hit by the same casts.
      mSlots.push_back(AddBox("Slot" + std::to_string(i), SlotCentre(i, false), kSlotSize, kSlot));
      AddBox("EnemySlot" + std::to_string(i), SlotCentre(i, true), kSlotSize, kSlot);
    }
    AddBox("SellSlot", {0, 0.1f, -13}, {4, 0.2f, 2}, kSell);
    GameObject* camObj = GameObject::Create("GameCamera");
    camObj->GetTransform().SetPosition({0, 19, -16});
    camObj->GetTransform().SetEulerAngles({55, 0, 0});
    mCamera = camObj->AddComponent<Camera>();
    mCamera->SetFieldOfView(80);
  }
  // The remainder by 5 gives the column and the whole quotient the row, both 2 apart. Index 7 is
  // column 2 of row 1: x = -4 + 4 = 0 and z = -8 + 2 = -6, or z = 6 on the enemy's side.
  static Vec3 SlotCentre(int pIndex, bool pEnemy) {
    const float x = -4.0f + 2.0f * static_cast<float>(pIndex % 5);
    const float z = (pEnemy ? 4.0f : -8.0f) + 2.0f * static_cast<float>(pIndex / 5);
    return {x, 0.1f, z};
  }
  // The drag's cast: up to 100 against the slots, the sell slot and the ground.
  std::vector<RaycastHit> CastAt(Vec3 pWorld) {
    // Goes from the world to the screen and back, so the ray starts from the camera and passes
    // through pWorld. The depth is dropped on the way, as a touch has none; hence the cast may
    // meet something in front of the aimed point.
    Vec3 screen = mCamera->WorldToScreenPoint(pWorld);
    Ray ray = mCamera->ScreenPointToRay({screen.x, screen.y});
    return Physics::RaycastAll(ray, 100,
                               Layers::Mask(kSlot) | Layers::Mask(kSell) | Layers::Mask(kGround));
  }
  // Relies on the hits being sorted nearest first. An empty name means that nothing on the layer
  // was hit.
  static std::string FirstOnLayer(const std::vector<RaycastHit>& pHits, int pLayer) {
    for (const RaycastHit& h : pHits)
      if (h.collider->GetGameObject().Layer() == pLayer) return h.collider->GetGameObject().Name();
    return "";
  }

  // Slots 1.8 wide at a spacing of 2 leave gaps of 0.2 between neighbours, which the test of the
  // gap aims into.
  const Vec3 kSlotSize{1.8f, 0.2f, 1.8f};
  std::vector<BoxCollider*> mSlots;
  Camera* mCamera = nullptr;
};

TEST_F(BoardRaycastTest, TheCameraRayThroughATouchFindsTheSlotUnderIt) {
  for (int i = 0; i < 15; ++i) {
    SCOPED_TRACE("slot " + std::to_string(i));
    // Aim near a corner of the slot's top, not only at its middle.
    Vec3 c = SlotCentre(i, false);
    // The second point is 0.8 from the middle in both directions, just inside the half-width of
    // 0.9, on the edge nearer to the camera. An error in the camera's ray too small to matter at
    // the middle would miss the slot or its expected point here.
    for (Vec3 aim : {Vec3{c.x, 0.2f, c.z}, Vec3{c.x + 0.8f, 0.2f, c.z - 0.8f}}) {
      std::vector<RaycastHit> hits = CastAt(aim);
      ASSERT_GE(hits.size(), 2u);
      EXPECT_EQ(hits[0].collider, mSlots[static_cast<size_t>(i)]);
      EXPECT_NEAR(Distance(hits[0].point, aim), 0.0f, 1e-3f);
      // The slot before the ground below it, as the drag walks them.
      EXPECT_EQ(hits[1].collider->GetGameObject().Name(), "Ground");
      EXPECT_NEAR(hits[1].point.y, 0.0f, 1e-4f);
    }
  }
  // Between two slots only the ground is under the finger.
  std::vector<RaycastHit> gap = CastAt({1, 0, -6});
  EXPECT_EQ(FirstOnLayer(gap, kSlot), "");
  ASSERT_EQ(gap.size(), 1u);
  EXPECT_NEAR(gap[0].point.x, 1, 1e-3f);
  EXPECT_NEAR(gap[0].point.z, -6, 1e-3f);
  // Over the sell slot.
  std::vector<RaycastHit> sell = CastAt({1.5f, 0.2f, -13});
  EXPECT_EQ(FirstOnLayer(sell, kSell), "SellSlot");
  EXPECT_EQ(FirstOnLayer(sell, kSlot), "");
}

}  // namespace
}  // namespace mf
