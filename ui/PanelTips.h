#pragma once
// One short message that rises and fades, then closes its panel.
#include <string>

#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"
#include "ui/BasePanel.h"

namespace mf {
class Graphic;
class Image;
class Text;
}  // namespace mf

class PanelTips : public BasePanel {
 public:
  // The widest a tip's strip grows (canvas pixels): the screen less its safe margins.
  static constexpr float kMaxWidth = 1000;

  // Widgets and values, set by the scene.
  mf::Ref<mf::Text> mTxtTips;
  // Optional: a strip behind the text, on the text's own object (drawn first). It is sized to
  // the tip and fades with the text.
  mf::Ref<mf::Image> mImgTipsBg;
  float mMoveVal1 = 0;  // the text's rise at the end of the first movement (world units)
  float mMoveVal2 = 0;  // ... and at the end of the second

  void ShowTips(const std::string& pTip);
  void FlyTo(mf::Graphic* graphic);
  void HideTip();
  // The tip on screen ("" when none).
  std::string ShownText() const;

 protected:
  void OnCreate() override;

 private:
  // The strip's alpha follows the text's, scaled by the strip's own alpha from the scene.
  void FollowText();
  mf::Sequence mTweenSequence;
  float mBgAlpha = 1;
};
