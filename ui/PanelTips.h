#pragma once
// One short message that rises and fades, then closes its panel.
#include <string>

#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"
#include "ui/BasePanel.h"

namespace mf {
class Graphic;
class Text;
}  // namespace mf

class PanelTips : public BasePanel {
 public:
  // Widgets and values, set by the scene.
  mf::Ref<mf::Text> mTxtTips;
  float mMoveVal1 = 0;  // the text's rise at the end of the first movement (world units)
  float mMoveVal2 = 0;  // ... and at the end of the second

  void ShowTips(const std::string& pTip);
  void FlyTo(mf::Graphic* graphic);
  void HideTip();
  // The tip on screen ("" when none).
  std::string ShownText() const;

 private:
  mf::Sequence mTweenSequence;
};
