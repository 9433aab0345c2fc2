#include "ui/PanelDialog.h"

#include "platform/engine/Bind.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/SheetSlide.h"
#include "ui/UIUtils.h"

namespace {
// Where the sheet rests while open, and where it slides in from and out to.
constexpr float kOpenY = 0;
constexpr float kClosedY = -260;
constexpr float kSlideSeconds = 0.3f;
}  // namespace

void PanelDialog::OnCreate() {
  UIUtils::BindBtn(mBtnClose.Get(), mf::Bind(this, &PanelDialog::OnClickClose));
  UIUtils::BindBtn(mBtnYes.Get(), mf::Bind(this, &PanelDialog::OnClickYes));
  UIUtils::BindBtn(mBtnNo.Get(), mf::Bind(this, &PanelDialog::OnClickNo));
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
  SheetSlide::In(mCvsBg.Get(), mRctBg.Get(), kClosedY, kOpenY, kSlideSeconds);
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
  SheetSlide::Out(mCvsBg.Get(), mRctBg.Get(), kClosedY, kSlideSeconds,
                  mf::Bind(this, &PanelDialog::Close));
}
