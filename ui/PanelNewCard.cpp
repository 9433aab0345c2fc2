#include "ui/PanelNewCard.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "ui/CardCell.h"
#include "ui/UIUtils.h"

namespace {
// The card's frame starts below its place and rises past the middle while the panel fades in;
// it sinks back while the panel fades out.
constexpr float kFrameStartY = -160.0f;
constexpr float kFrameShownY = 100.0f;
constexpr float kMoveSeconds = 0.3f;
}  // namespace

void PanelNewCard::OnCreate() {
  if (!mBtnClose) return;
  mf::Ref<PanelNewCard> self(this);
  UIUtils::BindBtn(mBtnClose.Get(), [self] {
    if (PanelNewCard* p = self.Get()) p->OnClickClose();
  });
}

void PanelNewCard::InitCard(const std::string& pCardID) {
  mCardID = pCardID;
  if (mCard) mCard->InitCell(pCardID, false);
}

void PanelNewCard::OnOpen() {
  // A card gained while the last one is still leaving opens the panel again: the way out is
  // called off, or its end would close the panel over the new card.
  StopMoving();
  if (mCvsBg) {
    mCvsBg->SetAlpha(0);
    mf::Tweens::Fade(mCvsBg.Get(), 1, kMoveSeconds);
  }
  if (mRctBg) {
    mRctBg->SetAnchoredPosition({0, kFrameStartY});
    mf::Tweens::AnchorPosY(mRctBg.Get(), kFrameShownY, kMoveSeconds);
  }
}

void PanelNewCard::OnClickClose() {
  StopMoving();
  if (mCvsBg) mf::Tweens::Fade(mCvsBg.Get(), 0, kMoveSeconds);
  if (!mRctBg) {
    Close();
    return;
  }
  mf::Ref<PanelNewCard> self(this);
  mf::Tweens::AnchorPosY(mRctBg.Get(), kFrameStartY, kMoveSeconds).OnComplete([self] {
    if (PanelNewCard* p = self.Get()) p->Close();
  });
}

void PanelNewCard::StopMoving() {
  if (mCvsBg) mf::Tweens::Kill(mCvsBg.Get());
  if (mRctBg) mf::Tweens::Kill(mRctBg.Get(), mf::TweenProperty::Position);
}
