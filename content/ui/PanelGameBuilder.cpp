// The fight overlay: a holder for the soldiers' health bars over the whole screen, the speed
// button in the upper right corner of the safe area (the top bar's coin counter has the upper
// left, and the battlefield's middle stays clear), and the health-bar template.
#include <memory>

#include "content/ui/PanelBuilders.h"
#include "content/ui/UiKit.h"
#include "platform/engine/Template.h"
#include "ui/HudHp.h"
#include "ui/PanelGame.h"

namespace content::ui {

namespace {

constexpr mf::Vec2 kSpeedSize{230, 112};
constexpr mf::Vec2 kLookSize{76, 76};
// A bar at scale 1; the soldier's card scales it.
constexpr mf::Vec2 kBarSize{112, 20};
constexpr float kBarBorder = 3;

// A disc with the speed icon: the look of a speed (blue at normal speed, gold when doubled).
mf::GameObject* MakeSpeedLook(const std::string& pName, mf::Transform* pParent, mf::Color pDisc) {
  mf::RectTransform* rect = Place(pName, pParent, {0, 0.5f}, {16, 0}, kLookSize);
  AddImage(rect, pDisc, mf::Sprite::Kind::Circle)->SetRaycastTarget(false);
  AddIcon(Stretch("Icon", rect, kLookSize.x * 0.22f), mf::Sprite::Icon::Speed, Palette::White);
  return &rect->GetGameObject();
}

// One filled image of the bar, growing from the left.
mf::Image* MakeFill(const std::string& pName, mf::RectTransform* pBar, mf::Color pColor) {
  mf::Image* fill = AddImage(Stretch(pName, pBar, kBarBorder), pColor);
  fill->GetSprite()->SetCornerRadius((kBarSize.y - 2 * kBarBorder) / 2);
  fill->SetType(mf::Image::Type::Filled);
  fill->SetFillMethod(mf::Image::FillMethod::Horizontal);
  fill->SetFillOrigin(mf::Image::FillOrigin::Left);
  fill->SetRaycastTarget(false);
  return fill;
}

// One health bar: a small rounded dark bar with a red and a green fill. Nothing in it catches
// presses.
mf::GameObject* BuildHudHp(mf::Transform* pParent) {
  mf::RectTransform* root = Place("HudHp", pParent, {0.5f, 0.5f}, {0, 0}, kBarSize);
  auto* hud = root->GetGameObject().AddComponent<HudHp>();
  mf::RectTransform* bar = Place("mTsfHp", root, {0.5f, 0.5f}, {0, 0}, kBarSize);
  mf::Image* back = AddImage(bar, mf::Color{0.08f, 0.06f, 0.10f, 0.85f});
  back->GetSprite()->SetCornerRadius(kBarSize.y / 2);
  back->SetRaycastTarget(false);
  hud->mTsfHp = bar;
  hud->mImgRedHp = MakeFill("mImgRedHp", bar, Palette::Red);
  hud->mImgGreenHp = MakeFill("mImgGreenHp", bar, Palette::Go);
  return &root->GetGameObject();
}

}  // namespace

void BuildPanelGame(mf::Transform* pCanvas) {
  mf::GameObject* root = MakePanelRoot("PanelGame", pCanvas);
  auto* panel = root->AddComponent<PanelGame>();
  // Not stacked: it opens as the main panel closes, nothing asks for its focus, and a stacked
  // panel would keep the UI "covered" for the whole fight.
  panel->IsStack = false;
  mf::Transform* rootTrans = &root->GetTransform();

  // First child, so every bar draws under the button. It covers the canvas with its pivot at
  // the centre: a bar's local position is its point in the canvas's own rectangle.
  panel->mCtnHp = Stretch("mCtnHp", rootTrans);

  mf::Button* speed = MakeButton("mBtnSpeed", rootTrans, {1, 1}, {-kSafeMargin, -kSafeMargin},
                                 kSpeedSize, Palette::Night);
  mf::Transform* speedTrans = &speed->GetTransform();
  panel->mGobX1 = MakeSpeedLook("mGobX1", speedTrans, Palette::Blue);
  panel->mGobX2 = MakeSpeedLook("mGobX2", speedTrans, Palette::Gold);
  panel->mGobX2->SetActive(false);
  mf::Text* txt = MakeText("mTxtSpeed", speedTrans, {1, 0.5f}, {-18, 0}, {120, 90}, "x 1",
                           Type::Heading, Palette::White, mf::TextAnchor::MiddleRight);
  txt->SetRaycastTarget(false);
  panel->mTxtSpeed = txt;
  panel->mBtnSpeed = speed;

  // Kept for the scene's sake and never shown.
  mf::Image* ink = AddImage(Place("mImgInkPercent", rootTrans, {0.5f, 1}, {0, -200}, {400, 40}),
                            Palette::Violet);
  ink->SetRaycastTarget(false);
  ink->GetGameObject().SetActive(false);
  panel->mImgInkPercent = ink;
  mf::Text* inkText = MakeText("mTxtInkPercent", rootTrans, {0.5f, 1}, {0, -250}, {400, 50}, "",
                               Type::Small, Palette::White);
  inkText->SetRaycastTarget(false);
  inkText->GetGameObject().SetActive(false);
  panel->mTxtInkPercent = inkText;

  auto hp = std::make_shared<mf::Prefab>(&BuildHudHp);
  panel->mTplHudHp = mf::CreateTemplate(hp, rootTrans);
}

}  // namespace content::ui
