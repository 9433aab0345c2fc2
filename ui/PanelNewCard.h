#pragma once
// Announces a newly gained card; fades and slides in, and out again on its close button.
#include <string>

#include "platform/engine/Ref.h"
#include "ui/BasePanel.h"

namespace mf {
class Button;
class CanvasGroup;
class RectTransform;
}  // namespace mf
class CardCell;

class PanelNewCard : public BasePanel {
 public:
  // Widgets, set by the scene.
  mf::Ref<CardCell> mCard;
  mf::Ref<mf::CanvasGroup> mCvsBg;
  mf::Ref<mf::RectTransform> mRctBg;
  mf::Ref<mf::Button> mBtnClose;

  void InitCard(const std::string& pCardID);
  // The card shown by the last InitCard ("" before the first).
  const std::string& CardID() const { return mCardID; }
  void OnOpen() override;
  void OnClickClose();

 protected:
  void OnCreate() override;

 private:
  std::string mCardID;
};
