// The card pictures, "UI/Icon/<card ID>": a portrait of the card's own unit. One soldier of the
// unit's model, built by the board's own builder, stands in a portrait scene of its own (a
// camera from a flattering three-quarter front, a key light over the camera's shoulder) and is
// drawn once into a texture by the renderer; the sprite shows it in a round medal on a backdrop
// in the kind's colour, with the level's number on a badge ringed in the level's trim colour.
// A locked card shows the same picture as a dark silhouette: its outline, not its colours.
#include <algorithm>
#include <cmath>
#include <memory>

#include "content/board/UnitModels.h"
#include "content/ui/PanelBuilders.h"
#include "core/BlockType.h"
#include "core/Const.h"
#include "core/GameConfig.h"
#include "core/Utils.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/render/MeshPicture.h"
#include "platform/ui/Sprite.h"

namespace content::ui {

namespace {
// One card per level of each kind, as authored.
constexpr int kIconLevels = 10;
// Sharp enough for the new-card panel's large card on a high-density screen; 256 KB each.
constexpr int kPortraitPixels = 256;

// The medal: a backdrop in the kind's colour inside a white rim (the image's own disc).
constexpr mf::Color kHumanBackdrop{0.80f, 0.88f, 0.99f, 1};
constexpr mf::Color kMonsterBackdrop{0.99f, 0.85f, 0.78f, 1};
constexpr float kBackdropSize = 0.9f;
// The level badge on the medal's lower right, as the board's badge: white on a dark plate.
constexpr mf::Vec2 kBadgeAt{0.82f, 0.18f};
constexpr mf::Color kBadgePlate{0.09f, 0.10f, 0.15f, 1};
constexpr float kBadgeSize = 0.25f;
constexpr float kBadgeRim = 0.03f;
constexpr float kBadgeNumber = 0.19f;
// A locked card's silhouette, and its badge's rim: no colour of the unit shows.
constexpr mf::Color kSilhouette{0.13f, 0.14f, 0.20f, 1};
constexpr mf::Color kLockedRim{0.55f, 0.56f, 0.62f, 1};

// The camera looks from the soldier's front, turned towards its left (the bow hand: an
// archer's bow comes to the front), a little from above.
constexpr float kTurnDegrees = -26.0f;
constexpr float kRiseDegrees = 10.0f;
constexpr float kFieldOfView = 28.0f;
// The soldier's outline spans this part of the backdrop's width, more as the level rises: a
// higher level stands larger in its medal, as it does on the board.
constexpr float kFillLevel1 = 0.78f;
constexpr float kFillLevel10 = 0.90f;

mf::Vec3 Lerp(mf::Vec3 a, mf::Vec3 b, float t) { return a + (b - a) * t; }

// Places the camera at pDirection from the parts' middle so that the parts, as the picture
// sees them, are centred and the longer side of their outline spans pSpan of the picture's
// side. A square fit in a round medal: the circle cuts only the outline's corners, where a
// standing figure has little (beside its head and its feet).
void AimCamera(mf::MeshPicture& pPicture, mf::Vec3 pDirection, float pSpan) {
  mf::Vec3 lo, hi;
  if (!mf::MeshPicture::Bounds(pPicture.parts, lo, hi)) return;
  const std::vector<mf::Vec3> corners = mf::MeshPicture::Corners(pPicture.parts);
  mf::Vec3 target = Lerp(lo, hi, 0.5f);
  const float size = std::max({hi.x - lo.x, hi.y - lo.y, hi.z - lo.z, 0.01f});
  float distance = 3.0f * size;
  const mf::Vec3 forward = Normalize(-pDirection);
  const mf::Quat rotation = mf::Quat::Euler(
      {std::asin(-forward.y) * mf::kRad2Deg, std::atan2(forward.x, forward.z) * mf::kRad2Deg, 0});
  pPicture.cameraRotation = rotation;
  pPicture.fieldOfView = kFieldOfView;
  auto place = [&] {
    pPicture.cameraPosition = target - forward * distance;
    pPicture.nearClip = std::max(0.01f, distance - 2.0f * size);
    pPicture.farClip = distance + 2.0f * size;
  };
  // The outline at one distance is nearly the scaled outline at another, so a few rounds
  // settle it.
  for (int round = 0; round < 4; ++round) {
    place();
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const mf::Vec3& corner : corners) {
      const mf::Vec3 at = pPicture.PictureToImage(corner);
      x0 = std::min(x0, at.x), x1 = std::max(x1, at.x);
      y0 = std::min(y0, at.y), y1 = std::max(y1, at.y);
    }
    // Moved sideways so the outline's middle is the picture's middle.
    const float halfView = std::tan(kFieldOfView * mf::kDeg2Rad * 0.5f) * distance;
    target = target + rotation * mf::Vec3{((x0 + x1) * 0.5f - 0.5f) * 2 * halfView,
                                          ((y0 + y1) * 0.5f - 0.5f) * 2 * halfView, 0};
    const float span = std::max(x1 - x0, y1 - y0);
    if (span > 0) distance *= span / pSpan;
  }
  place();
}

// The portrait scene of one card: the soldier as the board builds it, built out of sight (under
// an inactive stand: no camera sees it, none of its components starts) and taken as a picture,
// then thrown away.
std::shared_ptr<mf::MeshPicture> MakePortrait(BlockType pType, int pLevel) {
  auto picture = std::make_shared<mf::MeshPicture>();
  picture->pixels = kPortraitPixels;
  mf::GameObject* stand = mf::GameObject::CreateInactive("PortraitStand");
  if (stand) {
    board::BuildSoldierLook(pType, pLevel, &stand->GetTransform());
    picture->parts = mf::MeshPicture::Capture(*stand);
    mf::GameObject::Destroy(stand);
  }
  const float turn = kTurnDegrees * mf::kDeg2Rad, rise = kRiseDegrees * mf::kDeg2Rad;
  const mf::Vec3 toCamera{std::sin(turn) * std::cos(rise), std::sin(rise),
                          std::cos(turn) * std::cos(rise)};
  const float t = static_cast<float>(std::clamp(pLevel, 1, kIconLevels) - 1) / (kIconLevels - 1);
  AimCamera(*picture, toCamera, kBackdropSize * (kFillLevel1 + (kFillLevel10 - kFillLevel1) * t));
  // The key light comes from above the camera and over its left shoulder.
  const mf::Quat camera = picture->cameraRotation;
  const mf::Vec3 from = camera * mf::Vec3{-0.55f, 0.8f, -0.6f};
  picture->lightDirection = Normalize(from * -1.0f);
  picture->lightColor = {0.95f, 0.93f, 0.88f, 1};
  return picture;
}

// An owned card's backdrop takes a tint of its level's trim colour, so the cards of one kind
// differ at a glance by more than their soldier's details; a locked card keeps the kind's plain
// backdrop and gives nothing of its colours away.
constexpr float kTrimTint = 0.3f;

mf::Color Backdrop(BlockType pType, int pLevel, bool pLocked) {
  const mf::Color base = pType == BlockType::Human ? kHumanBackdrop : kMonsterBackdrop;
  if (pLocked) return base;
  const mf::Color trim = board::LevelTrimColor(pLevel);
  return {base.r + (trim.r - base.r) * kTrimTint, base.g + (trim.g - base.g) * kTrimTint,
          base.b + (trim.b - base.b) * kTrimTint, 1};
}

mf::SpriteEmblem Medal(BlockType pType, int pLevel, bool pLocked) {
  mf::SpriteEmblem emblem;
  emblem.discColor = Backdrop(pType, pLevel, pLocked);
  emblem.discSize = kBackdropSize;
  emblem.at = kBadgeAt;
  emblem.badgeColor = kBadgePlate;
  emblem.badgeSize = kBadgeSize;
  emblem.badgeRim = kBadgeRim;
  emblem.badgeRimColor = pLocked ? kLockedRim : board::LevelTrimColor(pLevel);
  emblem.glyphs = std::to_string(pLevel);
  emblem.glyphColor = mf::Color::White();
  emblem.glyphSize = kBadgeNumber;
  return emblem;
}

// The card's sprite, its silhouette beside it; the picture is handed to the renderer at once,
// so it is drawn before the first frame that shows it.
std::shared_ptr<mf::Sprite> MakeCardIcon(BlockType pType, int pLevel) {
  std::shared_ptr<const mf::MeshPicture> picture = MakePortrait(pType, pLevel);
  auto sprite = std::make_shared<mf::Sprite>(mf::Sprite::Kind::Circle);
  sprite->SetPicture(picture);
  sprite->SetEmblem(Medal(pType, pLevel, false));
  auto locked = std::make_shared<mf::Sprite>(mf::Sprite::Kind::Circle);
  locked->SetPicture(picture);
  locked->SetSilhouetteColor(kSilhouette);
  locked->SetEmblem(Medal(pType, pLevel, true));
  sprite->SetSilhouette(locked);
  mf::MeshPicture::Prepare(picture);
  return sprite;
}
}  // namespace

void RegisterUiContent() {
  for (BlockType type : {BlockType::Human, BlockType::Monster}) {
    for (int level = 1; level <= kIconLevels; ++level) {
      // Made at the first load and kept for the engine's run: every load of the path is the one
      // picture, drawn once.
      auto made = std::make_shared<std::shared_ptr<mf::Sprite>>();
      mf::Resources::Register(Const::Path::GetIcon(Utils::GetCardID(type, level)),
                              [type, level, made] {
                                if (!*made) *made = MakeCardIcon(type, level);
                                return *made;
                              });
    }
  }
}

void PrepareCardPortraits() {
  const GameConfig* config = GameConfig::Instance();
  if (!config) return;
  for (const CardData& card : config->CardList)
    mf::Resources::LoadAsset(Const::Path::GetIcon(card.CardID));
}

}  // namespace content::ui
