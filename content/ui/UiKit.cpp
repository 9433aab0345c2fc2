#include "content/ui/UiKit.h"

#include <algorithm>

namespace content::ui {

mf::RectTransform* Place(const std::string& pName, mf::Transform* pParent, mf::Vec2 pAnchor,
                         mf::Vec2 pPos, mf::Vec2 pSize) {
  mf::GameObject* go = mf::GameObject::CreateWith<mf::RectTransform>(pName, pParent);
  auto* rect = static_cast<mf::RectTransform*>(&go->GetTransform());
  rect->SetAnchors(pAnchor, pAnchor);
  // Sharing one point for anchor and pivot pins like to like: with {1, 1} and an offset of {30,
  // 30}, the widget's upper right corner lands 30 px outside its parent's.
  rect->SetPivot(pAnchor);
  rect->SetSizeDelta(pSize);
  rect->SetAnchoredPosition(pPos);
  return rect;
}

mf::RectTransform* Stretch(const std::string& pName, mf::Transform* pParent, float pInset) {
  mf::GameObject* go = mf::GameObject::CreateWith<mf::RectTransform>(pName, pParent);
  auto* rect = static_cast<mf::RectTransform*>(&go->GetTransform());
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetPivot({0.5f, 0.5f});
  // The signs differ because both corners move inwards: an inset of 6 in a 200 x 92 parent leaves
  // 188 x 80.
  rect->SetOffsets({pInset, pInset}, {-pInset, -pInset});
  return rect;
}

mf::Image* AddImage(mf::RectTransform* pRect, mf::Color pColor, mf::Sprite::Kind pKind) {
  auto* img = pRect->GetGameObject().AddComponent<mf::Image>();
  img->SetSprite(std::make_shared<mf::Sprite>(pKind));
  img->SetColor(pColor);
  return img;
}

mf::Text* AddText(mf::RectTransform* pRect, const std::string& pText, int pSize, mf::Color pColor,
                  mf::TextAnchor pAlign) {
  auto* text = pRect->GetGameObject().AddComponent<mf::Text>();
  text->SetText(pText);
  text->SetFontSize(pSize);
  text->SetColor(pColor);
  text->SetAlignment(pAlign);
  return text;
}

mf::Text* MakeText(const std::string& pName, mf::Transform* pParent, mf::Vec2 pAnchor,
                   mf::Vec2 pPos, mf::Vec2 pSize, const std::string& pText, int pSize_,
                   mf::Color pColor, mf::TextAnchor pAlign) {
  return AddText(Place(pName, pParent, pAnchor, pPos, pSize), pText, pSize_, pColor, pAlign);
}

namespace {
constexpr mf::Color kFaceShine{1, 1, 1, 0.12f};

// The soft shadow under a plate of pSize, kShadowDrop lower; no ray cast target.
void AddShadow(mf::RectTransform* pParent, mf::Vec2 pSize) {
  mf::RectTransform* shadow = Place("Shadow", pParent, {0.5f, 0.5f}, {0, -kShadowDrop}, pSize);
  mf::Image* image = AddImage(shadow, Palette::Shadow);
  image->GetSprite()->SetSoftness(kShadowSoftness);
  image->SetRaycastTarget(false);
}
}  // namespace

mf::Button* MakeButton(const std::string& pName, mf::Transform* pParent, mf::Vec2 pAnchor,
                       mf::Vec2 pPos, mf::Vec2 pSize, mf::Color pFace, const std::string& pLabel,
                       int pLabelSize, mf::Color pLabelColor) {
  mf::RectTransform* rect = Place(pName, pParent, pAnchor, pPos, pSize);
  AddShadow(rect, pSize);
  mf::RectTransform* faceRect = Stretch("Face", rect);
  mf::Image* face = AddImage(faceRect, pFace);
  // The light band: the upper part of the face catches the light, so every button reads as one
  // that stands up and can be pressed.
  mf::RectTransform* shine = Stretch("Shine", faceRect, 6);
  shine->SetAnchors({0, 0.5f}, {1, 1});
  shine->SetOffsets({6, 0}, {-6, -6});
  AddImage(shine, kFaceShine)->SetRaycastTarget(false);
  auto* button = rect->GetGameObject().AddComponent<mf::Button>();
  button->SetTargetGraphic(face);
  if (!pLabel.empty()) {
    mf::Text* label = AddText(Stretch("Label", rect, 8), pLabel, pLabelSize, pLabelColor);
    label->SetShrinkToFit(true);
    label->SetRaycastTarget(false);
  }
  return button;
}

mf::Image* AddIcon(mf::RectTransform* pRect, mf::Sprite::Icon pIcon, mf::Color pColor) {
  auto* img = pRect->GetGameObject().AddComponent<mf::Image>();
  img->SetSprite(std::make_shared<mf::Sprite>(pIcon));
  img->SetColor(pColor);
  img->SetRaycastTarget(false);
  return img;
}

mf::Image* MakeIcon(const std::string& pName, mf::Transform* pParent, mf::Vec2 pAnchor,
                    mf::Vec2 pPos, float pSize, mf::Sprite::Icon pIcon, mf::Color pColor) {
  return AddIcon(Place(pName, pParent, pAnchor, pPos, {pSize, pSize}), pIcon, pColor);
}

void AddCoinFace(mf::RectTransform* pRect) {
  const float size = std::min(pRect->RectSize().x, pRect->RectSize().y);
  // The rim shows through the coin icon's pressed ring and star, so the face looks minted.
  AddImage(pRect, Palette::GoldRim, mf::Sprite::Kind::Circle)->SetRaycastTarget(false);
  AddIcon(Stretch("Face", pRect, size * 0.04f), mf::Sprite::Icon::Coin, Palette::Gold);
  mf::RectTransform* shine = Place("Shine", pRect, {0.5f, 0.5f}, {-size * 0.2f, size * 0.2f},
                                   {size * 0.18f, size * 0.18f});
  AddImage(shine, Palette::GoldShine, mf::Sprite::Kind::Circle)->SetRaycastTarget(false);
}

mf::RectTransform* MakeCoin(const std::string& pName, mf::Transform* pParent, mf::Vec2 pAnchor,
                            mf::Vec2 pPos, float pSize) {
  mf::RectTransform* coin = Place(pName, pParent, pAnchor, pPos, {pSize, pSize});
  AddCoinFace(coin);
  return coin;
}

mf::Button* MakeCloseButton(const std::string& pName, mf::Transform* pSheet) {
  constexpr float kSize = 104;
  mf::Button* button = MakeButton(pName, pSheet, {1, 1}, {30, 30}, {kSize, kSize}, Palette::Red);
  for (const char* part : {"Shadow", "Face"}) {
    mf::Transform* t = button->GetTransform().Find(part);
    if (auto* image = t ? t->GetGameObject().GetComponent<mf::Image>() : nullptr)
      image->GetSprite()->SetCornerRadius(kSize / 2);
  }
  // A round button keeps its face plain: the band would stick out of the circle.
  if (mf::Transform* face = button->GetTransform().Find("Face"))
    if (mf::Transform* shine = face->Find("Shine")) shine->GetGameObject().SetActive(false);
  mf::RectTransform* cross = Stretch("Cross", &button->GetTransform(), kSize * 0.3f);
  AddIcon(cross, mf::Sprite::Icon::Cross, Palette::White);
  return button;
}

mf::GameObject* MakePanelRoot(const std::string& pName, mf::Transform* pCanvas) {
  mf::RectTransform* rect = Stretch(pName, pCanvas);
  rect->GetGameObject().SetActive(false);
  return &rect->GetGameObject();
}

Sheet MakeSheet(mf::GameObject* pPanelRoot, mf::Vec2 pSize) {
  Sheet s;
  s.group = pPanelRoot->AddComponent<mf::CanvasGroup>();
  // Made before the frame, so the sheet is drawn over it.
  mf::RectTransform* dim = Stretch("mBtnMask", &pPanelRoot->GetTransform());
  mf::Image* dimImage = AddImage(dim, Palette::Dim, mf::Sprite::Kind::Solid);
  s.mask = dim->GetGameObject().AddComponent<mf::Button>();
  s.mask->SetTargetGraphic(dimImage);
  // The dimmed background keeps its colour when pressed.
  s.mask->SetColors(mf::Color::White(), mf::Color::White(), mf::Color::White());
  mf::RectTransform* frame =
      Place("mRctBg", &pPanelRoot->GetTransform(), {0.5f, 0.5f}, {0, 0}, pSize);
  AddImage(frame, Palette::Frame);
  // The inset leaves a 10 px border of the frame showing: an 800 x 740 sheet gets 780 x 720 of
  // paper.
  mf::RectTransform* paper = Stretch("Paper", frame, 10);
  AddImage(paper, Palette::Paper);
  s.frame = frame;
  return s;
}

}  // namespace content::ui
