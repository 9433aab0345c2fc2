#pragma once
// Where the main panel's bottom bar puts its controls. The tutorial's steps lay their buttons
// exactly over the buy and start buttons, so both builders read them from here.
#include "platform/engine/Math.h"

namespace content::ui::main_layout {

// The bottom bar: the width of the screen, standing on its bottom edge.
inline constexpr mf::Vec2 kBottomSize{1080, 400};
// The controls, by their centres' offsets from the bar's centre, and their sizes.
inline constexpr mf::Vec2 kBuySize{300, 220};
inline constexpr mf::Vec2 kHumanPos{-345, -30};
inline constexpr mf::Vec2 kMonsterPos{345, -30};
inline constexpr mf::Vec2 kStartPos{0, -20};
inline constexpr mf::Vec2 kStartSize{330, 240};

// A control's rectangle on the canvas (pixels, origin bottom left) while the bar stands in
// view: the bar's centre is (540, 200).
inline mf::Rect OnScreen(mf::Vec2 pPos, mf::Vec2 pSize) {
  const mf::Vec2 centre{kBottomSize.x / 2 + pPos.x, kBottomSize.y / 2 + pPos.y};
  return {centre.x - pSize.x / 2, centre.y - pSize.y / 2, pSize.x, pSize.y};
}

}  // namespace content::ui::main_layout
