#include "ui/PanelTips.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Widgets.h"

void PanelTips::ShowTips(const std::string& pTip) {
  if (!mTxtTips) return;
  mTxtTips->GetGameObject().SetActive(true);
  mTxtTips->SetText(pTip);
  FlyTo(mTxtTips.Get());
}

void PanelTips::FlyTo(mf::Graphic* graphic) {
  if (!graphic) return;
  mf::Transform& t = graphic->GetTransform();
  const mf::Vec3 local = t.LocalPosition();
  t.SetLocalPosition({local.x, 0, local.z});
  graphic->SetAlpha(0);
  // A tip during a running one replaces it: the old one ends here, and its end (which would
  // close the panel under the new tip) never runs.
  if (mTweenSequence.IsActive()) mTweenSequence.Kill();

  const float y0 = t.Position().y;
  mf::Ref<PanelTips> self(this);
  mTweenSequence = mf::Sequence::Create(mf::Ref<mf::Object>(this));
  mTweenSequence.Append(mf::Tweens::MoveY(&t, y0 + mMoveVal1, 0.5f))
      .Join(mf::Tweens::Fade(graphic, 1, 0.5f))
      .AppendInterval(1)
      .Append(mf::Tweens::MoveY(&t, y0 + mMoveVal2, 0.5f))
      .Join(mf::Tweens::Fade(graphic, 0, 0.5f))
      .OnComplete([self] {
        if (self) self->HideTip();
      });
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
