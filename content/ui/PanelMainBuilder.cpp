// The preparation screen. The middle of the screen belongs to the two boards (3D objects picked
// through the router only where no UI target is hit), so everything here sits at the top or
// the bottom and the panel's own rectangles carry no ray cast target.
#include "content/ui/PanelBuilders.h"
#include "content/ui/PanelMainLayout.h"
#include "content/ui/PanelParts.h"
#include "content/ui/UiKit.h"
#include "core/Const.h"
#include "core/ResourceManager.h"
#include "platform/engine/GameObject.h"
#include "ui/LevelDisplay.h"
#include "ui/LevelSpot.h"
#include "ui/PanelMain.h"
#include "ui/XAdaptor.h"

namespace content::ui {

namespace {

constexpr int kLevelDots = 5;
constexpr float kDotSize = 44;
constexpr float kDotGap = 28;
constexpr mf::Color kDotEmpty{1, 1, 1, 0.35f};
constexpr mf::Color kPlate{0.10f, 0.14f, 0.28f, 0.55f};  // Night, see-through
// The corner buttons: the icon over its word.
constexpr mf::Vec2 kCornerButtonSize{150, 116};

mf::GameObject* Obj(mf::RectTransform* pRect) { return &pRect->GetGameObject(); }

LevelDisplay* BuildLevelDisplay(mf::Transform* pParent) {
  mf::RectTransform* root = Place("mLdpLevel", pParent, {0.5f, 1}, {0, -140}, {520, 150});
  AddDecor(root, Palette::NightPlate);
  auto* display = Obj(root)->AddComponent<LevelDisplay>();
  // Filled by the display from "Level" and the number, so no LangText of its own.
  display->mTxtLevel = MakeText("mTxtLevel", root, {0.5f, 1}, {0, -10}, {480, 72}, "",
                                Type::Heading, Palette::White);
  const float rowWidth = kLevelDots * kDotSize + (kLevelDots - 1) * kDotGap;
  mf::RectTransform* spots = Place("mCtnSpots", root, {0.5f, 0}, {0, 24}, {rowWidth, kDotSize});
  display->mCtnSpots = spots;
  for (int i = 0; i < kLevelDots; ++i) {
    // Centred pivots, so the current dot pulses about its middle.
    mf::RectTransform* dot = Place("Spot" + std::to_string(i), spots, {0, 0.5f},
                                   {i * (kDotSize + kDotGap), 0}, {kDotSize, kDotSize});
    dot->SetPivot({0.5f, 0.5f});
    dot->SetAnchoredPosition({i * (kDotSize + kDotGap) + kDotSize / 2, 0});
    AddDecor(dot, kDotEmpty, mf::Sprite::Kind::Circle);
    auto* spot = Obj(dot)->AddComponent<LevelSpot>();
    mf::RectTransform* passed = Stretch("mGobPassed", dot, 7);
    AddDecor(passed, Palette::Gold, mf::Sprite::Kind::Circle);
    spot->mGobPassed = Obj(passed);
    mf::RectTransform* current = Stretch("mGobCurrent", dot);
    AddDecor(current, Palette::White, mf::Sprite::Kind::Circle);
    AddDecor(Stretch("Core", current, 10), Palette::Gold, mf::Sprite::Kind::Circle);
    spot->mGobCurrent = Obj(current);
    passed->GetGameObject().SetActive(false);
    current->GetGameObject().SetActive(false);
  }
  return display;
}

// A buy button: the unit's picture, and either the coin face (the price beside a coin) or the
// advertisement face (the whole button violet, "watch" under the picture).
struct BuyButton {
  mf::Button* button = nullptr;
  mf::GameObject* normal = nullptr;
  mf::GameObject* ad = nullptr;
  mf::Text* price = nullptr;
};

// pKind is "Human" or "Monster": it names the widgets and picks the level-1 card's picture.
BuyButton BuildBuyButton(const std::string& pKind, mf::Transform* pParent, mf::Vec2 pPos,
                         mf::Color pFace) {
  BuyButton b;
  b.button = MakeButton("mBtn" + pKind, pParent, {0.5f, 0.5f}, pPos, main_layout::kBuySize, pFace);
  mf::Transform* t = &b.button->GetTransform();

  // Drawn over the face and under the picture, so the picture stays on either face.
  mf::RectTransform* ad = Stretch("mGob" + pKind + "Ad", t);
  AddDecor(ad, Palette::Violet);
  mf::RectTransform* watch = Place("Watch", ad, {0.5f, 0}, {0, 16}, {260, 64});
  AddDecor(watch, Palette::Pill);
  MakeText("Play", watch, {0, 0.5f}, {14, 0}, {40, 56}, "\xE2\x96\xB6", Type::Small,
           Palette::White);
  MakeLabel("Label", watch, {0, 0.5f}, {56, 0}, {196, 56}, "WatchAd", Type::Small, Palette::White,
            mf::TextAnchor::MiddleLeft);
  b.ad = Obj(ad);

  mf::RectTransform* icon = Place("Icon", t, {0.5f, 1}, {0, -12}, {120, 120});
  mf::Image* iconImage = AddDecor(icon, mf::Color::White(), mf::Sprite::Kind::Circle);
  if (auto sprite =
          ResourceManager::Instance()->LoadRes<mf::Sprite>(Const::Path::GetIcon(pKind + "_01")))
    iconImage->SetSprite(sprite);

  mf::RectTransform* normal = Stretch("mGob" + pKind + "Normal", t);
  mf::RectTransform* pill = Place("Price", normal, {0.5f, 0}, {0, 16}, {260, 64});
  AddDecor(pill, Palette::Pill);
  MakeCoin("Coin", pill, {0, 0.5f}, {14, 0}, 48);
  b.price = MakeText("mTxt" + pKind + "Price", pill, {0, 0.5f}, {74, 0}, {172, 60}, "0", Type::Body,
                     Palette::White, mf::TextAnchor::MiddleLeft);
  b.normal = Obj(normal);
  AddPressAnimation(b.button);
  return b;
}

}  // namespace

void BuildPanelMain(mf::Transform* pCanvas) {
  mf::GameObject* root = MakePanelRoot("PanelMain", pCanvas);
  auto* panel = root->AddComponent<PanelMain>();

  // The top of the screen, inside the safe margin (further down on a notched phone): the top
  // bar's coin counter takes the upper left corner, so the book and the buff button stand in
  // a column under it and the settings and the auto-merge offer in the right one, with the
  // level between them. The boards below are left alone.
  mf::RectTransform* safe = Stretch("SafeArea", &root->GetTransform(), kSafeMargin);
  Obj(safe)->AddComponent<XAdaptor>();
  panel->mBtnBook =
      MakeIconButton("mBtnBook", safe, {0, 1}, {0, -124}, kCornerButtonSize, Palette::NightPlate,
                     mf::Sprite::Icon::Cards, "Book", Palette::Gold);
  // A control with no action (only its click sound); the panel hides it when it opens.
  panel->mBtnBuff = MakeLabelButton("mBtnBuff", safe, {0, 1}, {0, -254}, {150, 150}, Palette::Gold,
                                    "Buff", Type::Small, Palette::Ink);
  panel->mBtnSettings = MakeIconButton("mBtnSettings", safe, {1, 1}, {0, 0}, kCornerButtonSize,
                                       Palette::NightPlate, mf::Sprite::Icon::Gear, "Settings");
  panel->mBtnAdAuto =
      MakeButton("mBtnAdAuto", safe, {1, 1}, {0, -136}, {150, 170}, Palette::Violet);
  {
    mf::Transform* t = &panel->mBtnAdAuto->GetTransform();
    MakeText("Play", t, {0.5f, 1}, {0, -18}, {80, 70}, "\xE2\x96\xB6", Type::Heading,
             Palette::White);
    MakeLabel("Label", t, {0.5f, 0}, {0, 14}, {146, 70}, "AutoMerge", Type::Small, Palette::White);
    // The stock, on a gold badge at the button's corner.
    mf::RectTransform* count = Place("Count", t, {0, 1}, {-14, 14}, {68, 68});
    AddDecor(count, Palette::Gold, mf::Sprite::Kind::Circle);
    panel->mTxtAutoCount =
        AddText(Stretch("mTxtAutoCount", count, 4), "0", Type::Small, Palette::Ink);
  }
  // Never shown (the panel hides it at every opening); its badge goes with it.
  panel->mBtnMoreGames = MakeLabelButton("mBtnMoreGames", safe, {1, 1}, {0, -320}, {150, 110},
                                         Palette::Blue, "MoreGames", Type::Small);
  mf::RectTransform* badge =
      Place("mGobRedPoint", &panel->mBtnMoreGames->GetTransform(), {1, 1}, {0, 0}, {36, 36});
  AddDecor(badge, Palette::Red, mf::Sprite::Kind::Circle);
  panel->mGobRedPoint = Obj(badge);
  panel->mBtnMoreGames->GetGameObject().SetActive(false);
  panel->mLdpLevel = BuildLevelDisplay(safe);

  mf::Transform* rootT = &root->GetTransform();
  // The bottom bar: the two buy buttons with the start button between them. The sell slot
  // slides it away while it shows.
  mf::RectTransform* bottom =
      Place("mRctBottom", rootT, {0.5f, 0}, {0, 0}, main_layout::kBottomSize);
  panel->mRctBottom = bottom;
  AddDecor(Place("Plate", bottom, {0.5f, 0}, {0, 0}, {1080, 270}), kPlate, mf::Sprite::Kind::Solid);
  BuyButton human = BuildBuyButton("Human", bottom, main_layout::kHumanPos, Palette::Blue);
  panel->mBtnHuman = human.button;
  panel->mGobHumanNormal = human.normal;
  panel->mGobHumanAd = human.ad;
  panel->mTxtHumanPrice = human.price;
  BuyButton monster = BuildBuyButton("Monster", bottom, main_layout::kMonsterPos, Palette::Red);
  panel->mBtnMonster = monster.button;
  panel->mGobMonsterNormal = monster.normal;
  panel->mGobMonsterAd = monster.ad;
  panel->mTxtMonsterPrice = monster.price;
  panel->mBtnStart = MakeLabelButton("mBtnStart", bottom, {0.5f, 0.5f}, main_layout::kStartPos,
                                     main_layout::kStartSize, Palette::Go, "Start", Type::Title);
  AddPressAnimation(panel->mBtnStart.Get());
}

}  // namespace content::ui
