#include "ui/PanelResult.h"

#include <climits>
#include <cmath>

#include "core/Const.h"
#include "core/GameManager.h"
#include "core/PlayerData.h"
#include "core/TimerManager.h"
#include "device/AudioManager.h"
#include "platform/engine/Bind.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "sdk/AdsUtils.h"
#include "sdk/ZebSDKManager.h"
#include "ui/UIUtils.h"

namespace {

constexpr float kCountUpSeconds = 1.0f;
constexpr float kContinueDelay = 1.5f;
constexpr float kLoadDelay = 1.5f;
constexpr float kWheelVolume = 0.6f;

// Truncates toward zero, saturating at the ends of int instead of overflowing.
int TruncToInt(float pValue) {
  if (std::isnan(pValue)) return 0;
  if (pValue >= static_cast<float>(INT_MAX)) return INT_MAX;
  if (pValue <= static_cast<float>(INT_MIN)) return INT_MIN;
  return static_cast<int>(pValue);
}

}  // namespace

int PanelResult::CountBaseCoin(bool pWin, int pLevel, int pTotalHurt) {
  const float w = pWin ? 1.0f : 0.5f;
  const float grow = 1.0f + 0.5f * static_cast<float>((pLevel - 1) / 20);
  // The damage goes to float before the x10, so a huge hurt cannot overflow an int on the way.
  return TruncToInt(w * grow * (static_cast<float>(pTotalHurt) * 10.0f));
}

bool PanelResult::IsInArea(float pVal, mf::Vec2 pArea) { return pArea.x <= pVal && pVal < pArea.y; }

void PanelResult::OnCreate() {
  UIUtils::BindBtn(mBtnAdCoin.Get(), mf::Bind(this, &PanelResult::OnClickAdCoin));
  UIUtils::BindBtn(mBtnContinue.Get(), mf::Bind(this, &PanelResult::OnClickContinue));
}

void PanelResult::InitResult(bool pWin, int pTotalHurt) {
  if (mGobWin) mGobWin->SetActive(pWin);
  if (mGobLose) mGobLose->SetActive(!pWin);

  // The level counter rises only after this call on a win, so this is the level just played.
  mBaseCoin = CountBaseCoin(pWin, PlayerData::Instance()->CurrentLevel(), pTotalHurt);
  mIsRolling = true;
  if (mTxtAdCoin) mTxtAdCoin->SetText(UIUtils::NumForShort(mBaseCoin));

  // Paid at once and saved; the top bar catches up when the coins fly.
  PlayerData::Instance()->AddCoin(mBaseCoin);

  mf::Tweens::Int(0, mBaseCoin, mf::Bind(this, &PanelResult::ShowCountedCoin), kCountUpSeconds,
                  mf::Ref<mf::Object>(this))
      .SetEase(mf::Ease::Linear);

  // The player sees the offer for a moment before the way out appears.
  if (mBtnContinue) mBtnContinue->GetGameObject().SetActive(false);
  TimerManager::Instance()->Schedule(mf::Bind(this, &PanelResult::ShowContinue), kContinueDelay);

  // One needle, one loop: a second call does not leave the first one ticking.
  StopWheelSound();
  mWheelAS = AudioManager::Instance()->PlaySoundLoop(AudioClipType::PrizeWheel, kWheelVolume);
  ZebSDKManager::Instance()->LogRewardAdBtnShow(Const::AdsValue::GetCoin);
}

void PanelResult::OnUpdate() {
  mf::RectTransform* needle = mRctNeedle.Get();
  if (!mIsRolling || !needle) return;
  mf::Vec3 pos = needle->LocalPosition();
  pos.x += static_cast<float>(mRollDir) * mRollSpeed * mf::Time::Delta();
  mNextPos = pos;
  // Pinned to the end it passed, so the sweep never leaves the bar however long the frame.
  if (pos.x >= mRollArea.y) {
    pos.x = mRollArea.y;
    mRollDir = -1;
  } else if (pos.x <= mRollArea.x) {
    pos.x = mRollArea.x;
    mRollDir = 1;
  }
  needle->SetLocalPosition(pos);
  SetMultiple();
}

void PanelResult::SetMultiple() {
  const float d = mRctNeedle ? std::fabs(mRctNeedle->LocalPosition().x) : 0.0f;
  if (IsInArea(d, m3XArea))
    mMultiple = 3;
  else if (IsInArea(d, m2XArea))
    mMultiple = 2;
  else if (IsInArea(d, m1_5XArea))
    mMultiple = 1.5f;
  else
    mMultiple = 1;
  if (mTxtAdCoin) mTxtAdCoin->SetText(UIUtils::NumForShort(MultipliedCoin()));
}

int PanelResult::MultipliedCoin() const {
  return TruncToInt(mMultiple * static_cast<float>(mBaseCoin));
}

mf::Vec3 PanelResult::AdCoinPos() const {
  const auto* rect =
      mBtnAdCoin ? dynamic_cast<const mf::RectTransform*>(&mBtnAdCoin->GetTransform()) : nullptr;
  if (!rect) return {540, 960, 0};
  const mf::Rect r = rect->CanvasRect();
  return {r.x + r.width / 2, r.y + r.height / 2, 0};
}

void PanelResult::StopWheelSound() {
  if (mWheelAS && AudioManager::Exists()) AudioManager::Instance()->StopSoundLoop(mWheelAS);
  mWheelAS = nullptr;
}

void PanelResult::OnDestroyed() { StopWheelSound(); }

void PanelResult::OnClickAdCoin() {
  StopWheelSound();
  // The needle freezes; the multiplier under it is what the advertisement pays.
  mIsRolling = false;
  AdsUtils::PlayReward(Const::AdsValue::GetCoin, mf::Bind(this, &PanelResult::OnAdReward));
}

void PanelResult::ShowCountedCoin(int pValue) {
  if (mTxtCoin) mTxtCoin->SetText("+" + UIUtils::NumForShort(pValue));
}

void PanelResult::ShowContinue() {
  if (mBtnContinue && !mIsLeaving) mBtnContinue->GetGameObject().SetActive(true);
}

void PanelResult::OnAdReward() {
  // The base part was paid in InitResult: the player ends with the multiple in total.
  PlayerData::Instance()->AddCoin(TruncToInt((mMultiple - 1) * static_cast<float>(mBaseCoin)));
  UIUtils::FlyCoin(AdCoinPos(), MultipliedCoin());
  AudioManager::Instance()->PlaySound(AudioClipType::GetCoin, 1);
  WaitForLoad(kLoadDelay);
}

void PanelResult::OnClickContinue() {
  // Only the sound stops: the needle keeps sweeping until the scene goes.
  StopWheelSound();
  UIUtils::FlyCoin(AdCoinPos(), mBaseCoin);
  AudioManager::Instance()->PlaySound(AudioClipType::GetCoin, 1);
  WaitForLoad(kLoadDelay);
}

void PanelResult::WaitForLoad(float pWaitSeconds) {
  mIsLeaving = true;
  if (mBtnAdCoin) mBtnAdCoin->GetGameObject().SetActive(false);
  if (mBtnContinue) mBtnContinue->GetGameObject().SetActive(false);
  TimerManager::Instance()->Schedule(
      mf::Ref<mf::Object>(this), [] { GameManager::Instance()->LoadGame(); }, pWaitSeconds);
}
