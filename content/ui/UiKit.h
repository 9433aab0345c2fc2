#pragma once
// The building blocks of the game's panels: one palette, one type scale, and helpers that
// place widgets by anchors. Every panel builder uses these, so the screens look like one game.
// Canvas pixels: 1080 x 1920 portrait, origin at the bottom left.
#include <memory>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace content::ui {

// The palette: warm parchment sheets on a deep blue, a gold accent for coins, green for "go",
// red for warnings. Every colour a panel shows comes from here.
namespace Palette {
inline constexpr mf::Color Ink{0.16f, 0.13f, 0.22f, 1};          // body text on light panels
inline constexpr mf::Color InkSoft{0.16f, 0.13f, 0.22f, 0.65f};  // field names, quiet words
inline constexpr mf::Color Paper{0.98f, 0.94f, 0.84f, 1};        // panel sheets
inline constexpr mf::Color PaperDark{0.90f, 0.82f, 0.66f, 1};    // sheet insets, locked cards
inline constexpr mf::Color Well{0.98f, 0.97f, 0.93f, 1};         // the round well under a picture
inline constexpr mf::Color Frame{0.42f, 0.27f, 0.16f, 1};        // sheet borders, sheet titles
inline constexpr mf::Color Night{0.10f, 0.14f, 0.28f, 1};        // bars and buttons over the scene
// Plates over the scenery (the level, the corner buttons): near-opaque, so trees and props do
// not show through their words.
inline constexpr mf::Color NightPlate{0.10f, 0.14f, 0.28f, 0.9f};
inline constexpr mf::Color Dim{0.0f, 0.0f, 0.0f, 0.55f};      // behind modal sheets
inline constexpr mf::Color Pill{0.0f, 0.0f, 0.0f, 0.28f};     // a price's strip on a button
inline constexpr mf::Color Gold{1.0f, 0.78f, 0.20f, 1};       // coins, prices
inline constexpr mf::Color GoldRim{0.80f, 0.52f, 0.08f, 1};   // a coin's rim
inline constexpr mf::Color GoldShine{1.0f, 0.95f, 0.70f, 1};  // a coin's highlight
inline constexpr mf::Color Go{0.30f, 0.74f, 0.30f, 1};        // start, yes
inline constexpr mf::Color Blue{0.26f, 0.56f, 0.90f, 1};      // secondary buttons, humans
inline constexpr mf::Color Red{0.88f, 0.30f, 0.26f, 1};       // warnings, monsters, no
inline constexpr mf::Color Violet{0.60f, 0.38f, 0.86f, 1};    // advertisement offers
inline constexpr mf::Color Stone{0.62f, 0.58f, 0.54f, 1};     // off, the least of a choice
inline constexpr mf::Color Damage{0.78f, 0.22f, 0.18f, 1};    // a card's damage
inline constexpr mf::Color Hp{0.20f, 0.56f, 0.22f, 1};        // a card's hit points
inline constexpr mf::Color White = mf::Color::White();
inline constexpr mf::Color Shadow{0, 0, 0, 0.35f};
}  // namespace Palette

// The type scale, in canvas pixels: a ribbon's word, a sheet's title, a heading or a big
// button, body text, a button's label, and captions.
namespace Type {
inline constexpr int Display = 84;
inline constexpr int Title = 64;
inline constexpr int Heading = 52;
inline constexpr int Body = 42;
inline constexpr int Label = 36;
inline constexpr int Small = 30;
}  // namespace Type

// One shape family: every rounded plate (buttons, sheets, cells, plates) has the sprites'
// default corner radius, and every button throws the same soft shadow, this far down (a sheet
// needs none: the screen behind it is dimmed).
inline constexpr float kCornerRadius = mf::Sprite::kDefaultCornerRadius;
inline constexpr float kShadowDrop = 8.0f;
inline constexpr float kShadowSoftness = 10.0f;
// A label shrinks to fit its button, but never below this part of its size (the panel test
// holds every text to it).
inline constexpr float kLegibleFraction = 0.7f;

