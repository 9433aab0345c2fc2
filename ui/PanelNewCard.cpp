#include "ui/PanelNewCard.h"

#include "platform/engine/Bind.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/CardCell.h"
#include "ui/SheetSlide.h"
#include "ui/UIUtils.h"

namespace {
// The card's frame starts below its place and rises past the middle while the panel fades in;
// it sinks back while the panel fades out.
constexpr float kFrameStartY = -160.0f;
constexpr float kFrameShownY = 100.0f;
constexpr float kMoveSeconds = 0.3f;
// The card pops up from small once the sheet is on its way up, overshooting a little as it
// lands (a uniform scale: the texts scale with it, which they would not with a flip of its
// width); the glow flares brighter and larger than at rest meanwhile, then settles.
constexpr float kRevealDelay = 0.12f;
constexpr float kFlipSeconds = 0.4f;
constexpr float kFlareSeconds = 0.3f;
constexpr float kSettleSeconds = 0.45f;
constexpr float kCardStartScale = 0.3f;
constexpr float kGlowStartScale = 0.5f;
constexpr float kGlowFlareScale = 1.12f;
// The words come in over the last part of the card's growth.
constexpr float kWordsDelay = kRevealDelay + 0.25f;
constexpr float kWordsSeconds = 0.2f;
}  // namespace

void PanelNewCard::OnCreate() {
  if (mImgGlow) mGlowAlpha = mImgGlow->GetColor().a;
  if (mCard)
    for (mf::Text* text : mCard->GetGameObject().GetComponentsInChildren<mf::Text>(true))
      mCardTexts.emplace_back(text, text->GetColor().a);
  if (!mBtnClose) return;
  UIUtils::BindBtn(mBtnClose.Get(), mf::Bind(this, &PanelNewCard::OnClickClose));
}

bool PanelNewCard::IsRevealing() const {
  if (mRevealSequence.IsActive() || (mCard && mf::Tweens::IsTweening(&mCard->GetGameObject())))
    return true;
  for (const auto& [ref, alpha] : mCardTexts)
    if (ref && mf::Tweens::IsTweening(&ref->GetGameObject())) return true;
  return false;
}

void PanelNewCard::EndReveal() {
  // Called off or cut short, the reveal still leaves the card face up and the glow at rest.
  mRevealSequence.Kill();
  if (mCard) {
    mf::Tweens::Kill(&mCard->GetGameObject(), mf::TweenProperty::Scale);
    mCard->GetTransform().SetLocalScale(mf::Vec3::One());
  }
  for (const auto& [ref, alpha] : mCardTexts) {
    mf::Text* text = ref.Get();
    if (!text) continue;
    mf::Tweens::Kill(&text->GetGameObject(), mf::TweenProperty::Color);
    mf::Color c = text->GetColor();
    c.a = alpha;
    text->SetColor(c);
  }
  if (mf::Image* glow = mImgGlow.Get()) {
    glow->GetTransform().SetLocalScale(mf::Vec3::One());
    mf::Color c = glow->GetColor();
    c.a = mGlowAlpha;
    glow->SetColor(c);
  }
}

void PanelNewCard::Reveal() {
  EndReveal();
  if (mCard) {
    mf::Transform& card = mCard->GetTransform();
    card.SetLocalScale({kCardStartScale, kCardStartScale, 1});
    mf::Tweens::Scale(&card, mf::Vec3::One(), kFlipSeconds)
        .SetDelay(kRevealDelay)
        .SetEase(mf::Ease::OutBack);
  }
  for (const auto& [ref, alpha] : mCardTexts) {
    mf::Text* text = ref.Get();
    if (!text) continue;
    mf::Color c = text->GetColor();
    c.a = 0;
    text->SetColor(c);
    mf::Tweens::Fade(text, alpha, kWordsSeconds).SetDelay(kWordsDelay);
  }
  mf::Image* glow = mImgGlow.Get();
  if (!glow) return;
  mf::Transform& glowAt = glow->GetTransform();
  glowAt.SetLocalScale({kGlowStartScale, kGlowStartScale, 1});
  mf::Color c = glow->GetColor();
  c.a = 0;
  glow->SetColor(c);
  mRevealSequence = mf::Sequence::Create(mf::Ref<mf::Object>(this));
  mRevealSequence.AppendInterval(kRevealDelay)
      .Append(mf::Tweens::Fade(glow, 1, kFlareSeconds))
      .Join(mf::Tweens::Scale(&glowAt, {kGlowFlareScale, kGlowFlareScale, 1}, kFlareSeconds))
      .Append(mf::Tweens::Fade(glow, mGlowAlpha, kSettleSeconds))
      .Join(mf::Tweens::Scale(&glowAt, mf::Vec3::One(), kSettleSeconds));
}

void PanelNewCard::InitCard(const std::string& pCardID) {
  mCardID = pCardID;
  if (mCard) mCard->InitCell(pCardID, false);
}

void PanelNewCard::OnOpen() {
  // A card gained while the last one is still leaving opens the panel again: the way out is
  // called off, or its end would close the panel over the new card.
  SheetSlide::In(mCvsBg.Get(), mRctBg.Get(), kFrameStartY, kFrameShownY, kMoveSeconds);
  Reveal();
}

void PanelNewCard::OnClickClose() {
  EndReveal();
  SheetSlide::Out(mCvsBg.Get(), mRctBg.Get(), kFrameStartY, kMoveSeconds,
                  mf::Bind(this, &PanelNewCard::Close));
}
