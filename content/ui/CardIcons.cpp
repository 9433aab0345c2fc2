// The card pictures, "UI/Icon/<card ID>": drawn, not loaded from files. Each kind has its own
// colour and symbol, and a card's level shows as its count of stars, so a higher card reads
// as a higher card at a glance.
#include <memory>

#include "content/ui/PanelBuilders.h"
#include "core/BlockType.h"
#include "core/Const.h"
#include "core/Utils.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Sprite.h"

namespace content::ui {

namespace {
// One card per level of each kind, as authored.
constexpr int kIconLevels = 10;

// Each kind's colour from its first level to its last: the disc deepens as the card rises.
struct KindLook {
  const char* glyph;  // a tower for the humans' archers, a beast's head for the monsters
  mf::Color first, last;
};
constexpr KindLook kHumanLook{"\xE2\x99\x9C", {0.45f, 0.68f, 0.96f, 1}, {0.14f, 0.24f, 0.70f, 1}};
constexpr KindLook kMonsterLook{"\xE2\x99\x9E", {0.96f, 0.52f, 0.42f, 1}, {0.58f, 0.08f, 0.12f, 1}};

constexpr mf::Color kStar{0.96f, 0.62f, 0.08f, 1};

mf::Color Mix(mf::Color pA, mf::Color pB, float pT) {
  return {pA.r + (pB.r - pA.r) * pT, pA.g + (pB.g - pA.g) * pT, pA.b + (pB.b - pA.b) * pT,
          pA.a + (pB.a - pA.a) * pT};
}

// A white round medal with the kind's symbol in the kind's colour, deepening as the card rises,
// and one star per level under it (two rows of five at most), the symbol growing a little with
// the level. No disc: the emblem's disc follows the symbol, which the stars push up, and the
// medal reads better with the symbol alone in its middle.
std::shared_ptr<mf::Sprite> MakeCardIcon(BlockType pType, int pLevel) {
  const KindLook& look = pType == BlockType::Human ? kHumanLook : kMonsterLook;
  const float t = kIconLevels > 1 ? static_cast<float>(pLevel - 1) / (kIconLevels - 1) : 0.0f;
  auto sprite = std::make_shared<mf::Sprite>(mf::Sprite::Kind::Circle);
  mf::SpriteEmblem emblem;
  emblem.glyphs = look.glyph;
  emblem.glyphColor = Mix(look.first, look.last, t);
  emblem.glyphSize = 0.46f + 0.10f * t;
  emblem.marks = pLevel;
  emblem.markShape = mf::SpriteEmblem::Mark::Star;
  emblem.markColor = kStar;
  emblem.markSize = 0.12f;
  emblem.marksPerRow = 5;
  sprite->SetEmblem(emblem);
  return sprite;
}
}  // namespace

void RegisterUiContent() {
  for (BlockType type : {BlockType::Human, BlockType::Monster}) {
    for (int level = 1; level <= kIconLevels; ++level) {
      mf::Resources::Register(Const::Path::GetIcon(Utils::GetCardID(type, level)),
                              [type, level] { return MakeCardIcon(type, level); });
    }
  }
}

}  // namespace content::ui
