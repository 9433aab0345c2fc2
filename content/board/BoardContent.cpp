#include "content/board/BoardContent.h"

#include <cstdio>
#include <memory>
#include <string>

#include "battle/DelayDestroy.h"
#include "board/BlockManager.h"
#include "board/BlockSlot.h"
#include "board/SellSlot.h"
#include "content/board/FloorDissolveLink.h"
#include "content/board/UnitModels.h"
#include "core/BlockType.h"
#include "core/Const.h"
#include "core/GameConfig.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/anim/PulseEffect.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"

namespace content::board {

namespace {

// Both boards are three rows of five slots, this far apart from centre to centre. The game
// camera (at (0, 19, -16), looking 55 degrees down with a vertical field of view of 80) sees
// the player's board in the lower middle of the portrait screen (its near row just above the
// main panel's side buttons) and the enemy's beyond it.
constexpr float kSlotSpacing = 2.7f;
constexpr int kColumns = 5;
constexpr int kRows = 3;
// Centres of the two boards on the ground (x is 0 for both).
constexpr float kPlayerBoardZ = -6.3f;
constexpr float kEnemyBoardZ = 6.0f;
// The floor reaches this far past the outer slots' centres.
constexpr float kFloorMargin = 1.8f;
constexpr float kTileSize = 2.4f;
// The highlight fills its slot, past the tile's edge, so it still shows round a unit that fills
// the slot (a level-10 unit, or the dragged one held over it).
constexpr float kHighlightSize = 2.68f;
// Touch targets stand a little above the ground, so the drag ray meets them before the ground.
constexpr float kTargetHeight = 0.6f;
// Heights of the flat layers over the ground, far enough apart not to flicker.
constexpr float kFloorY = 0.02f;
constexpr float kTileY = 0.04f;
constexpr float kHighlightY = 0.06f;
// The plane primitive is 10 x 10.
constexpr float kPlaneSize = 10.0f;

// Where the sell slot waits while it is hidden (beyond the bottom of the screen).
const mf::Vec3 kSellHidden{0, 0, -21};
// The plate is wide: a dragged unit hovers over its middle (a slot's width, its level badge at
// the unit's near left corner), so the coin stands at the left end and the caption and price at
// the right end, on a dark label plate of their own, where neither the unit nor its badge
// covers them.
constexpr float kSellWidth = 9.4f;
constexpr float kSellDepth = 2.6f;
constexpr float kSellLabelX = 3.1f;
constexpr float kSellLabelWidth = 2.8f;
constexpr float kSellLabelDepth = 2.2f;

const mf::Color kPlayerFloor{0.74f, 0.60f, 0.40f};
const mf::Color kPlayerTile{0.86f, 0.74f, 0.53f};
const mf::Color kEnemyFloor{0.58f, 0.38f, 0.36f};
const mf::Color kEnemyTile{0.68f, 0.48f, 0.45f};
const mf::Color kSellNormal{0.50f, 0.32f, 0.10f};
const mf::Color kSellTouched{1.0f, 0.80f, 0.22f};
const mf::Color kSellFrame{0.30f, 0.18f, 0.06f};
// Light words on a dark plate, whichever colour the plate under it shows.
const mf::Color kSellLabelPlate{0.10f, 0.14f, 0.28f};
const mf::Color kSellCaption{1.0f, 1.0f, 1.0f};
const mf::Color kSellPrice{1.0f, 0.80f, 0.24f};
const mf::Color kCoin{1.0f, 0.80f, 0.20f};

std::shared_ptr<mf::Material> Unlit(mf::Color pColor) {
  auto mat = std::make_shared<mf::Material>(pColor);
  mat->SetUnlit(true);
  return mat;
}

// The highlight looks: picked yellow, movable green, mergable bright cyan, forbidden red.
mf::Color HighlightColor(BlockState pState) {
  switch (pState) {
    case BlockState::Normal: return {0.92f, 0.90f, 0.84f};
    case BlockState::Picked: return {1.0f, 0.86f, 0.16f};
    case BlockState::Movable: return {0.28f, 0.86f, 0.34f};
    case BlockState::Mergable: return {0.10f, 0.96f, 1.0f};
    case BlockState::Forbidden: return {0.92f, 0.16f, 0.14f};
  }
  return {1, 1, 1};
}

mf::GameObject* Plane(const std::string& pName, mf::Transform* pParent, mf::Vec3 pPos, float pWidth,
                      float pDepth, std::shared_ptr<mf::Material> pMat) {
  mf::GameObject* go = mf::GameObject::Create(pName, pParent);
  go->GetTransform().SetLocalPosition(pPos);
  go->GetTransform().SetLocalScale({pWidth / kPlaneSize, 1, pDepth / kPlaneSize});
  go->AddComponent<mf::MeshRenderer>(mf::PrimitiveMesh::Plane, std::move(pMat));
  return go;
}

// A unit's arrival: a flash of warm light where it stands, a ring running out over the slot
// and a burst of golden sparks, the whole removing itself once the last spark has faded. Built at
// the size of a level-1 unit; the board scales it up with the level of the unit it shows, so a
// merge's burst grows with the new level and a bought unit's stays a small puff.
mf::GameObject* BuildMergeFx(mf::Transform* pParent) {
  mf::GameObject* root = mf::GameObject::Create("BlockMergeFx", pParent);
  mf::ParticleSettings s;
  s.duration = 0.6f;
  s.burstCount = 26;
  s.lifetime = 0.55f;
  s.speedMin = 2.5f;
  s.speedMax = 5.0f;
  s.sizeMin = 0.16f;
  s.sizeMax = 0.32f;
  s.endSize = 0.15f;
  s.startColor = {1.0f, 0.95f, 0.65f, 1};
  s.endColor = {0.95f, 0.42f, 0.05f, 1};
  s.gravity = {0, -7, 0};
  s.spreadAngle = 65;
  s.mesh = mf::PrimitiveMesh::Box;
  mf::GameObject* sparks = mf::GameObject::Create("Sparks", &root->GetTransform());
  sparks->AddComponent<mf::ParticleEffect>(s);

  auto pulse = [&](const char* pName, mf::PrimitiveMesh pMesh, mf::Vec3 pPos, mf::Color pColor,
                   const mf::PulseSettings& pSettings) {
    mf::GameObject* go = mf::GameObject::Create(pName, &root->GetTransform());
    go->GetTransform().SetLocalPosition(pPos);
    go->GetTransform().SetLocalScale(pSettings.startScale);
    auto material = std::make_shared<mf::Material>(pColor);
    material->SetUnlit(true);
    go->AddComponent<mf::MeshRenderer>(pMesh, std::move(material));
    go->AddComponent<mf::PulseEffect>(pSettings);
  };
  mf::PulseSettings flash;
  flash.duration = 0.35f;
  flash.startScale = {0.4f, 0.4f, 0.4f};
  flash.endScale = {2.4f, 2.4f, 2.4f};
  flash.startAlpha = 0.75f;
  pulse("Flash", mf::PrimitiveMesh::Sphere, {0, 0.9f, 0}, {1.0f, 0.97f, 0.8f, 1}, flash);
  mf::PulseSettings ring;
  ring.duration = 0.45f;
  ring.startScale = {0.5f, 0.02f, 0.5f};
  ring.endScale = {3.0f, 0.02f, 3.0f};
  ring.startAlpha = 0.9f;
  // A deeper gold than the sparks, so it shows on the pale slots.
  pulse("Ring", mf::PrimitiveMesh::Cylinder, {0, 0.06f, 0}, {1.0f, 0.62f, 0.08f, 1}, ring);

  root->AddComponent<DelayDestroy>()->Delay = s.duration + s.lifetime + 0.2f;
  return root;
}

struct BoardLook {
  const char* name;
  bool isPlayer;
  float centreZ;
  mf::Color floor;
  mf::Color tile;
};

// Slot pIndex's place on its board, from the board's centre: row 0 is the one facing the other
// board (pTowardsOther is the z direction to it), slot 0 at that row's left.
mf::Vec3 SlotOffset(int pIndex, float pTowardsOther) {
  const int row = pIndex / kColumns;
  const int col = pIndex % kColumns;
  return {(col - (kColumns - 1) / 2.0f) * kSlotSpacing, 0,
          pTowardsOther * (1 - row) * kSlotSpacing};
}

// A board object (inactive: its set-up runs when BuildBoards switches it on) with its floor,
// its tiles and its 15 slots, slot 0 at the left of the row facing the other board.
BlockManager* BuildBoard(const BoardLook& pLook) {
  mf::GameObject* board = mf::GameObject::CreateInactive(pLook.name);
  board->GetTransform().SetPosition({0, 0, pLook.centreZ});
  auto* mgr = board->AddComponent<BlockManager>();
  mgr->mIsPlayer = pLook.isPlayer;

  const float width = (kColumns - 1) * kSlotSpacing + 2 * kFloorMargin;
  const float depth = (kRows - 1) * kSlotSpacing + 2 * kFloorMargin;
  auto floorMat = std::make_shared<mf::Material>(pLook.floor);
  floorMat->SetFloat("_Dissolve", 0);
  mf::GameObject* floor =
      Plane("Floor", &board->GetTransform(), {0, kFloorY, 0}, width, depth, floorMat);
  mgr->mRdrFloor = floor->GetComponent<mf::MeshRenderer>();

  // The tiles mark the 15 places on the floor; they go with it (the enemy's as children of the
  // floor object, the player's by dissolving with it).
  auto tileMat = std::make_shared<mf::Material>(pLook.tile);
  tileMat->SetFloat("_Dissolve", 0);
  mf::GameObject* tiles = mf::GameObject::Create("Tiles", &floor->GetTransform());
  // Undo the floor's scale, so the tiles are placed in board units.
  tiles->GetTransform().SetLocalScale({kPlaneSize / width, 1, kPlaneSize / depth});
  auto* link = tiles->AddComponent<FloorDissolveLink>();
  link->mSource = floorMat;
  link->mTarget = tileMat;

  mf::GameObject* ctn = mf::GameObject::Create("mCtnSlots", &board->GetTransform());
  mgr->mCtnSlots = &ctn->GetTransform();
  const int slotLayer = Const::Layer::BlockSlot();
  // Row 0 faces the other board: the player's is the far row, the enemy's the near one, so
  // each army's front band (slots 0-4) meets the other's.
  const float towardsOther = pLook.isPlayer ? 1.0f : -1.0f;
  for (int i = 0; i < kColumns * kRows; ++i) {
    const mf::Vec3 pos = SlotOffset(i, towardsOther);
    char name[16];
    std::snprintf(name, sizeof name, "Slot%02d", i);
    mf::GameObject* slotObj = mf::GameObject::Create(name, &ctn->GetTransform());
    slotObj->SetLayer(slotLayer);
    slotObj->GetTransform().SetLocalPosition(pos);
    // Units face the enemy: the enemy's turn round to face the player.
    if (!pLook.isPlayer) slotObj->GetTransform().SetLocalEulerAngles({0, 180, 0});
    auto* col3d = slotObj->AddComponent<mf::BoxCollider>();
    col3d->SetCenter({0, kTargetHeight / 2, 0});
    col3d->SetSize({kSlotSpacing, kTargetHeight, kSlotSpacing});
    auto* slot = slotObj->AddComponent<BlockSlot>();
    slot->mCol = col3d;
    mf::GameObject* highlight =
        Plane("Highlight", &slotObj->GetTransform(), {0, kHighlightY, 0}, kHighlightSize,
              kHighlightSize, Unlit(HighlightColor(BlockState::Normal)));
    highlight->SetActive(false);
    slot->mRdrFloor = highlight->GetComponent<mf::MeshRenderer>();

    Plane("Tile", &tiles->GetTransform(), {pos.x, kTileY - kFloorY, pos.z}, kTileSize, kTileSize,
          tileMat);
  }
  return mgr;
}

// The sell slot: a plate that turns gold under a dragged unit, with its caption and price on a
// dark label plate at its right end, hidden beyond the screen's bottom until a drag raises it.
SellSlot* BuildSellSlot() {
  mf::GameObject* go = mf::GameObject::Create("SellSlot");
  go->SetLayer(Const::Layer::SellSlot());
  go->GetTransform().SetPosition(kSellHidden);
  auto* col = go->AddComponent<mf::BoxCollider>();
  col->SetCenter({0, kTargetHeight / 2, 0});
  col->SetSize({kSellWidth, kTargetHeight, kSellDepth});
  auto* sell = go->AddComponent<SellSlot>();
  sell->mMatNormal = Unlit(kSellNormal);
  sell->mMatTouched = Unlit(kSellTouched);
  Plane("Frame", &go->GetTransform(), {0, kFloorY, 0}, kSellWidth + 0.3f, kSellDepth + 0.3f,
        Unlit(kSellFrame));
  mf::GameObject* plane = Plane("mRdrPlane", &go->GetTransform(), {0, kTileY, 0}, kSellWidth,
                                kSellDepth, sell->mMatNormal);
  sell->mRdrPlane = plane->GetComponent<mf::MeshRenderer>();

  mf::GameObject* coin = mf::GameObject::Create("Coin", &go->GetTransform());
  coin->GetTransform().SetLocalPosition({-kSellLabelX, 0.25f, 0});
  coin->GetTransform().SetLocalEulerAngles({70, 0, 0});
  coin->GetTransform().SetLocalScale({0.9f, 0.08f, 0.9f});
  coin->AddComponent<mf::MeshRenderer>(mf::PrimitiveMesh::Cylinder,
                                       std::make_shared<mf::Material>(kCoin));

  auto label = [&](const char* pName, mf::Vec3 pPos, float pSize, mf::Color pColor) {
    mf::GameObject* t = mf::GameObject::Create(pName, &go->GetTransform());
    t->GetTransform().SetLocalPosition(pPos);
    auto* text = t->AddComponent<mf::TextMesh>();
    text->SetCharacterSize(pSize);
    text->SetColor(pColor);
    return text;
  };
  Plane("LabelPlate", &go->GetTransform(), {kSellLabelX, kHighlightY, 0}, kSellLabelWidth,
        kSellLabelDepth, Unlit(kSellLabelPlate));
  // The caption over the price, each centred on the label plate, so a long caption or price
  // never runs into the other (the Chinese and Japanese captions are as wide as the English
  // one; "+888.8M" is the widest price).
  sell->mTxtSellTag = label("mTxtSellTag", {kSellLabelX, 0.5f, 0.5f}, 0.7f, kSellCaption);
  sell->mTxtSellPrice = label("mTxtSellPrice", {kSellLabelX, 0.5f, -0.45f}, 0.8f, kSellPrice);
  sell->SetSellPrice(0);
  return sell;
}

}  // namespace

void RegisterBoardContent() {
  for (BlockType type : {BlockType::Monster, BlockType::Human}) {
    for (int level = 1; level <= kMaxModelLevel; ++level) {
      mf::Resources::Register(
          Const::Path::GetBlockUnit(type, level), [type, level]() -> std::shared_ptr<mf::Asset> {
            // Levels past the configuration's highest have no model.
            const GameConfig* config = GameConfig::Instance();
            if (!config || level > config->BlockMaxLevel) return nullptr;
            return std::make_shared<mf::Prefab>([type, level](mf::Transform* pParent) {
              return BuildUnitModel(type, level, pParent);
            });
          });
    }
  }
  for (BlockState state : {BlockState::Normal, BlockState::Picked, BlockState::Movable,
                           BlockState::Mergable, BlockState::Forbidden}) {
    mf::Resources::Register(
        Const::Path::GetBlockMat(state),
        [state]() -> std::shared_ptr<mf::Asset> { return Unlit(HighlightColor(state)); });
  }
  mf::Resources::Register(kMergeFxPath, []() -> std::shared_ptr<mf::Asset> {
    return std::make_shared<mf::Prefab>(&BuildMergeFx);
  });
}

void BuildBoards() {
  BlockManager* player =
      BuildBoard({"PlayerBoard", true, kPlayerBoardZ, kPlayerFloor, kPlayerTile});
  BlockManager* enemy = BuildBoard({"EnemyBoard", false, kEnemyBoardZ, kEnemyFloor, kEnemyTile});
  auto fx = mf::Resources::Load<mf::Prefab>(kMergeFxPath);
  player->mGobMergeFx = fx;
  enemy->mGobMergeFx = fx;
  player->mMySellSlot = BuildSellSlot();

  // The ground the dragged units follow: far past the player's board on every side, so a
  // finger that leaves the board still carries its unit.
  mf::GameObject* ground = mf::GameObject::Create("BoardGround");
  ground->SetLayer(Const::Layer::Ground());
  auto* groundCol = ground->AddComponent<mf::BoxCollider>();
  groundCol->SetCenter({0, -0.5f, kPlayerBoardZ});
  groundCol->SetSize({80, 1, 80});

  player->GetGameObject().SetActive(true);
  enemy->GetGameObject().SetActive(true);
}

mf::Vec3 PlayerSlotPosition(int pIndex) {
  return mf::Vec3{0, 0, kPlayerBoardZ} + SlotOffset(pIndex, 1.0f);
}

}  // namespace content::board
