#include "ui/ResShower.h"

#include <string>

#include "device/VibrateManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Saturating.h"
#include "platform/engine/Template.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/UIUtils.h"

namespace {

mf::RectTransform* RectOf(mf::Component* pWidget) {
  return pWidget ? dynamic_cast<mf::RectTransform*>(&pWidget->GetTransform()) : nullptr;
}

// The number's resting place beside the icon, and its plain colour.
constexpr mf::Vec2 kNumberRest{32, 0};

}  // namespace

void ResShower::Init(mf::Camera* pMainCam, mf::Camera* pUICam) {
  mMainCam = pMainCam;
  mUICam = pUICam;
  if (mf::RectTransform* label = RectOf(mTxtCurrencyChange.Get()))
    mChangeOriginalPos = label->AnchoredPosition();
}

void ResShower::RefreshCoin(int pCount) {
  mCurrentNum = pCount;
  if (mTxtCurrency) {
    mTxtCurrency->SetText(UIUtils::NumForShort(pCount));
    if (mRctBg) {
      // The background hugs the number: its width follows the text, its height stays.
      const float width = mTxtCurrency->PreferredWidth() + 124.0f;
      mRctBg->SetSizeDelta(mRctBg->SizeDelta() + mf::Vec2{width - mRctBg->RectSize().x, 0});
    }
  }
  if (DelCoinRefresh) DelCoinRefresh();
  VibrateManager::Instance()->Vibrate(VibrateType::Light, 1);
}

void ResShower::FlyCoins(mf::Vec3 pWorldPos, int pFlyCount, int pCoinCount, int pFinalCount) {
  mFinalCount = pFinalCount;
  for (int i = 0; i < pFlyCount; ++i) FlyOneCoin(pWorldPos, static_cast<float>(i) * 0.02f);
  PopCoinChange(pCoinCount);
  mf::Routines::Start(*this, SeperatlyAddCoin(0.02f, pFlyCount, pCoinCount));
}

void ResShower::PopCoinChange(int pChangedNum) {
  mf::Text* label = mTxtCurrencyChange.Get();
  mf::RectTransform* rect = RectOf(label);
  if (!label || !rect) return;
  label->SetText((pChangedNum >= 0 ? "+" : "") + std::to_string(pChangedNum));
  // Zero counts as no gain: it shows in the loss colour.
  mf::Color color = pChangedNum > 0 ? mAddColor : mReduceColor;
  color.a = 0;
  label->SetColor(color);

  rect->SetAnchoredPosition(mChangeOriginalPos);
  mPopTweenSequence.Kill();
  mFadeTweenSequence.Kill();
  mf::Tweens::Kill(&label->GetGameObject(), mf::TweenProperty::Position);
  mf::Tweens::Kill(&label->GetGameObject(), mf::TweenProperty::Color);

  mf::Ref<mf::Object> owner(this);
  mPopTweenSequence = mf::Sequence::Create(owner);
  mPopTweenSequence.Append(mf::Tweens::AnchorPosY(rect, -100, 0.3f).SetEase(mf::Ease::OutBounce))
      .AppendInterval(0.8f)
      .Append(mf::Tweens::AnchorPosY(rect, 0, 0.3f).SetEase(mf::Ease::InBounce));
  mFadeTweenSequence = mf::Sequence::Create(owner);
  mFadeTweenSequence.Append(mf::Tweens::Fade(label, 1, 0.3f))
      .AppendInterval(0.8f)
      .Append(mf::Tweens::Fade(label, 0, 0.3f));
}

