// The yes/no dialog: a modal sheet with a title, the question, a green yes and a red no, and a
// close button in the sheet's corner.
#include "content/ui/PanelBuilders.h"
#include "content/ui/UiKit.h"
#include "ui/LangText.h"
#include "ui/PanelDialog.h"

namespace content::ui {

namespace {
mf::Text* LabelOf(mf::Button* pButton) {
  mf::Transform* label = pButton->GetTransform().Find("Label");
  return label ? label->GetGameObject().GetComponent<mf::Text>() : nullptr;
}
}  // namespace

void BuildPanelDialog(mf::Transform* pCanvas) {
  mf::GameObject* root = MakePanelRoot("PanelDialog", pCanvas);
  auto* panel = root->AddComponent<PanelDialog>();
  // Stacked: while it asks, the board under it is frozen.
  panel->IsStack = true;

  Sheet sheet = MakeSheet(root, {900, 640});
  // The dimmed background only swallows presses here: the dialog wants an answer.
  sheet.mask->GetGameObject().SetName("Mask");
  panel->mCvsBg = sheet.group;
  panel->mRctBg = sheet.frame;
  mf::Transform* frame = sheet.frame;

  panel->mTxtTitle =
      MakeText("mTxtTitle", frame, {0.5f, 1}, {0, -44}, {700, 90}, "", Type::Title, Palette::Frame);
  panel->mTxtContent = MakeText("mTxtContent", frame, {0.5f, 0.5f}, {0, 40}, {800, 220}, "",
                                Type::Body, Palette::Ink);

  mf::Button* yes = MakeButton("mBtnYes", frame, {0.5f, 0}, {-190, 60}, {320, 124}, Palette::Go,
                               "Yes", Type::Heading);
  LangText::Add(LabelOf(yes), "Yes");
  panel->mBtnYes = yes;
  mf::Button* no = MakeButton("mBtnNo", frame, {0.5f, 0}, {190, 60}, {320, 124}, Palette::Red, "No",
                              Type::Heading);
  LangText::Add(LabelOf(no), "No");
  panel->mBtnNo = no;

  panel->mBtnClose = MakeCloseButton("mBtnClose", frame);
}

}  // namespace content::ui
