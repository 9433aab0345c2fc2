#include "content/ui/PanelParts.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "ui/CardCell.h"
#include "ui/LangText.h"
#include "ui/LanguageConfig.h"
#include "ui/UIButtonAni.h"

namespace content::ui {

namespace {
constexpr mf::Color kLockShade{0.10f, 0.08f, 0.14f, 0.62f};
// An icon button's pictogram takes the upper part of the face, the label the strip under it.
constexpr float kIconButtonLabel = 36;
}  // namespace

// Returns the text it was given, so a call can wrap MakeText or AddText. The text must not be
// null, as it is used unchecked.
mf::Text* Localize(mf::Text* pText, const std::string& pKey) {
  LangText::Add(pText, pKey);
  pText->SetText(LanguageConfig::GetText(pKey));
  return pText;
}

mf::Text* MakeLabel(const std::string& pName, mf::Transform* pParent, mf::Vec2 pAnchor,
                    mf::Vec2 pPos, mf::Vec2 pSize, const std::string& pKey, int pSize_,
                    mf::Color pColor, mf::TextAnchor pAlign) {
  return Localize(MakeText(pName, pParent, pAnchor, pPos, pSize, "", pSize_, pColor, pAlign), pKey);
}

mf::Button* MakeLabelButton(const std::string& pName, mf::Transform* pParent, mf::Vec2 pAnchor,
                            mf::Vec2 pPos, mf::Vec2 pSize, mf::Color pFace, const std::string& pKey,
                            int pLabelSize, mf::Color pLabelColor) {
  mf::Button* button = MakeButton(pName, pParent, pAnchor, pPos, pSize, pFace);
  mf::RectTransform* label = Stretch("Label", &button->GetTransform(), 8);
  Localize(AddText(label, "", pLabelSize, pLabelColor), pKey)->SetShrinkToFit(true);
  return button;
}

mf::Button* MakeIconButton(const std::string& pName, mf::Transform* pParent, mf::Vec2 pAnchor,
                           mf::Vec2 pPos, mf::Vec2 pSize, mf::Color pFace, mf::Sprite::Icon pIcon,
                           const std::string& pKey, mf::Color pIconColor) {
  mf::Button* button = MakeButton(pName, pParent, pAnchor, pPos, pSize, pFace);
  mf::Transform* t = &button->GetTransform();
  const float room = pSize.y - kIconButtonLabel - 20;
  const float icon = std::min(room, pSize.x - 40);
  MakeIcon("Icon", t, {0.5f, 1}, {0, -10 - (room - icon) / 2}, icon, pIcon, pIconColor);
  mf::Text* label = MakeLabel("Label", t, {0.5f, 0}, {0, 8}, {pSize.x - 16, kIconButtonLabel}, pKey,
                              Type::Small, Palette::White);
  label->SetShrinkToFit(true);
  return button;
}

mf::Image* AddDecor(mf::RectTransform* pRect, mf::Color pColor, mf::Sprite::Kind pKind) {
  mf::Image* image = AddImage(pRect, pColor, pKind);
  image->SetRaycastTarget(false);
  return image;
}

// The state names matter beyond this controller: ButtonPressClip compares the current one with
// "Pressed". Without self transitions, a repeated trigger doesn't restart a squeeze already under
// way.
std::shared_ptr<const mf::AnimatorController> ButtonPressController() {
  return mf::AnimatorControllerBuilder()
      .Trigger(UIButtonAni::kPressed)
      .Trigger(UIButtonAni::kNormal)
      .State("Normal", "ButtonNormal", kPressSeconds)
      .State("Pressed", "ButtonPressed", kPressSeconds)
      .AnyStateTransition("Pressed", {UIButtonAni::kPressed})
      .NoSelfTransition()
      .AnyStateTransition("Normal", {UIButtonAni::kNormal})
      .NoSelfTransition()
      .Build();
}

void ButtonPressClip::OnLateUpdate() {
  auto* anim = GetGameObject().GetComponent<mf::Animator>();
  if (!anim) return;
  // Clamped so that the scale holds its end value once the state has run its length.
  const float t = std::clamp(anim->NormalizedTime(), 0.0f, 1.0f);
  // Pressed squeezes from full size, Normal springs back from the squeeze.
  const bool pressed = anim->CurrentStateName() == "Pressed";
  // Any state but "Pressed" counts as the release. Halfway through a press, t = 0.5 gives 1 +
  // (0.92 - 1) * 0.5 = 0.96.
  const float from = pressed ? 1.0f : kPressedScale;
  const float to = pressed ? kPressedScale : 1.0f;
  const float s = from + (to - from) * t;
  // Written at every late update while there is an animator, so a scale set on this object by
  // other code doesn't last.
  GetTransform().SetLocalScale({s, s, 1});
}

// All three go on one object because the clip looks for the animator on its own object.
void AddPressAnimation(mf::Button* pButton) {
  mf::GameObject& go = pButton->GetGameObject();
  go.AddComponent<mf::Animator>(ButtonPressController());
  go.AddComponent<UIButtonAni>();
  go.AddComponent<ButtonPressClip>();
}

CardCell* BuildBookCell(const std::string& pName, mf::Transform* pParent) {
  // Laid out for the page's 420 x 196 cells; the grid sets the rectangle.
  mf::RectTransform* root = Place(pName, pParent, {0, 1}, {0, 0}, {420, 196});
  AddDecor(root, Palette::PaperDark);
  auto* cell = root->GetGameObject().AddComponent<CardCell>();

  constexpr float kWell = 150;
  constexpr float kTextX = 180;
  constexpr float kTextWidth = 232;
  mf::RectTransform* well = Place("IconWell", root, {0, 0.5f}, {16, 0}, {kWell, kWell});
  AddDecor(well, Palette::Well, mf::Sprite::Kind::Circle);
  mf::RectTransform* icon = Stretch("mImgIcon", well, 8);
  cell->mImgIcon = AddDecor(icon, mf::Color::White(), mf::Sprite::Kind::Circle);

  cell->mTxtName = MakeText("mTxtName", root, {0, 1}, {kTextX, -16}, {kTextWidth, 52}, "",
                            Type::Label, Palette::Ink, mf::TextAnchor::MiddleLeft);
  cell->mTxtName->SetShrinkToFit(true);

  mf::RectTransform* normal = Stretch("mGobNormal", root);
  cell->mGobNormal = &normal->GetGameObject();
  MakeLabel("Damage", normal, {0, 0}, {kTextX, 70}, {112, 44}, "Damage", Type::Small,
            Palette::InkSoft, mf::TextAnchor::MiddleLeft);
  cell->mTxtDamage = MakeText("mTxtDamage", normal, {0, 0}, {kTextX + 116, 70}, {116, 44}, "",
                              Type::Label, Palette::Damage, mf::TextAnchor::MiddleLeft);
  MakeLabel("Hp", normal, {0, 0}, {kTextX, 20}, {112, 44}, "Hp", Type::Small, Palette::InkSoft,
            mf::TextAnchor::MiddleLeft);
  cell->mTxtHp = MakeText("mTxtHp", normal, {0, 0}, {kTextX + 116, 20}, {116, 44}, "", Type::Label,
                          Palette::Hp, mf::TextAnchor::MiddleLeft);

  // Locked: the picture in shadow and a lock where the numbers would be.
  mf::RectTransform* lock = Stretch("mGobLock", root);
  cell->mGobLock = &lock->GetGameObject();
  AddDecor(Place("Shade", lock, {0, 0.5f}, {16, 0}, {kWell, kWell}), kLockShade,
           mf::Sprite::Kind::Circle);
  MakeLabel("Locked", lock, {0, 0}, {kTextX, 34}, {kTextWidth, 60}, "Locked", Type::Label,
            Palette::InkSoft, mf::TextAnchor::MiddleLeft);
  lock->GetGameObject().SetActive(false);
  return cell;
}

CardCell* BuildLargeCard(const std::string& pName, mf::Transform* pParent, mf::Vec2 pPos,
                         mf::Vec2 pSize) {
  mf::RectTransform* root = Place(pName, pParent, {0.5f, 0.5f}, pPos, pSize);
  AddDecor(root, Palette::Frame);
  AddDecor(Stretch("Inset", root, 12), Palette::PaperDark);
  auto* cell = root->GetGameObject().AddComponent<CardCell>();

  const float iconSize = pSize.x * 0.62f;
  mf::RectTransform* well =
      Place("IconWell", root, {0.5f, 1}, {0, -48}, {iconSize + 24, iconSize + 24});
  AddDecor(well, Palette::Well, mf::Sprite::Kind::Circle);
  cell->mImgIcon =
      AddDecor(Stretch("mImgIcon", well, 12), mf::Color::White(), mf::Sprite::Kind::Circle);

  cell->mTxtName = MakeText("mTxtName", root, {0.5f, 1}, {0, -iconSize - 96}, {pSize.x - 60, 72},
                            "", Type::Heading, Palette::Ink);
  cell->mTxtName->SetShrinkToFit(true);

  mf::RectTransform* normal = Stretch("mGobNormal", root);
  cell->mGobNormal = &normal->GetGameObject();
  const float half = (pSize.x - 80) / 2;
  MakeLabel("Damage", normal, {0.5f, 0}, {-half / 2, 112}, {half, 44}, "Damage", Type::Small,
            Palette::InkSoft);
  cell->mTxtDamage = MakeText("mTxtDamage", normal, {0.5f, 0}, {-half / 2, 48}, {half, 64}, "",
                              Type::Heading, Palette::Damage);
  MakeLabel("Hp", normal, {0.5f, 0}, {half / 2, 112}, {half, 44}, "Hp", Type::Small,
            Palette::InkSoft);
  cell->mTxtHp = MakeText("mTxtHp", normal, {0.5f, 0}, {half / 2, 48}, {half, 64}, "",
                          Type::Heading, Palette::Hp);

  mf::RectTransform* lock = Stretch("mGobLock", root);
  cell->mGobLock = &lock->GetGameObject();
  MakeLabel("Locked", lock, {0.5f, 0}, {0, 60}, {pSize.x - 60, 80}, "Locked", Type::Heading,
            Palette::InkSoft);
  lock->GetGameObject().SetActive(false);
  return cell;
}

}  // namespace content::ui
