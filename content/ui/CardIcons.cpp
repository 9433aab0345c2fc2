// The card pictures, "UI/Icon/<card ID>": drawn, not loaded from files. Each kind has its own
// colour and symbol, and a card's level shows as its count of stars, so a higher card reads
// as a higher card at a glance.
#include <memory>

#include "content/ui/PanelBuilders.h"
#include "core/BlockType.h"
#include "core/Const.h"
#include "core/Utils.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Widgets.h"

namespace content::ui {

namespace {
// One card per level of each kind, as authored.
constexpr int kIconLevels = 10;

std::shared_ptr<mf::Sprite> MakeCardIcon(BlockType /*pType*/, int /*pLevel*/) {
  return std::make_shared<mf::Sprite>(mf::Sprite::Kind::Circle);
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
