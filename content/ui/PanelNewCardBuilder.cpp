// The new-card panel: the whole screen dimmed, a framed sheet with the heading, the new card
// large, and a button that sends it away.
#include "content/ui/PanelBuilders.h"
#include "content/ui/PanelParts.h"
#include "content/ui/UiKit.h"
#include "platform/engine/GameObject.h"
#include "ui/CardCell.h"
#include "ui/PanelNewCard.h"

namespace content::ui {

namespace {
constexpr mf::Color kGlow{1.0f, 0.86f, 0.40f, 0.45f};
}  // namespace

void BuildPanelNewCard(mf::Transform* pCanvas) {
  mf::GameObject* root = MakePanelRoot("PanelNewCard", pCanvas);
  auto* panel = root->AddComponent<PanelNewCard>();

  // One fade group over everything the panel shows, so it comes and goes as one.
  mf::RectTransform* fade = Stretch("mCvsBg", &root->GetTransform());
  panel->mCvsBg = fade->GetGameObject().AddComponent<mf::CanvasGroup>();
  // The dimmed screen takes every touch: nothing under the panel moves while the card shows.
  AddImage(Stretch("Dim", fade), Palette::Dim, mf::Sprite::Kind::Solid);

  // Its resting place is 100 above the middle; the panel moves it there when it opens.
  mf::RectTransform* frame = Place("mRctBg", fade, {0.5f, 0.5f}, {0, 100}, {780, 1160});
  panel->mRctBg = frame;
  AddImage(frame, Palette::Frame);
  AddDecor(Stretch("Paper", frame, 10), Palette::Paper);
  MakeLabel("Title", frame, {0.5f, 1}, {0, -36}, {700, 96}, "NewCard", Type::Title, Palette::Frame);
  panel->mImgGlow = AddDecor(Place("Glow", frame, {0.5f, 0.5f}, {0, 40}, {700, 700}), kGlow,
                             mf::Sprite::Kind::Circle);
  panel->mCard = BuildLargeCard("mCard", frame, {0, 10}, {540, 760});
  panel->mBtnClose = MakeLabelButton("mBtnClose", frame, {0.5f, 0}, {0, 40}, {420, 120},
                                     Palette::Go, "Ok", Type::Heading);
}

}  // namespace content::ui
