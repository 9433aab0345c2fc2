#pragma once
// Pieces shared by the main panel, the card book and the new-card panel: localized labels, icon
// buttons, the squeeze a big button plays when pressed, and the two card layouts.
#include <memory>
#include <string>

#include "content/ui/UiKit.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/Component.h"

class CardCell;

namespace content::ui {

// The text shows the key's text now and again when it starts (LangText), so a panel built
// before the language asset was read still shows the player's language.
mf::Text* Localize(mf::Text* pText, const std::string& pKey);
// MakeText with a LangText of pKey.
mf::Text* MakeLabel(const std::string& pName, mf::Transform* pParent, mf::Vec2 pAnchor,
                    mf::Vec2 pPos, mf::Vec2 pSize, const std::string& pKey, int pSize_,
                    mf::Color pColor, mf::TextAnchor pAlign = mf::TextAnchor::MiddleCenter);
// MakeButton with a localized label of pKey instead of a fixed one.
mf::Button* MakeLabelButton(const std::string& pName, mf::Transform* pParent, mf::Vec2 pAnchor,
                            mf::Vec2 pPos, mf::Vec2 pSize, mf::Color pFace, const std::string& pKey,
                            int pLabelSize = Type::Label, mf::Color pLabelColor = Palette::White);
// A button of the icon family: the pictogram pIcon over a small localized label of pKey, both
// white on pFace. Where the label would not fit the button, it still names it (the driver and
// a screen reader find it), and it shrinks to fit instead of running out.
mf::Button* MakeIconButton(const std::string& pName, mf::Transform* pParent, mf::Vec2 pAnchor,
                           mf::Vec2 pPos, mf::Vec2 pSize, mf::Color pFace, mf::Sprite::Icon pIcon,
                           const std::string& pKey, mf::Color pIconColor = Palette::White);
// A decorative image: drawn, but never a ray cast target (the board under the main panel is
// picked only where no UI target is hit).
mf::Image* AddDecor(mf::RectTransform* pRect, mf::Color pColor,
                    mf::Sprite::Kind pKind = mf::Sprite::Kind::Rounded);

// The controller of a button's pressed look: triggers "Pressed" and "Normal", a state for each
// (clips "ButtonPressed" and "ButtonNormal", kPressSeconds long), reached from any state.
inline constexpr float kPressSeconds = 0.08f;
inline constexpr float kPressedScale = 0.92f;
std::shared_ptr<const mf::AnimatorController> ButtonPressController();
// Plays the pressed and normal states of the animator on its object as a squeeze of the
// object's scale (its clips, as the renderer would play a model's).
class ButtonPressClip : public mf::Component {
 protected:
  void OnLateUpdate() override;
  uint32_t HookMask() const override { return kHookLateUpdate | kHookEvents; }
};
// UIButtonAni, an animator with ButtonPressController and the clip, on the button's object.
// The button should be pivoted at its centre, so the squeeze stays in place.
void AddPressAnimation(mf::Button* pButton);

// A card of the book's pages: a row with the picture at the left, the name, and damage and hit
// points (owned face) or a lock (locked face). Its rectangle is set by the page's grid.
CardCell* BuildBookCell(const std::string& pName, mf::Transform* pParent);
// The large upright card of the new-card panel, pSize pixels, centred at pPos of its parent.
CardCell* BuildLargeCard(const std::string& pName, mf::Transform* pParent, mf::Vec2 pPos,
                         mf::Vec2 pSize);

}  // namespace content::ui
