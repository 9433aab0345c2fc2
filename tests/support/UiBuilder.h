#pragma once
// Small helpers for UI tests and benchmarks: objects placed by their rectangle in canvas
// pixels, whatever their parent.
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace mf::test {

// A UI object under pParent (a root when null) covering pRect of the canvas: anchored to the
// parent's lower left corner with the pivot there too, so the anchored position is the offset
// from the parent's corner.
inline RectTransform* PlaceRect(const std::string& pName, Transform* pParent, Rect pRect) {
  GameObject* go = GameObject::CreateWith<RectTransform>(pName, pParent);
  auto* rect = static_cast<RectTransform*>(&go->GetTransform());
  Rect parent{0, 0, 0, 0};
  if (auto* p = dynamic_cast<RectTransform*>(pParent)) parent = p->CanvasRect();
  rect->SetAnchors({0, 0}, {0, 0});
  rect->SetPivot({0, 0});
  rect->SetAnchoredPosition({pRect.x - parent.x, pRect.y - parent.y});
  rect->SetSizeDelta({pRect.width, pRect.height});
  return rect;
}

// The same stretched over the whole parent.
inline RectTransform* StretchRect(const std::string& pName, Transform* pParent) {
  GameObject* go = GameObject::CreateWith<RectTransform>(pName, pParent);
  auto* rect = static_cast<RectTransform*>(&go->GetTransform());
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetSizeDelta({0, 0});
  return rect;
}

inline Canvas* MakeCanvas(const std::string& pName, int pSortOrder, Transform* pParent = nullptr) {
  GameObject* go = GameObject::CreateWith<RectTransform>(pName, pParent);
  auto* canvas = go->AddComponent<Canvas>();
  canvas->SetSortOrder(pSortOrder);
  return canvas;
}

}  // namespace mf::test
