#include "ui/PanelNewCard.h"

#include "platform/engine/Bind.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "ui/CardCell.h"
#include "ui/SheetSlide.h"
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
  UIUtils::BindBtn(mBtnClose.Get(), mf::Bind(this, &PanelNewCard::OnClickClose));
}

void PanelNewCard::InitCard(const std::string& pCardID) {
  mCardID = pCardID;
  if (mCard) mCard->InitCell(pCardID, false);
}

void PanelNewCard::OnOpen() {
  // A card gained while the last one is still leaving opens the panel again: the way out is
  // called off, or its end would close the panel over the new card.
  SheetSlide::In(mCvsBg.Get(), mRctBg.Get(), kFrameStartY, kFrameShownY, kMoveSeconds);
}

void PanelNewCard::OnClickClose() {
  SheetSlide::Out(mCvsBg.Get(), mRctBg.Get(), kFrameStartY, kMoveSeconds,
                  mf::Bind(this, &PanelNewCard::Close));
}
