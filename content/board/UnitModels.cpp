#include "content/board/UnitModels.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "battle/SoldierUnit.h"
#include "battle/TeamLook.h"
#include "board/BlockUnit.h"
#include "content/battle/SoldierAnimator.h"
#include "content/battle/SoldierPose.h"
#include "core/Const.h"
#include "core/GameConfig.h"
#include "core/Utils.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"

namespace content::board {

namespace {

// A slot is 2.7 units across; the formation keeps inside this square.
constexpr float kFormationSpan = 2.0f;
constexpr float kMaxSpacing = 1.05f;
// The soldiers' colliders are this share of the spacing across: a block's soldiers stand just
// apart, and close ranks when they touch in the fight.
constexpr float kColliderShare = 0.9f;

// The bodies' size at level 1; a body grows from there as far as its room allows.
constexpr float kMonsterSize1 = 0.6f;
constexpr float kHumanSize1 = 0.62f;
// A body of size 1 needs this much of the formation's spacing.
constexpr float kMonsterRoom = 0.95f;
constexpr float kHumanRoom = 0.75f;

const mf::Color kGold{0.96f, 0.76f, 0.22f};
// The highest monsters' hide: dark, so the side's colour on mantle, plates and shield is what a
// melee shows of them and their gold (horns, crown) reads as trim. A gold hide read as the
// enemy's orange from the battle camera, whichever side wore it.
const mf::Color kTopMonsterSkin{0.30f, 0.10f, 0.11f};
const mf::Color kEye{1.0f, 0.86f, 0.25f};
const mf::Color kSkin{0.96f, 0.80f, 0.64f};
const mf::Color kWood{0.46f, 0.30f, 0.14f};
const mf::Color kString{0.92f, 0.90f, 0.84f};

mf::Color Mix(mf::Color a, mf::Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

// How far a level is up its ladder, 0 at level 1 and 1 from level 10 on.
float Rank(int pLevel) { return std::clamp((pLevel - 1) / 9.0f, 0.0f, 1.0f); }

// The trim (belts, bands, the badge's rim) says the level at a glance: leather, bronze,
// silver, gold, then gem colours that glow (unlit) from level 5 on.
mf::Color TrimColor(int pLevel) {
  static constexpr mf::Color kTrims[] = {
      {0.52f, 0.40f, 0.28f}, {0.84f, 0.52f, 0.22f}, {0.86f, 0.89f, 0.94f}, {1.00f, 0.80f, 0.18f},
      {0.22f, 0.92f, 0.52f}, {0.98f, 0.30f, 0.86f}, {0.32f, 0.86f, 1.00f}, {1.00f, 0.46f, 0.12f},
      {1.00f, 0.98f, 0.80f}, {0.92f, 0.16f, 0.22f}};
  const int i = std::clamp(pLevel, 1, 10) - 1;
  return kTrims[i];
}
bool TrimGlows(int pLevel) { return pLevel >= 5; }

// How much larger than its body a soldier is drawn: 6% of the level-1 size a level, so a
// level reads as size even where more soldiers share the slot and the bodies are held to the
// room they have (pRoomSize, the largest body the formation fits), but never more than an
// eighth past that room (a crowded formation would spill off its slot) and never smaller than
// the body. Visual only: the collider, the hit point and the launch point keep the body's size.
float LookScale(float pBodySize, float pRoomSize, float pLevel1Size, int pLevel) {
  const float grown = pLevel1Size * (1.0f + 0.06f * static_cast<float>(std::max(0, pLevel - 1)));
  return std::max(pBodySize, std::min(grown, pRoomSize * 1.12f)) / pBodySize;
}

// One primitive part of a soldier.
mf::Transform* Part(mf::Transform* pParent, const char* pName, mf::PrimitiveMesh pMesh,
                    mf::Vec3 pPos, mf::Vec3 pScale, mf::Color pColor, mf::Vec3 pEuler = {}) {
  mf::GameObject* go = mf::GameObject::Create(pName, pParent);
  go->GetTransform().SetLocalPosition(pPos);
  go->GetTransform().SetLocalEulerAngles(pEuler);
  go->GetTransform().SetLocalScale(pScale);
  go->AddComponent<mf::MeshRenderer>(pMesh, std::make_shared<mf::Material>(pColor));
  return &go->GetTransform();
}

// A part in the level's trim colour, glowing from the level the trim starts to glow.
void TrimPart(mf::Transform* pParent, const char* pName, mf::PrimitiveMesh pMesh, mf::Vec3 pPos,
              mf::Vec3 pScale, int pLevel, mf::Vec3 pEuler = {}) {
  mf::Transform* t = Part(pParent, pName, pMesh, pPos, pScale, TrimColor(pLevel), pEuler);
  if (TrimGlows(pLevel))
    t->GetGameObject().GetComponent<mf::MeshRenderer>()->GetMaterial()->SetUnlit(true);
}

// An empty object the pose turns or moves: a shoulder, the bow, a launch point.
mf::Transform* Pivot(mf::Transform* pParent, const char* pName, mf::Vec3 pPos,
                     mf::Vec3 pEuler = {}) {
  mf::GameObject* go = mf::GameObject::Create(pName, pParent);
  go->GetTransform().SetLocalPosition(pPos);
  go->GetTransform().SetLocalEulerAngles(pEuler);
  return &go->GetTransform();
}

// What the model builders tell the battle parts: the model's size, its height and the places
// the pose and the battle use.
struct SoldierShape {
  float size = 1;
  float height = 1;
  float chest = 0.5f;  // height of the hit point
  mf::Transform* shoulderL = nullptr;
  mf::Transform* shoulderR = nullptr;
  mf::Transform* bow = nullptr;
  mf::Transform* string = nullptr;
  mf::Vec3 atkPoint;               // humans: where arrows leave the bow, in the soldier's space
  mf::Transform* cloth = nullptr;  // humans: the body and the hood, worn in the side's colour
  mf::Transform* hood = nullptr;
  mf::Transform* cape = nullptr;    // humans from level 6: worn in the side's colour
  mf::Transform* plateL = nullptr;  // monsters: shoulder plates worn in the side's colour
  mf::Transform* plateR = nullptr;
  float bodyY = 0;  // the body's middle and height, for the side's cloth
  float bodyH = 0;
};

// A crown on a head whose top is at pTop: a ring from level 4, points on it from level 7.
void Crown(mf::Transform* pSoldier, int pLevel, float pTop, float pWidth) {
  if (pLevel < 4) return;
  Part(pSoldier, "Crown", mf::PrimitiveMesh::Cylinder, {0, pTop, 0},
       {pWidth, pWidth * 0.16f, pWidth}, kGold);
  if (pLevel < 7) return;
  for (int i = 0; i < 4; ++i) {
    const float a = static_cast<float>(i) * 1.5707964f + 0.785398f;
    Part(pSoldier, "CrownPoint", mf::PrimitiveMesh::Box,
         {std::cos(a) * pWidth * 0.38f, pTop + pWidth * 0.22f, std::sin(a) * pWidth * 0.38f},
         {pWidth * 0.14f, pWidth * 0.3f, pWidth * 0.14f}, kGold, {0, -a * 57.29578f, 0});
  }
}

// A bulky brute: a wide body on short legs, long arms, a round head with glowing eyes, horns
// from level 2 and shoulder plates from level 6. Faces +z.
SoldierShape BuildMonster(mf::Transform* pSoldier, int pLevel, float pRoom) {
  SoldierShape shape;
  const float r = Rank(pLevel);
  // Grows with the level, as far as the formation leaves room.
  const float s = std::min(kMonsterSize1 + 0.35f * r, pRoom / kMonsterRoom);
  const mf::Color skin =
      pLevel >= 10 ? kTopMonsterSkin : Mix({0.55f, 0.36f, 0.24f}, {0.82f, 0.12f, 0.10f}, r);
  const mf::Color dark = Mix(skin, mf::Color::Black(), 0.35f);
  const float legH = 0.28f * s;
  const float bodyH = 0.85f * s;
  Part(pSoldier, "LegL", mf::PrimitiveMesh::Box, {-0.2f * s, legH / 2, 0},
       {0.26f * s, legH, 0.3f * s}, dark);
  Part(pSoldier, "LegR", mf::PrimitiveMesh::Box, {0.2f * s, legH / 2, 0},
       {0.26f * s, legH, 0.3f * s}, dark);
  Part(pSoldier, "Body", mf::PrimitiveMesh::Box, {0, legH + bodyH / 2, 0},
       {0.9f * s, bodyH, 0.7f * s}, skin);
  TrimPart(pSoldier, "Belt", mf::PrimitiveMesh::Box, {0, legH + bodyH * 0.14f, 0},
           {0.96f * s, 0.13f * s, 0.76f * s}, pLevel);
  // The arms hang from shoulder pivots, so the pose swings them about the shoulder.
  const float shoulderY = legH + bodyH * 0.9f;
  shape.shoulderL = Pivot(pSoldier, "ShoulderL", {-0.5f * s, shoulderY, 0.05f * s}, {0, 0, -8});
  shape.shoulderR = Pivot(pSoldier, "ShoulderR", {0.5f * s, shoulderY, 0.05f * s}, {0, 0, 8});
  Part(shape.shoulderL, "ArmL", mf::PrimitiveMesh::Box, {0, -bodyH * 0.4f, 0},
       {0.22f * s, bodyH * 0.9f, 0.26f * s}, dark);
  Part(shape.shoulderR, "ArmR", mf::PrimitiveMesh::Box, {0, -bodyH * 0.4f, 0},
       {0.22f * s, bodyH * 0.9f, 0.26f * s}, dark);
  TrimPart(shape.shoulderL, "BandL", mf::PrimitiveMesh::Box, {0, -bodyH * 0.72f, 0},
           {0.26f * s, 0.1f * s, 0.3f * s}, pLevel);
  TrimPart(shape.shoulderR, "BandR", mf::PrimitiveMesh::Box, {0, -bodyH * 0.72f, 0},
           {0.26f * s, 0.1f * s, 0.3f * s}, pLevel);
  const float headY = legH + bodyH + 0.22f * s;
  const float head = 0.52f * s;
  Part(pSoldier, "Head", mf::PrimitiveMesh::Sphere, {0, headY, 0}, {head, head, head}, skin);
  Part(pSoldier, "EyeL", mf::PrimitiveMesh::Sphere, {-0.1f * s, headY + 0.04f * s, 0.22f * s},
       {0.1f * s, 0.1f * s, 0.06f * s}, kEye);
  Part(pSoldier, "EyeR", mf::PrimitiveMesh::Sphere, {0.1f * s, headY + 0.04f * s, 0.22f * s},
       {0.1f * s, 0.1f * s, 0.06f * s}, kEye);
  if (pLevel >= 2) {
    const float hornH = (0.2f + 0.15f * r) * s;
    const mf::Color horn = pLevel >= 10 ? kGold : mf::Color{0.92f, 0.88f, 0.76f};
    Part(pSoldier, "HornL", mf::PrimitiveMesh::Box, {-0.2f * s, headY + 0.2f * s, 0},
         {0.08f * s, hornH, 0.08f * s}, horn, {0, 0, 25});
    Part(pSoldier, "HornR", mf::PrimitiveMesh::Box, {0.2f * s, headY + 0.2f * s, 0},
         {0.08f * s, hornH, 0.08f * s}, horn, {0, 0, -25});
  }
  // A ridge of spikes down the back of the head from level 3, in the trim's colour.
  if (pLevel >= 3) {
    for (int i = 0; i < 3; ++i) {
      const float k = static_cast<float>(i);
      TrimPart(pSoldier, "Crest", mf::PrimitiveMesh::Box,
               {0, headY + (0.26f - 0.12f * k) * s, (-0.08f - 0.12f * k) * s},
               {0.07f * s, (0.2f - 0.03f * k) * s, 0.1f * s}, pLevel, {-35.0f - 15 * k, 0, 0});
    }
  }
  if (pLevel >= 6) {
    // Steel plates; at the top level the side's colour (AddTeamLook wears them).
    const mf::Color plate = mf::Color{0.45f, 0.45f, 0.50f};
    shape.plateL = Part(pSoldier, "PlateL", mf::PrimitiveMesh::Sphere, {-0.5f * s, legH + bodyH, 0},
                        {0.34f * s, 0.2f * s, 0.36f * s}, plate);
    shape.plateR = Part(pSoldier, "PlateR", mf::PrimitiveMesh::Sphere, {0.5f * s, legH + bodyH, 0},
                        {0.34f * s, 0.2f * s, 0.36f * s}, plate);
    if (pLevel < 10) shape.plateL = shape.plateR = nullptr;
  }
  Crown(pSoldier, pLevel, headY + head * 0.42f, head * 0.8f);
  shape.size = s;
  shape.height = headY + head * 0.5f;
  shape.chest = legH + bodyH * 0.6f;
  shape.bodyY = legH + bodyH / 2;
  shape.bodyH = bodyH;
  return shape;
}

// A slim archer: a capsule body, a head with a hood, a bow in the left hand and a quiver on the
// back; a cape from level 6. Faces +z.
SoldierShape BuildHuman(mf::Transform* pSoldier, int pLevel, float pRoom) {
  SoldierShape shape;
  const float r = Rank(pLevel);
  const float s = std::min(kHumanSize1 + 0.3f * r, pRoom / kHumanRoom);
  const mf::Color cloth =
      pLevel >= 10 ? kGold : Mix({0.42f, 0.56f, 0.80f}, {0.10f, 0.30f, 0.96f}, r);
  const mf::Color dark = Mix(cloth, mf::Color::Black(), 0.3f);
  const float bodyH = 0.95f * s;
  // The capsule primitive is 2 high and 1 across.
  shape.cloth = Part(pSoldier, "Body", mf::PrimitiveMesh::Capsule, {0, bodyH / 2, 0},
                     {0.36f * s, bodyH / 2, 0.32f * s}, cloth);
  const float headY = bodyH + 0.2f * s;
  const float head = 0.34f * s;
  Part(pSoldier, "Head", mf::PrimitiveMesh::Sphere, {0, headY, 0}, {head, head, head}, kSkin);
  shape.hood = Part(pSoldier, "Hood", mf::PrimitiveMesh::Sphere, {0, headY + 0.05f * s, -0.03f * s},
                    {head * 1.08f, head * 0.8f, head * 1.05f}, dark);
  TrimPart(pSoldier, "Belt", mf::PrimitiveMesh::Box, {0, bodyH * 0.45f, 0},
           {0.4f * s, 0.08f * s, 0.36f * s}, pLevel);
  TrimPart(pSoldier, "HoodBand", mf::PrimitiveMesh::Cylinder, {0, headY - 0.02f * s, -0.01f * s},
           {head * 1.14f, 0.05f * s, head * 1.12f}, pLevel);
  // A plume on the hood from level 3, in the trim's colour.
  if (pLevel >= 3)
    TrimPart(pSoldier, "Crest", mf::PrimitiveMesh::Sphere, {0, headY + head * 0.6f, -0.05f * s},
             {0.07f * s, 0.26f * s, 0.2f * s}, pLevel, {-20, 0, 0});
  // The bow: two limbs bent back towards the archer, and the string between their tips.
  const float bowX = -0.3f * s;
  const float bowY = bodyH * 0.62f;
  const float limb = 0.34f * s;
  // The bow is one pivot with its limbs and string, so the pose pulls the string alone.
  shape.bow = Pivot(pSoldier, "Bow", {bowX, bowY, 0.14f * s});
  Part(shape.bow, "BowUpper", mf::PrimitiveMesh::Box, {0, limb * 0.45f, 0},
       {0.05f * s, limb, 0.05f * s}, kWood, {-22, 0, 0});
  Part(shape.bow, "BowLower", mf::PrimitiveMesh::Box, {0, -limb * 0.45f, 0},
       {0.05f * s, limb, 0.05f * s}, kWood, {22, 0, 0});
  shape.string = Part(shape.bow, "BowString", mf::PrimitiveMesh::Box, {0, 0, -0.06f * s},
                      {0.015f * s, limb * 1.7f, 0.015f * s}, kString);
  shape.atkPoint = {bowX, bowY, 0.2f * s};
  Part(pSoldier, "Quiver", mf::PrimitiveMesh::Cylinder, {0.1f * s, bodyH * 0.7f, -0.2f * s},
       {0.12f * s, 0.22f * s, 0.12f * s}, kWood, {-15, 0, -10});
  if (pLevel >= 6) {
    // The cape is what the battle camera sees of an archer from behind, so it wears the side's
    // colour (AddTeamLook).
    shape.cape = Part(pSoldier, "Cape", mf::PrimitiveMesh::Box, {0, bodyH * 0.55f, -0.17f * s},
                      {0.34f * s, bodyH * 0.8f, 0.03f * s}, {0.72f, 0.14f, 0.16f}, {-6, 0, 0});
  }
  Crown(pSoldier, pLevel, headY + head * 0.38f, head * 0.9f);
  shape.size = s;
  shape.height = headY + head * 0.5f;
  shape.chest = bodyH * 0.65f;
  shape.bodyY = bodyH / 2;
  shape.bodyH = bodyH;
  return shape;
}

// The parts a soldier fights with: its body on the ground plane, an upright capsule a little
// narrower than the formation's spacing (neighbours stand just apart), the animator of its
// type and level, the pose that shows the animator's state, the hit point at chest height and,
// for archers, the launch point at the bow. The soldier component comes last: its creation
// hook looks for the body and the collider on its own object and the animator on it or below.
void AddBattleParts(mf::GameObject* pSoldier, BlockType pType, int pLevel, float pSpacing,
                    mf::Transform* pModel, const SoldierShape& pShape) {
  pSoldier->AddComponent<mf::Rigidbody>();
  auto* capsule = pSoldier->AddComponent<mf::CapsuleCollider>();
  const float radius = pSpacing * kColliderShare / 2;
  capsule->SetRadius(radius);
  capsule->SetHeight(std::max(pShape.height, 2 * radius));
  capsule->SetCenter({0, std::max(pShape.height, 2 * radius) / 2, 0});
  capsule->SetDirection(mf::CapsuleCollider::kAxisY);
  auto* animator =
      pSoldier->AddComponent<mf::Animator>(content::battle::SoldierController(pType, pLevel));
  auto* pose = pSoldier->AddComponent<content::battle::SoldierPose>();
  pose->mLook = pType == BlockType::Monster ? content::battle::SoldierPose::Look::Monster
                                            : content::battle::SoldierPose::Look::Human;
  pose->mSize = pShape.size;
  pose->mAnimator = animator;
  pose->mModel = pModel;
  pose->mShoulderL = pShape.shoulderL;
  pose->mShoulderR = pShape.shoulderR;
  pose->mBow = pShape.bow;
  pose->mString = pShape.string;
  if (pShape.string) pose->mStringRest = pShape.string->LocalPosition();
  mf::Transform* hit = Pivot(&pSoldier->GetTransform(), "HitPoint", {0, pShape.chest, 0});
  mf::Transform* atk = nullptr;
  // The launch point rides on the model, so an arrow leaves from where the bow is drawn.
  if (pType == BlockType::Human) atk = Pivot(pModel, "AtkPoint", pShape.atkPoint);
  auto* unit = pSoldier->AddComponent<SoldierUnit>();
  unit->HitTrans = hit;
  if (atk) unit->AtkTrans = atk;
  pose->mSoldier = unit;
}

// The level badge: the level's number in white on a dark disc ringed in the level's trim
// colour, lying on the slot's corner. Unlit, so the lamp never dims it; the number is a label,
// drawn over the scene, so no soldier hides it.
mf::Transform* BuildBadge(mf::Transform* pRoot, int pLevel) {
  mf::Transform* badge = Pivot(pRoot, "LevelBadge", BlockUnit::kBadgeOffset);
  mf::Transform* rim = Part(badge, "BadgeRim", mf::PrimitiveMesh::Cylinder, {0, 0, 0},
                            {0.74f, 0.02f, 0.74f}, TrimColor(pLevel));
  mf::Transform* disc = Part(badge, "BadgeDisc", mf::PrimitiveMesh::Cylinder, {0, 0.02f, 0},
                             {0.58f, 0.02f, 0.58f}, {0.09f, 0.10f, 0.15f});
  for (mf::Transform* t : {rim, disc})
    t->GetGameObject().GetComponent<mf::MeshRenderer>()->GetMaterial()->SetUnlit(true);
  mf::GameObject* number = mf::GameObject::Create("BadgeNumber", badge);
  number->GetTransform().SetLocalPosition({0, 0.05f, 0});
  auto* label = number->AddComponent<mf::TextMesh>();
  label->SetText(std::to_string(pLevel));
  label->SetColor(mf::Color::White());
  label->SetCharacterSize(0.5f);
  return badge;
}

// The side's look (TeamLook): cloth in the side's colour where the battle camera sees it from
// above and behind, and the ground cue under the soldier. Monsters wear a belt and a mantle over
// the body and a round shield on the left arm; humans their clothes (body and hood) and a pennant
// over the quiver. The colours are the player's until the board says otherwise.
void AddTeamLook(mf::GameObject* pSoldier, BlockType pType, int pLevel, float pSpacing,
                 mf::Transform* pModel, const SoldierShape& pShape) {
  auto* look = pSoldier->AddComponent<TeamLook>();
  const mf::Color team = TeamLook::TeamColor(GroupType::Player);
  const float s = pShape.size;
  auto wear = [look](mf::Transform* pPart, float pShare) {
    look->mTeamParts.emplace_back(pPart->GetGameObject().GetComponent<mf::MeshRenderer>(), pShare);
  };
  mf::Transform* model = pModel;
  if (pType == BlockType::Monster) {
    wear(Part(model, "TeamBelt", mf::PrimitiveMesh::Box, {0, pShape.bodyY - pShape.bodyH * 0.2f, 0},
              {0.96f * s, pShape.bodyH * 0.5f, 0.76f * s}, team),
         1);
    // The mantle a shade darker than the belt, so the two read as two pieces of cloth; on the
    // dark hide of the top level the full colour, so the side still leads.
    wear(Part(model, "TeamMantle", mf::PrimitiveMesh::Box,
              {0, pShape.bodyY + pShape.bodyH * 0.38f, 0},
              {0.96f * s, pShape.bodyH * 0.28f, 0.76f * s}, team),
         pLevel >= 10 ? 1.0f : 0.85f);
    for (mf::Transform* plate : {pShape.plateL, pShape.plateR})
      if (plate) wear(plate, 1);
    // On the outside of the left forearm, facing out; it swings with the arm.
    wear(Part(pShape.shoulderL, "TeamShield", mf::PrimitiveMesh::Cylinder,
              {-0.16f * s, -pShape.bodyH * 0.55f, 0.04f * s}, {0.6f * s, 0.04f * s, 0.6f * s}, team,
              {0, 0, 90}),
         1);
  } else {
    // The archer's clothes are its side's colour: one level's blue would otherwise dress the
    // enemy's archers as the player's.
    if (pShape.cloth) wear(pShape.cloth, 1);
    if (pShape.hood) wear(pShape.hood, 0.8f);
    if (pShape.cape) wear(pShape.cape, 0.7f);
    // A pennant on a staff over the quiver, across the view of the battle camera.
    Part(model, "TeamStaff", mf::PrimitiveMesh::Box, {0.16f * s, pShape.bodyH * 1.25f, -0.22f * s},
         {0.03f * s, pShape.bodyH * 0.9f, 0.03f * s}, kWood);
    wear(Part(model, "TeamPennant", mf::PrimitiveMesh::Box,
              {0.32f * s, pShape.bodyH * 1.55f, -0.22f * s}, {0.3f * s, 0.2f * s, 0.02f * s}, team),
         1);
  }
  // The cue lies on the ground under the soldier, not under the model, so it stays down while
  // the pose hops or falls; unlit, so it reads the same under every stage's light.
  auto cue = [pSoldier](const char* pName, float pY, float pWidth, mf::Color pColor) {
    mf::GameObject* go = mf::GameObject::Create(pName, &pSoldier->GetTransform());
    go->GetTransform().SetLocalPosition({0, pY, 0});
    go->GetTransform().SetLocalScale({pWidth, 0.01f, pWidth});
    auto material = std::make_shared<mf::Material>(pColor);
    material->SetUnlit(true);
    auto* renderer = go->AddComponent<mf::MeshRenderer>(mf::PrimitiveMesh::Cylinder, material);
    go->SetActive(false);
    return renderer;
  };
  look->mGroundCue = cue("GroundCue", 0.03f, pSpacing * 0.84f, team);
  look->mGroundHole = cue("GroundHole", 0.035f, pSpacing * 0.46f, TeamLook::RingHoleColor());
  look->SetTeam(GroupType::Player);
}

int SoldierCount(BlockType pType, int pLevel) {
  const GameConfig* config = GameConfig::Instance();
  const CardData* card = config ? config->GetCardData(Utils::GetCardID(pType, pLevel)) : nullptr;
  return card ? std::max(1, card->GroupNum) : 1;
}

}  // namespace

namespace {
// Spaced to fit the slot: rows of up to this many soldiers.
int Columns(int pCount) {
  return static_cast<int>(std::ceil(std::sqrt(static_cast<double>(pCount))));
}
float Spacing(int pCount) {
  return std::min(kMaxSpacing, kFormationSpan / static_cast<float>(Columns(pCount)));
}

// One soldier under pParent, standing at its origin and facing +z: its look, the battle's parts
// when pBattle, and its side's look.
mf::GameObject* BuildSoldier(BlockType pType, int pLevel, float pSpacing, mf::Transform* pParent,
                             bool pBattle) {
  mf::GameObject* soldier = mf::GameObject::Create("Soldier", pParent);
  if (!soldier) return nullptr;
  // The parts hang under one root the pose moves (hops, falls); physics and the battle's
  // turns move the soldier object itself.
  mf::Transform* model = Pivot(&soldier->GetTransform(), "Model", {});
  // The drawn parts hang one step lower, under a root that only scales them: the look grows
  // with the level while the shape the battle reads (collider, hit and launch points, the
  // pose's size) is the body's.
  mf::Transform* look = Pivot(model, "Look", {});
  const SoldierShape shape = pType == BlockType::Monster ? BuildMonster(look, pLevel, pSpacing)
                                                         : BuildHuman(look, pLevel, pSpacing);
  const bool monster = pType == BlockType::Monster;
  const float v = LookScale(shape.size, pSpacing / (monster ? kMonsterRoom : kHumanRoom),
                            monster ? kMonsterSize1 : kHumanSize1, pLevel);
  look->SetLocalScale({v, v, v});
  if (pBattle) AddBattleParts(soldier, pType, pLevel, pSpacing, model, shape);
  // The side's parts hang under the look, so they grow with the level's body.
  AddTeamLook(soldier, pType, pLevel, pSpacing, look, shape);
  return soldier;
}
}  // namespace

mf::GameObject* BuildUnitModel(BlockType pType, int pLevel, mf::Transform* pParent) {
  // Named as its resource ("BlockHuman_03"), as a model instance is in the scene.
  const std::string path = Const::Path::GetBlockUnit(pType, pLevel);
  mf::GameObject* root = mf::GameObject::Create(path.substr(path.rfind('/') + 1), pParent);
  if (!root) return nullptr;
  auto* unit = root->AddComponent<BlockUnit>(pType, pLevel);

  // Rows of up to `cols`, the last row centred, spaced to fit the slot.
  const int count = SoldierCount(pType, pLevel);
  const int cols = Columns(count);
  const int rows = (count + cols - 1) / cols;
  const float spacing = Spacing(count);
  for (int i = 0; i < count; ++i) {
    const int row = i / cols;
    const int inRow = std::min(cols, count - row * cols);
    const float x = (static_cast<float>(i % cols) - (inRow - 1) / 2.0f) * spacing;
    const float z = ((rows - 1) / 2.0f - static_cast<float>(row)) * spacing;
    mf::GameObject* soldier = BuildSoldier(pType, pLevel, spacing, &root->GetTransform(), true);
    soldier->GetTransform().SetLocalPosition({x, 0, z});
  }
  unit->mTsfBadge = BuildBadge(&root->GetTransform(), pLevel);
  return root;
}

mf::Color LevelTrimColor(int pLevel) { return TrimColor(pLevel); }

mf::GameObject* BuildSoldierLook(BlockType pType, int pLevel, mf::Transform* pParent) {
  return BuildSoldier(pType, pLevel, Spacing(SoldierCount(pType, pLevel)), pParent, false);
}

}  // namespace content::board