void ResShower::FlyOneCoin(mf::Vec3 pWorldPos, float pDelay) {
  mf::RectTransform* icon = mRctCurrencyIcon.Get();
  if (!icon || !mTplCurrency) return;
  const mf::Vec2 start = GetLocalPosInRect(pWorldPos, icon, mMainCam.Get(), mUICam.Get());
  mf::GameObject* coin = mf::Instantiate(mTplCurrency.Get(), icon);
  if (!coin) return;
  coin->SetActive(true);
  coin->GetTransform().SetLocalScale(mf::Vec3::One());
  auto* rect = dynamic_cast<mf::RectTransform*>(&coin->GetTransform());
  if (!rect) {
    mf::GameObject::Destroy(coin);
    return;
  }
  rect->SetAnchoredPosition(start);

  // The draws in this order (sideways, down, height), so a seed repeats a shower; from the
  // cosmetic stream: a coin's path only changes the picture.
  mf::RandomSource& random = mf::Random::Cosmetic();
  const float a = random.Range(-150.0f, 150.0f);
  const float b = random.Range(-120.0f, -80.0f);
  const int power = random.Range(200, 400);
  mf::Tweens::JumpAnchorPos(rect, start + mf::Vec2{a, b}, static_cast<float>(power), 1, 0.5f);
  mf::Ref<mf::GameObject> coinRef(coin);
  mf::Tweens::AnchorPos(rect, {0, 0}, 0.5f)
      .SetEase(mf::Ease::Linear)
      .SetDelay(pDelay + 0.5f)
      .OnComplete([coinRef] {
        if (coinRef) mf::GameObject::Destroy(coinRef.Get());
      });
}

mf::Routine ResShower::SeperatlyAddCoin(float pFlyDelta, int pFlyCount, int pCoinCount) {
  int per = 1;
  if (pCoinCount > pFlyCount) per = pCoinCount / pFlyCount;
  co_await mf::WaitForSeconds(1);
  for (int i = 0; i < pFlyCount; ++i) {
    // The last step lands on the saved total, whatever the division lost.
    if (i == pFlyCount - 1)
      RefreshCoin(mFinalCount);
    else
      AddCoins(per);
    co_await mf::WaitForSeconds(pFlyDelta);
  }
}

// The counter never wraps: a sum past the int range stays at its end.
void ResShower::AddCoins(int pAddCount) { RefreshCoin(mf::SaturatingAdd(mCurrentNum, pAddCount)); }

void ResShower::ShowNotEnoughCoin() {
  mf::Text* number = mTxtCurrency.Get();
  mf::RectTransform* rect = RectOf(number);
  if (!number || !rect) return;
  number->SetColor(mf::Color::White());
  rect->SetAnchoredPosition(kNumberRest);
  number->SetColor(mReduceColor);
  mf::Tweens::Kill(&number->GetGameObject());
  mf::Ref<mf::Text> numberRef(number);
  mf::Tweens::PunchAnchorPos(rect, {0, 15}, 0.5f, 10, 1).OnComplete([numberRef] {
    if (!numberRef) return;
    numberRef->SetColor(mf::Color::White());
    if (auto* r = RectOf(numberRef.Get())) r->SetAnchoredPosition(kNumberRest);
  });
}

void ResShower::PunchIcon(mf::RectTransform* pRect) {
  if (!pRect) return;
  pRect->SetLocalScale(mf::Vec3::One());
  mf::Tweens::Kill(&pRect->GetGameObject());
  mf::Tweens::PunchScale(pRect, {1.2f, 1.2f, 1.2f}, 0.3f, 10, 1);
}

mf::Vec2 ResShower::GetLocalPosInRect(mf::Vec3 pWorldPos, mf::RectTransform* pRect,
                                      mf::Camera* pMainCam, mf::Camera* /*pUICam*/) {
  // Without a main camera the position is already a screen point in pixels.
  mf::Vec3 screen = pMainCam ? pMainCam->WorldToScreenPoint(pWorldPos) : pWorldPos;
  if (!pRect) return {screen.x, screen.y};
  // The canvas renders in screen space: canvas pixels are screen pixels, so the UI camera
  // (none on this canvas) has no part in the conversion.
  const mf::Vec3 local = pRect->InverseTransformPoint({screen.x, screen.y, 0});
  return {local.x, local.y};
}
