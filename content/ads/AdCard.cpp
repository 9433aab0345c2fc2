#include "content/ads/AdCard.h"

#include <cmath>
#include <string>

#include "content/ui/UiKit.h"
#include "platform/engine/Bind.h"
#include "platform/engine/GameObject.h"
#include "platform/services/ads/SimulatedAdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace content {

using namespace content::ui;

namespace {
const mf::Color kBackdrop{0.05f, 0.06f, 0.10f, 1.0f};
const mf::Color kPoster{0.20f, 0.46f, 0.78f, 1.0f};
}  // namespace

AdCard* AdCard::Create() {
  mf::GameObject* go = mf::GameObject::CreateWith<mf::RectTransform>("AdCard");
  mf::GameObject::KeepAcrossLoads(go);
  go->AddComponent<mf::Canvas>()->SetSortOrder(kSortOrder);
  return go->AddComponent<AdCard>();
}

bool AdCard::IsShown() const { return mGobCard && mGobCard->ActiveSelf(); }

void AdCard::OnCreate() {
  Build();
  mf::SimulatedAdNetwork& network = mf::SimulatedAdNetwork::Of(GetEngine());
  network.OnRewardedAdDisplayed.Add(mf::Bind(this, &AdCard::OnDisplayed));
  network.OnRewardedAdHidden.Add(mf::Bind(this, &AdCard::OnHidden));
}

void AdCard::Build() {
  mf::Transform* root = &GetGameObject().GetTransform();
  // A full-screen backdrop that is a ray-cast target: no touch reaches the game under it.
  mf::RectTransform* card = Stretch("Card", root);
  AddImage(card, kBackdrop, mf::Sprite::Kind::Solid);
  mGobCard = &card->GetGameObject();

  MakeText("mTxtTitle", card, {0.5f, 1}, {0, -160}, {1000, 90}, "Advertisement", Type::Title,
           Palette::White);
  mf::RectTransform* poster = Place("Poster", card, {0.5f, 0.5f}, {0, 80}, {860, 1100});
  AddImage(poster, kPoster);
  MakeText("mTxtPoster", poster, {0.5f, 0.5f}, {0, 120}, {780, 300}, "Your ad here", Type::Title,
           Palette::White);
  MakeText("mTxtPosterSub", poster, {0.5f, 0.5f}, {0, -40}, {780, 160},
           "A rewarded video from the local network", Type::Label, Palette::White);
  mTxtCountdown = MakeText("mTxtCountdown", card, {0.5f, 0}, {0, 260}, {1000, 80}, "",
                           Type::Heading, Palette::Gold);
  mf::Button* close = MakeButton("mBtnClose", card, {1, 1}, {-kSafeMargin - 20, -kSafeMargin - 20},
                                 {200, 110}, Palette::Red, "Skip", Type::Label);
  mf::Transform* label = close->GetTransform().Find("Label");
  mTxtClose = label ? label->GetGameObject().GetComponent<mf::Text>() : nullptr;
  close->AddListener(mf::Bind(this, &AdCard::OnClickClose));
  mBtnClose = close;
  mGobCard->SetActive(false);
}

void AdCard::OnDisplayed(const std::string& /*pUnit*/, const mf::AdImpression& /*pInfo*/) {
  mGobCard->SetActive(true);
  mShownSeconds = kNothingShown;
  Refresh();
}

void AdCard::OnHidden(const std::string& /*pUnit*/, const mf::AdImpression& /*pInfo*/) {
  mGobCard->SetActive(false);
}

// The screen always comes back: the network hides the ad at its next pass.
void AdCard::OnClickClose() { mf::SimulatedAdNetwork::Of(GetEngine()).Close(); }

void AdCard::OnUpdate() {
  if (IsShown()) Refresh();
}

void AdCard::Refresh() {
  const auto showing = mf::SimulatedAdNetwork::Of(GetEngine()).ShowingAd();
  if (!showing) return;
  const int left = static_cast<int>(std::ceil(std::max(0.0, showing->duration - showing->elapsed)));
  if (mTxtCountdown)
    mTxtCountdown->SetText(showing->rewarded ? "Reward earned"
                                             : "Reward in " + std::to_string(left) + " s");
  if (mTxtClose) mTxtClose->SetText(showing->rewarded ? "Close" : "Skip");
}

}  // namespace content
