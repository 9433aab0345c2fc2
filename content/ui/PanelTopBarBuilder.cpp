// The top bar: the coin counter in the upper left corner of the safe area (the main panel keeps
// that corner free for it), and the debugging read-out of both armies' battle power under the
// main panel's level display.
#include <memory>

#include "content/ui/PanelBuilders.h"
#include "content/ui/UiKit.h"
#include "platform/engine/Template.h"
#include "ui/PanelTopBar.h"
#include "ui/ResShower.h"

namespace content::ui {

namespace {

constexpr float kCounterHeight = 88;
constexpr float kIconSize = 72;
constexpr float kCoinSize = 60;
// The counter's width before its first refresh (it then hugs the number).
constexpr float kCounterStartWidth = 220;

// A coin, the game's one coin look (UiKit). It catches no presses.
void AddCoinLook(mf::RectTransform* pRect) { AddCoinFace(pRect); }

// One flying coin, centred in its parent (the counter's icon), so its anchored position is its
// offset from the icon.
mf::GameObject* BuildFlyingCoin(mf::Transform* pParent) {
  mf::RectTransform* rect =
      Place("Currency", pParent, {0.5f, 0.5f}, {0, 0}, {kCoinSize, kCoinSize});
  AddCoinLook(rect);
  return &rect->GetGameObject();
}

}  // namespace

void BuildPanelTopBar(mf::Transform* pCanvas) {
  mf::GameObject* root = MakePanelRoot("PanelTopBar", pCanvas);
  auto* panel = root->AddComponent<PanelTopBar>();
  // Always open, over whatever else is open: it must not take part in the focus stack, or it
  // would freeze the board.
  panel->IsStack = false;

  mf::RectTransform* showerRect = Place("mShower", &root->GetTransform(), {0, 1},
                                        {kSafeMargin, -kSafeMargin}, {kCounterStartWidth, 140});
  auto* shower = showerRect->GetGameObject().AddComponent<ResShower>();
  panel->mShower = shower;

  // The background grows to the right from its left edge as the number widens.
  mf::RectTransform* bg =
      Place("mRctBg", showerRect, {0, 1}, {0, 0}, {kCounterStartWidth, kCounterHeight});
  AddImage(bg, Palette::NightPlate);
  shower->mRctBg = bg;

  // The icon sits in the room the number leaves at the left (124 px of the width are not
  // the number's, and the number rests 32 px right of the centre).
  mf::RectTransform* icon =
      Place("mRctCurrencyIcon", bg, {0, 0.5f}, {10, 0}, {kIconSize, kIconSize});
  AddCoinLook(icon);
  shower->mRctCurrencyIcon = icon;

  mf::RectTransform* numberRect =
      Place("mTxtCurrency", bg, {0.5f, 0.5f}, {32, 0}, {600, kCounterHeight});
  shower->mTxtCurrency = AddText(numberRect, "0", Type::Body, Palette::White);

  // The change label rests beside the counter's upper right corner, invisible, and drops to
  // just under the counter's lower edge, right of the counter: under the counter stands the
  // main panel's book button, and the level display starts a little lower.
  mf::RectTransform* changeRect = Place("mTxtCurrencyChange", bg, {1, 1}, {16, 0}, {240, 60});
  changeRect->SetPivot({0, 0.5f});
  changeRect->SetAnchoredPosition({16, 0});
  mf::Text* change =
      AddText(changeRect, "", Type::Body, shower->mReduceColor, mf::TextAnchor::MiddleLeft);
  change->SetAlpha(0);
  shower->mTxtCurrencyChange = change;

  // The flying coins are copies of this template; it stays inactive under the shower.
  auto coin = std::make_shared<mf::Prefab>(&BuildFlyingCoin);
  mf::GameObject* tpl = mf::CreateTemplate(coin, showerRect);
  if (tpl) tpl->SetName("mTplCurrency");
  shower->mTplCurrency = tpl;

  // The debugging read-out of both armies' battle power, under the main panel's level display.
  mf::RectTransform* bp =
      Place("mGobBP", &root->GetTransform(), {0.5f, 1}, {0, -kSafeMargin - 340}, {420, 100});
  AddImage(bp, Palette::Shadow)->SetRaycastTarget(false);
  panel->mGobBP = &bp->GetGameObject();
  panel->mTxtPlayerBP = MakeText("mTxtPlayerBP", bp, {0, 1}, {16, -4}, {400, 46}, "Player:0",
                                 Type::Small, Palette::White, mf::TextAnchor::MiddleLeft);
  panel->mTxtEnemyBP = MakeText("mTxtEnemyBP", bp, {0, 0}, {16, 4}, {400, 46}, "Enemy:0",
                                Type::Small, Palette::White, mf::TextAnchor::MiddleLeft);
}

}  // namespace content::ui
