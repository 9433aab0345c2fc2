// The tip: a dark rounded strip with white text, a little above the middle of the screen. It
// rises as it fades in and again as it fades out.
#include "content/ui/PanelBuilders.h"
#include "content/ui/UiKit.h"
#include "ui/PanelTips.h"

namespace content::ui {

void BuildPanelTips(mf::Transform* pCanvas) {
  mf::GameObject* root = MakePanelRoot("PanelTips", pCanvas);
  auto* panel = root->AddComponent<PanelTips>();
  // A tip comes and goes by itself; it must not freeze the board while it shows.
  panel->IsStack = false;
  panel->mMoveVal1 = 60;
  panel->mMoveVal2 = 140;

  // The tip's place; the text moves up from here.
  mf::RectTransform* spot =
      Place("TipSpot", &root->GetTransform(), {0.5f, 0.5f}, {0, 180}, {PanelTips::kMaxWidth, 120});
  mf::RectTransform* tipRect = Place("mTxtTips", spot, {0.5f, 0.5f}, {0, 0}, {600, 120});
  // The strip first, so the text draws over it; neither catches a press meant for the board.
  mf::Image* strip = AddImage(tipRect, Palette::NightPlate);
  strip->SetRaycastTarget(false);
  panel->mImgTipsBg = strip;
  panel->mTxtTips = AddText(tipRect, "", Type::Body, Palette::White);
  tipRect->GetGameObject().SetActive(false);
}

}  // namespace content::ui
