#include "ui/PanelDialog.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "ui/UIUtils.h"

namespace {
// Where the sheet rests while open, and where it slides in from and out to.
constexpr float kOpenY = 0;
constexpr float kClosedY = -260;
constexpr float kSlideSeconds = 0.3f;
}  // namespace

void PanelDialog::OnCreate() {
  mf::Ref<PanelDialog> self(this);
  UIUtils::BindBtn(mBtnClose.Get(), [self] {
    if (self) self->OnClickClose();
  });
  UIUtils::BindBtn(mBtnYes.Get(), [self] {
    if (self) self->OnClickYes();
  });
  UIUtils::BindBtn(mBtnNo.Get(), [self] {
    if (self) self->OnClickNo();
  });
}

void PanelDialog::Init(const std::string& pTitle, const std::string& pContent,
                       std::function<void()> pDelYes, std::function<void()> pDelNo) {
  if (mTxtTitle) mTxtTitle->SetText(pTitle);
  if (mTxtContent) mTxtContent->SetText(pContent);
  mDelYes = std::move(pDelYes);
  mDelNo = std::move(pDelNo);
}

void PanelDialog::OnOpen() {
  BasePanel::OnOpen();
  mIsClosing = false;
  if (mCvsBg) {
    mf::Tweens::Kill(mCvsBg.Get());
    mCvsBg->SetAlpha(0);
    mf::Tweens::Fade(mCvsBg.Get(), 1, kSlideSeconds);
  }
  if (mRctBg) {
    mf::Tweens::Kill(mRctBg.Get());
    mRctBg->SetAnchoredPosition({0, kClosedY});
    mf::Tweens::AnchorPosY(mRctBg.Get(), kOpenY, kSlideSeconds);
  }
}

void PanelDialog::OnClickYes() {
  if (mIsClosing) return;
  // Copied first: the answer may open this dialog again and set new callbacks.
  auto answer = mDelYes;
  if (answer) answer();
  OnClickClose();
}

void PanelDialog::OnClickNo() {
  if (mIsClosing) return;
  auto answer = mDelNo;
  if (answer) answer();
  OnClickClose();
}

void PanelDialog::OnClickClose() {
  // One answer per opening: a second tap while the sheet slides away neither answers again
  // nor closes twice.
  if (mIsClosing) return;
  mIsClosing = true;
  if (mCvsBg) {
    mf::Tweens::Kill(mCvsBg.Get());
    mf::Tweens::Fade(mCvsBg.Get(), 0, kSlideSeconds);
  }
  mf::Ref<PanelDialog> self(this);
  auto close = [self] {
    if (self) self->Close();
  };
  if (!mRctBg) {
    close();
    return;
  }
  mf::Tweens::Kill(mRctBg.Get());
  mf::Tweens::AnchorPosY(mRctBg.Get(), kClosedY, kSlideSeconds).OnComplete(close);
}
