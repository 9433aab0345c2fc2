#include "content/ui/PanelBuilders.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIManager.h"

namespace content::ui {

mf::GameObject* BuildGameCanvas() {
  mf::GameObject* canvas = mf::GameObject::CreateWith<mf::RectTransform>("UICanvas");
  canvas->AddComponent<mf::Canvas>();
  canvas->AddComponent<UIManager>();
  mf::Transform* root = &canvas->GetTransform();
  // Hierarchy order is draw order: each panel draws over the ones before it. The main panel is
  // at the bottom, the fight overlay (which takes its place) over it, the result panel over
  // both (under the top bar, which its coins fly into), the top bar over them, the sheets over
  // all, the tutorial's guide over those, and a tip over everything.
  BuildPanelMain(root);
  BuildPanelGame(root);
  BuildPanelResult(root);
  BuildPanelTopBar(root);
  BuildPanelBook(root);
  BuildPanelSettings(root);
  BuildPanelNewCard(root);
  BuildPanelDialog(root);
  BuildPanelGuide(root);
  BuildPanelTips(root);
  return canvas;
}

}  // namespace content::ui
