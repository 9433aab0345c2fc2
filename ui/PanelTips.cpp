#include "ui/PanelTips.h"

#include <algorithm>

#include "platform/engine/Bind.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
// Room around the words inside the strip.
constexpr float kPadX = 48;
constexpr float kPadY = 24;
constexpr float kMinWidth = 320;
constexpr float kLineHeight = 1.3f;  // of the font size
}  // namespace

void PanelTips::OnCreate() {
  if (mImgTipsBg) mBgAlpha = mImgTipsBg->Alpha();
}

void PanelTips::FollowText() {
  if (mImgTipsBg && mTxtTips) mImgTipsBg->SetAlpha(mTxtTips->Alpha() * mBgAlpha);
}

void PanelTips::ShowTips(const std::string& pTip) {
  if (!mTxtTips) return;
  mTxtTips->GetGameObject().SetActive(true);
  mTxtTips->SetText(pTip);
  if (auto* rect = dynamic_cast<mf::RectTransform*>(&mTxtTips->GetTransform())) {
    // The strip hugs the words: one line or several ("~" in a text is a line break).
    const int lines = 1 + static_cast<int>(std::count(pTip.begin(), pTip.end(), '\n'));
    const float width = std::clamp(mTxtTips->PreferredWidth() + 2 * kPadX, kMinWidth, kMaxWidth);
    const float height =
        static_cast<float>(lines) * static_cast<float>(mTxtTips->FontSize()) * kLineHeight +
        2 * kPadY;
    rect->SetSizeDelta({width, height});
  }
  FlyTo(mTxtTips.Get());
}

void PanelTips::FlyTo(mf::Graphic* graphic) {
  if (!graphic) return;
  mf::Transform& t = graphic->GetTransform();
  const mf::Vec3 local = t.LocalPosition();
  t.SetLocalPosition({local.x, 0, local.z});
  graphic->SetAlpha(0);
  FollowText();
  // A tip during a running one replaces it: the old one ends here, and its end (which would
  // close the panel under the new tip) never runs.
  if (mTweenSequence.IsActive()) mTweenSequence.Kill();

  const float y0 = t.Position().y;
  mTweenSequence = mf::Sequence::Create(mf::Ref<mf::Object>(this));
  mTweenSequence.Append(mf::Tweens::MoveY(&t, y0 + mMoveVal1, 0.5f))
      .Join(mf::Tweens::Fade(graphic, 1, 0.5f))
      .AppendInterval(1)
      .Append(mf::Tweens::MoveY(&t, y0 + mMoveVal2, 0.5f))
      .Join(mf::Tweens::Fade(graphic, 0, 0.5f))
      .OnUpdate(mf::Bind(this, &PanelTips::FollowText))
      .OnComplete(mf::Bind(this, &PanelTips::HideTip));
}

void PanelTips::HideTip() {
  mTweenSequence = mf::Sequence();
  if (mTxtTips) mTxtTips->GetGameObject().SetActive(false);
  Close();
}

std::string PanelTips::ShownText() const {
  if (!mTxtTips || !mTxtTips->GetGameObject().ActiveInHierarchy()) return "";
  return mTxtTips->GetText();
}
