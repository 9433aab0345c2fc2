// The result panel: a dimmed screen with one card. At the top the win or the loss ribbon with
// its heading, under it the counted-up reward, then the multiplier bar with its zones (x3 in
// the centre, x2, x1.5 and x1 towards the ends) and the needle sweeping over it, the ad button
// with the bonus it would pay, and the continue button.
#include <string>

#include "content/ui/PanelBuilders.h"
#include "content/ui/PanelParts.h"
#include "content/ui/UiKit.h"
#include "ui/LangText.h"
#include "ui/PanelResult.h"

namespace content::ui {

namespace {

// The bar is 840 wide; the needle travels 400 either way from its centre, so it stops just
// short of the frame. The zones are distances from the centre (from inclusive, to exclusive):
// the centre band pays most and is the narrowest; what lies beyond the x1.5 band pays x1.
constexpr float kBarWidth = 840;
constexpr float kBarHeight = 110;
constexpr mf::Vec2 kRollArea{-400, 400};
constexpr mf::Vec2 k3XArea{0, 70};
constexpr mf::Vec2 k2XArea{70, 190};
constexpr mf::Vec2 k1_5XArea{190, 310};
// One sweep from end to end takes 1.6 s: the x3 band is under the needle for about a quarter
// of a second each time, quick enough to need timing, slow enough to hit.
constexpr float kRollSpeed = 500;

const mf::Color kLoseRibbon{0.46f, 0.40f, 0.52f, 1};

mf::Text* LabelOf(mf::Button* pButton) {
  mf::Transform* label = pButton->GetTransform().Find("Label");
  return label ? label->GetGameObject().GetComponent<mf::Text>() : nullptr;
}

// The ribbon of one outcome with its heading and a line under the card's top.
mf::GameObject* MakeOutcome(const std::string& pName, mf::Transform* pCard, mf::Color pRibbon,
                            const std::string& pHeadingKey, const std::string& pHintKey) {
  mf::RectTransform* layout = Stretch(pName, pCard);
  mf::RectTransform* ribbon = Place("Ribbon", layout, {0.5f, 1}, {0, 60}, {780, 170});
  AddDecor(ribbon, Palette::Frame);
  AddDecor(Stretch("Face", ribbon, 10), pRibbon);
  LangText::Add(MakeText("Heading", ribbon, {0.5f, 0.5f}, {0, 0}, {740, 150}, "", Type::Display,
                         Palette::White),
                pHeadingKey);
  LangText::Add(
      MakeText("Hint", layout, {0.5f, 1}, {0, -150}, {840, 70}, "", Type::Body, Palette::Ink),
      pHintKey);
  layout->GetGameObject().SetActive(false);
  return &layout->GetGameObject();
}

// One band of the bar between the distances pFrom and pTo from the centre, on the side pSide
// (+1 right, -1 left; 0 for the centre band, which spans both sides).
void MakeZone(mf::Transform* pBar, const std::string& pName, float pFrom, float pTo, int pSide,
              mf::Color pColor, const std::string& pLabel) {
  const float width = pSide == 0 ? 2 * pTo : pTo - pFrom;
  const float centre = pSide == 0 ? 0 : static_cast<float>(pSide) * (pFrom + pTo) / 2;
  mf::RectTransform* zone = Place(pName, pBar, {0.5f, 0.5f}, {centre, 0}, {width, kBarHeight - 20});
  AddDecor(zone, pColor, mf::Sprite::Kind::Solid);
  mf::Text* label = MakeText("Label", zone, {0.5f, 0.5f}, {0, 0}, {width, kBarHeight - 20}, pLabel,
                             Type::Label, Palette::White);
  label->SetRaycastTarget(false);
}

}  // namespace

void BuildPanelResult(mf::Transform* pCanvas) {
  mf::GameObject* root = MakePanelRoot("PanelResult", pCanvas);
  auto* panel = root->AddComponent<PanelResult>();
  // Nothing lies under it that needs freezing (the level is over), and it is never closed:
  // it stays out of the focus stack.
  panel->IsStack = false;
  panel->mRollArea = kRollArea;
  panel->m3XArea = k3XArea;
  panel->m2XArea = k2XArea;
  panel->m1_5XArea = k1_5XArea;
  panel->mRollSpeed = kRollSpeed;

  // The dimmed screen takes every press, so the battlefield under it stays still.
  AddImage(Stretch("Dim", &root->GetTransform()), Palette::Dim, mf::Sprite::Kind::Solid);
  mf::RectTransform* card =
      Place("Card", &root->GetTransform(), {0.5f, 0.5f}, {0, -60}, {960, 1160});
  AddDecor(card, Palette::Frame);
  AddDecor(Stretch("Paper", card, 10), Palette::Paper);

  panel->mGobWin = MakeOutcome("mGobWin", card, Palette::Gold, "Win", "WinHint");
  panel->mGobLose = MakeOutcome("mGobLose", card, kLoseRibbon, "Lose", "LoseHint");

  // The reward, counted up.
  mf::RectTransform* coinBox = Place("CoinBox", card, {0.5f, 1}, {0, -240}, {560, 150});
  AddDecor(coinBox, Palette::PaperDark);
  MakeCoin("CoinIcon", coinBox, {0, 0.5f}, {40, 0}, 96);
  panel->mTxtCoin = MakeText("mTxtCoin", coinBox, {0, 0.5f}, {160, 0}, {360, 130}, "+0",
                             Type::Display, Palette::Frame, mf::TextAnchor::MiddleLeft);
  panel->mTxtCoin->SetRaycastTarget(false);

  LangText::Add(
      MakeText("BonusHint", card, {0.5f, 1}, {0, -430}, {880, 70}, "", Type::Label, Palette::Ink),
      "BonusHint");

  // The bar: its frame, the bands from the ends inwards, and the needle over them.
  mf::RectTransform* bar = Place("Bar", card, {0.5f, 1}, {0, -575}, {kBarWidth + 20, kBarHeight});
  AddDecor(bar, Palette::Frame);
  const float halfBar = kBarWidth / 2;
  for (int side : {-1, 1}) {
    const std::string suffix = side < 0 ? "Left" : "Right";
    MakeZone(bar, "Zone1X" + suffix, k1_5XArea.y, halfBar, side, Palette::Stone, "x1");
    MakeZone(bar, "Zone1_5X" + suffix, k1_5XArea.x, k1_5XArea.y, side, Palette::Go, "x1.5");
    MakeZone(bar, "Zone2X" + suffix, k2XArea.x, k2XArea.y, side, Palette::Blue, "x2");
  }
  MakeZone(bar, "Zone3X", k3XArea.x, k3XArea.y, 0, Palette::Gold, "x3");
  // The needle's local x is its distance from the bar's centre: it is centred on the bar.
  mf::RectTransform* needle = Place("mRctNeedle", bar, {0.5f, 0.5f}, {0, 0}, {20, 170});
  AddDecor(needle, Palette::Night);
  AddDecor(Stretch("Core", needle, 5), Palette::White, mf::Sprite::Kind::Solid);
  mf::RectTransform* knob = Place("Knob", needle, {0.5f, 1}, {0, 22}, {44, 44});
  AddDecor(knob, Palette::Night, mf::Sprite::Kind::Circle);
  panel->mRctNeedle = needle;

  // The bonus: an advertisement badge, the word, and the coins it would pay.
  mf::Button* adCoin = MakeButton("mBtnAdCoin", card, {0.5f, 1}, {0, -760}, {700, 160},
                                  Palette::Violet, "Claim", Type::Heading);
  mf::Text* claim = LabelOf(adCoin);
  if (claim) {
    LangText::Add(claim, "Claim");
    auto& claimRect = static_cast<mf::RectTransform&>(claim->GetTransform());
    claimRect.SetAnchors({0, 0}, {0.5f, 1});
    claimRect.SetSizeDelta({0, 0});
    claimRect.SetAnchoredPosition({20, 0});
  }
  mf::RectTransform* badge = Place("AdBadge", &adCoin->GetTransform(), {0, 1}, {-14, 18}, {96, 56});
  AddDecor(badge, Palette::White);
  MakeText("Label", badge, {0.5f, 0.5f}, {0, 0}, {96, 56}, "AD", Type::Small, Palette::Violet)
      ->SetRaycastTarget(false);
  MakeCoin("CoinIcon", &adCoin->GetTransform(), {0.5f, 0.5f}, {30, 0}, 72);
  panel->mTxtAdCoin =
      MakeText("mTxtAdCoin", &adCoin->GetTransform(), {1, 0.5f}, {-30, 0}, {240, 120}, "0",
               Type::Title, Palette::White, mf::TextAnchor::MiddleLeft);
  panel->mTxtAdCoin->SetRaycastTarget(false);
  panel->mBtnAdCoin = adCoin;

  mf::Button* cont = MakeButton("mBtnContinue", card, {0.5f, 0}, {0, 70}, {480, 120}, Palette::Blue,
                                "Continue", Type::Heading);
  LangText::Add(LabelOf(cont), "Continue");
  panel->mBtnContinue = cont;
}

}  // namespace content::ui
