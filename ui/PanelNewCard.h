#pragma once
// Announces a newly gained card; fades and slides in, and out again on its close button. The card
// itself is revealed as the sheet rises: it pops up from small while the glow behind it flares
// and settles, its words appearing as it lands, and it always ends at its full size with the
// glow at rest.
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"
#include "ui/BasePanel.h"

namespace mf {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace mf
class CardCell;

class PanelNewCard : public BasePanel {
 public:
  // Widgets, set by the scene.
  mf::Ref<CardCell> mCard;
  mf::Ref<mf::CanvasGroup> mCvsBg;
  mf::Ref<mf::RectTransform> mRctBg;
  mf::Ref<mf::Button> mBtnClose;
  mf::Ref<mf::Image> mImgGlow;  // the light behind the card; may be empty

  void InitCard(const std::string& pCardID);
  // The card shown by the last InitCard ("" before the first).
  const std::string& CardID() const { return mCardID; }
  void OnOpen() override;
  void OnClickClose();
  // Whether the card's reveal is still running.
  bool IsRevealing() const;

 protected:
  void OnCreate() override;

 private:
  void Reveal();
  void EndReveal();

  std::string mCardID;
  mf::Sequence mRevealSequence;
  float mGlowAlpha = 1;  // the glow's colour at rest, as built
  // The card's texts and their alphas as built: a text keeps its size while the card scales, so
  // the words wait, hidden, until the card has nearly grown to them.
  std::vector<std::pair<mf::Ref<mf::Text>, float>> mCardTexts;
};
