/*
 * Creates the objects, rects and widgets that the panel builders assemble into screens. Place and
 * Stretch each make a new child rect, AddImage and AddText put a widget on a rect that already
 * exists, and the remaining helpers combine these four. Nothing is remembered between calls; the
 * caller gets pointers into the object tree that was just extended. Creation order matters,
 * because later siblings are drawn over earlier ones.
 */
#include "content/ui/UiKit.h"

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

mf::Button* MakeButton(const std::string& pName, mf::Transform* pParent, mf::Vec2 pAnchor,
                       mf::Vec2 pPos, mf::Vec2 pSize, mf::Color pFace, const std::string& pLabel,
                       int pLabelSize, mf::Color pLabelColor) {
  mf::RectTransform* rect = Place(pName, pParent, pAnchor, pPos, pSize);
  // The shadow sits under the face, a few pixels lower; it is no ray cast target.
  mf::RectTransform* shadow = Place("Shadow", rect, {0.5f, 0.5f}, {0, -8}, pSize);
  AddImage(shadow, Palette::Shadow)->SetRaycastTarget(false);
  mf::RectTransform* faceRect = Stretch("Face", rect);
  mf::Image* face = AddImage(faceRect, pFace);
  auto* button = rect->GetGameObject().AddComponent<mf::Button>();
  // The button sits on the outer object but tints the face alone, so the shadow keeps its colour.
  button->SetTargetGraphic(face);
  if (!pLabel.empty()) {
    // The settings builder finds this child by the name "Label"; with an empty pLabel there is
    // none to find.
    mf::Text* label = AddText(Stretch("Label", rect, 8), pLabel, pLabelSize, pLabelColor);
    label->SetRaycastTarget(false);
  }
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