// Space kept clear at the screen's edges (rounded corners, notches, the home bar).
inline constexpr float kSafeMargin = 40.0f;

// A UI object under pParent anchored at pAnchor (0..1 of the parent, also its pivot), offset by
// pPos pixels, of pSize pixels.
mf::RectTransform* Place(const std::string& pName, mf::Transform* pParent, mf::Vec2 pAnchor,
                         mf::Vec2 pPos, mf::Vec2 pSize);
// A UI object stretched over its parent, inset by pInset pixels on every side.
mf::RectTransform* Stretch(const std::string& pName, mf::Transform* pParent, float pInset = 0);
mf::Image* AddImage(mf::RectTransform* pRect, mf::Color pColor,
                    mf::Sprite::Kind pKind = mf::Sprite::Kind::Rounded);
mf::Text* AddText(mf::RectTransform* pRect, const std::string& pText, int pSize, mf::Color pColor,
                  mf::TextAnchor pAlign = mf::TextAnchor::MiddleCenter);
// A text filling its own object, placed like Place.
mf::Text* MakeText(const std::string& pName, mf::Transform* pParent, mf::Vec2 pAnchor,
                   mf::Vec2 pPos, mf::Vec2 pSize, const std::string& pText, int pSize_,
                   mf::Color pColor, mf::TextAnchor pAlign = mf::TextAnchor::MiddleCenter);
// A rounded button with a soft shadow and a light band over the upper part of its face; its
// face image is the target graphic (pressed and disabled looks through the button's tint), and
// a centred label of pLabel when not empty, shrunk to fit when a language's word is long.
mf::Button* MakeButton(const std::string& pName, mf::Transform* pParent, mf::Vec2 pAnchor,
                       mf::Vec2 pPos, mf::Vec2 pSize, mf::Color pFace,
                       const std::string& pLabel = "", int pLabelSize = Type::Label,
                       mf::Color pLabelColor = Palette::White);
// A pictogram (see mf::Sprite::Icon) in pColor filling pRect; it catches no presses.
mf::Image* AddIcon(mf::RectTransform* pRect, mf::Sprite::Icon pIcon, mf::Color pColor);
// AddIcon on an object of its own, pSize pixels square, placed like Place.
mf::Image* MakeIcon(const std::string& pName, mf::Transform* pParent, mf::Vec2 pAnchor,
                    mf::Vec2 pPos, float pSize, mf::Sprite::Icon pIcon,
                    mf::Color pColor = Palette::White);
// A gold coin of pSize pixels (a rim, the face and a highlight) on pRect; it catches no
// presses.
void AddCoinFace(mf::RectTransform* pRect);
// AddCoinFace on an object of its own, pSize pixels square, placed like Place.
mf::RectTransform* MakeCoin(const std::string& pName, mf::Transform* pParent, mf::Vec2 pAnchor,
                            mf::Vec2 pPos, float pSize);
// The round red close button of a sheet, a cross on it, half over the sheet's upper right
// corner where a thumb looks for it.
mf::Button* MakeCloseButton(const std::string& pName, mf::Transform* pSheet);
// A panel root: a full-screen, inactive object under the canvas, named after the panel type.
mf::GameObject* MakePanelRoot(const std::string& pName, mf::Transform* pCanvas);
// A modal sheet: a dimmed full-screen background (a button, so a tap outside can close) and a
// framed paper sheet of pSize centred on the screen. Returns the sheet.
struct Sheet {
  mf::Button* mask = nullptr;
  mf::RectTransform* frame = nullptr;  // the framed sheet; children go here
  mf::CanvasGroup* group = nullptr;    // fades the whole sheet and its background
};
Sheet MakeSheet(mf::GameObject* pPanelRoot, mf::Vec2 pSize);

}  // namespace content::ui
