#include "ui/SheetSlide.h"

#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

void SheetSlide::Stop(mf::CanvasGroup* pGroup, mf::RectTransform* pFrame) {
  if (pGroup) mf::Tweens::Kill(pGroup);
  if (pFrame) mf::Tweens::Kill(pFrame, mf::TweenProperty::Position);
}

void SheetSlide::In(mf::CanvasGroup* pGroup, mf::RectTransform* pFrame, float pFromY, float pToY,
                    float pSeconds) {
  Stop(pGroup, pFrame);
  if (pGroup) {
    pGroup->SetAlpha(0);
    mf::Tweens::Fade(pGroup, 1, pSeconds);
  }
  if (pFrame) {
    pFrame->SetAnchoredPosition({0, pFromY});
    mf::Tweens::AnchorPosY(pFrame, pToY, pSeconds);
  }
}

void SheetSlide::Out(mf::CanvasGroup* pGroup, mf::RectTransform* pFrame, float pToY, float pSeconds,
                     std::function<void()> pDone) {
  Stop(pGroup, pFrame);
  // No start values are set here, so a sheet interrupted halfway in leaves from where it stands.
  if (pGroup) mf::Tweens::Fade(pGroup, 0, pSeconds);
  if (!pFrame) {
    if (pDone) pDone();
    return;
  }
  mf::Tweens::AnchorPosY(pFrame, pToY, pSeconds).OnComplete(std::move(pDone));
}
