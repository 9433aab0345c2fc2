#pragma once
// A yes/no dialog (the sell confirmation). The close button answers neither way.
#include <functional>
#include <string>

#include "platform/engine/Ref.h"
#include "ui/BasePanel.h"

namespace mf {
class Button;
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace mf

class PanelDialog : public BasePanel {
 public:
  // Widgets, set by the scene.
  mf::Ref<mf::CanvasGroup> mCvsBg;
  mf::Ref<mf::RectTransform> mRctBg;
  mf::Ref<mf::Button> mBtnClose, mBtnYes, mBtnNo;
  mf::Ref<mf::Text> mTxtTitle, mTxtContent;
  std::function<void()> mDelYes;
  std::function<void()> mDelNo;

  void Init(const std::string& pTitle, const std::string& pContent, std::function<void()> pDelYes,
            std::function<void()> pDelNo);
  void OnOpen() override;
  void OnClickYes();
  void OnClickNo();
  void OnClickClose();

 protected:
  // Binds the three buttons.
  void OnCreate() override;

 private:
  // From the first answer (or the close button) to the next opening.
  bool mIsClosing = false;
};
