// The settings sheet: a modal sheet with its title, a row for each switch (sound, vibration),
// the privacy button, the terms button (never shown) and a close button in the sheet's corner.
#include "content/ui/PanelBuilders.h"
#include "content/ui/UiKit.h"
#include "ui/LangText.h"
#include "ui/PanelSettings.h"
#include "ui/UIToggleSwap.h"

namespace content::ui {

namespace {

constexpr mf::Vec2 kSwitchSize{200, 92};
constexpr float kRowIconSize = 64;

mf::Text* LabelOf(mf::Button* pButton) {
  mf::Transform* label = pButton->GetTransform().Find("Label");
  return label ? label->GetGameObject().GetComponent<mf::Text>() : nullptr;
}

// One look of a switch: a coloured track with the knob at one end.
mf::GameObject* MakeSign(const std::string& pName, mf::Transform* pSwitch, mf::Color pTrack,
                         bool pKnobRight) {
  mf::RectTransform* sign = Stretch(pName, pSwitch, 6);
  AddImage(sign, pTrack)->SetRaycastTarget(false);
  const float knob = kSwitchSize.y - 12 - 12;
  mf::RectTransform* knobRect = Place("Knob", sign, {pKnobRight ? 1.0f : 0.0f, 0.5f},
                                      {pKnobRight ? -6.0f : 6.0f, 0}, {knob, knob});
  AddImage(knobRect, Palette::White, mf::Sprite::Kind::Circle)->SetRaycastTarget(false);
  return &sign->GetGameObject();
}

// A switch: the track's frame is the button (its pressed look darkens the frame), the two
// signs show the state.
UIToggleSwap* MakeSwitch(const std::string& pName, mf::Transform* pParent, mf::Vec2 pAnchor,
                         mf::Vec2 pPos) {
  mf::RectTransform* rect = Place(pName, pParent, pAnchor, pPos, kSwitchSize);
  mf::Image* frame = AddImage(rect, Palette::Frame);
  auto* button = rect->GetGameObject().AddComponent<mf::Button>();
  button->SetTargetGraphic(frame);
  auto* toggle = rect->GetGameObject().AddComponent<UIToggleSwap>();
  toggle->mSignOn = MakeSign("mSignOn", rect, Palette::Go, true);
  toggle->mSignOff = MakeSign("mSignOff", rect, Palette::Stone, false);
  toggle->mSignOn->SetActive(false);
  return toggle;
}

// A row of the sheet: the setting's icon and its label at the left, a switch at the right.
UIToggleSwap* MakeSwitchRow(const std::string& pRowName, const std::string& pSwitchName,
                            mf::Transform* pFrame, float pY, mf::Sprite::Icon pIcon,
                            mf::Text*& pLabel) {
  mf::RectTransform* row = Place(pRowName, pFrame, {0.5f, 1}, {0, pY}, {680, 120});
  mf::RectTransform* inset = Stretch("Inset", row);
  AddImage(inset, Palette::PaperDark)->SetRaycastTarget(false);
  MakeIcon("Icon", row, {0, 0.5f}, {28, 0}, kRowIconSize, pIcon, Palette::Frame);
  // Between the icon and the switch.
  pLabel = MakeText("Label", row, {0, 0.5f}, {112, 0}, {320, 100}, "", Type::Heading, Palette::Ink,
                    mf::TextAnchor::MiddleLeft);
  pLabel->SetShrinkToFit(true);
  return MakeSwitch(pSwitchName, row, {1, 0.5f}, {-24, 0});
}

}  // namespace

void BuildPanelSettings(mf::Transform* pCanvas) {
  mf::GameObject* root = MakePanelRoot("PanelSettings", pCanvas);
  auto* panel = root->AddComponent<PanelSettings>();
  // Stacked: the board stays frozen while the sheet is over it.
  panel->IsStack = true;

  Sheet sheet = MakeSheet(root, {800, 740});
  panel->mCvsBg = sheet.group;
  panel->mRctBg = sheet.frame;
  panel->mBtnMask = sheet.mask;
  mf::Transform* frame = sheet.frame;

  LangText::Add(
      MakeText("Title", frame, {0.5f, 1}, {0, -44}, {640, 90}, "", Type::Title, Palette::Frame),
      "Settings");
  MakeIcon("TitleIcon", frame, {0, 1}, {44, -50}, 76, mf::Sprite::Icon::Gear, Palette::Frame);

  mf::Text* soundLabel = nullptr;
  panel->mTglSound =
      MakeSwitchRow("SoundRow", "mTglSound", frame, -170, mf::Sprite::Icon::Sound, soundLabel);
  LangText::Add(soundLabel, "Sound");
  mf::Text* vibrateLabel = nullptr;
  panel->mTglVibrate = MakeSwitchRow("VibrateRow", "mTglVibrate", frame, -330,
                                     mf::Sprite::Icon::Vibration, vibrateLabel);
  LangText::Add(vibrateLabel, "Vibrate");

  mf::Button* privacy = MakeButton("mBtnPrivacy", frame, {0.5f, 0}, {0, 100}, {560, 110},
                                   Palette::Blue, "Privacy", Type::Label);
  LangText::Add(LabelOf(privacy), "Privacy");
  panel->mBtnPrivacy = privacy;
  // A quiet link under the privacy button; the sheet hides it at every opening.
  mf::Button* policy = MakeButton("mBtnPolicy", frame, {0.5f, 0}, {0, 22}, {400, 70},
                                  Palette::PaperDark, "Terms", Type::Small, Palette::Ink);
  LangText::Add(LabelOf(policy), "Terms");
  panel->mBtnPolicy = policy;

  panel->mBtnClose = MakeCloseButton("mBtnClose", frame);
}

}  // namespace content::ui
