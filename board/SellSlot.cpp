#include "board/SellSlot.h"

#include "core/PlayerData.h"
#include "device/AudioManager.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/tween/Tweens.h"
#include "ui/LanguageConfig.h"
#include "ui/PanelMain.h"
#include "ui/UIManager.h"
#include "ui/UIUtils.h"

namespace {
const mf::Vec3 kShownPosition{0, 0, -14};
const mf::Vec3 kHiddenPosition{0, 0, -21};
constexpr float kMoveSeconds = 0.2f;
// Where the coins of a sale fly from: the screen point over the sell slot.
const mf::Vec3 kCoinStart{540, 480, 0};
}  // namespace

void SellSlot::Show(bool pShow) {
  mShown = pShow;
  mf::Transform& t = GetTransform();
  // A new move replaces one still running (a quick pick and drop), so the last call decides.
  mf::Tweens::Kill(&t, mf::TweenProperty::Position);
  mf::Tweens::Move(&t, pShow ? kShownPosition : kHiddenPosition, kMoveSeconds)
      .SetEase(mf::Ease::Linear);
  // The main panel's bottom bar slides away at the same time, to make room.
  if (UIManager* ui = UIManager::Instance())
    if (PanelMain* main = ui->GetUI<PanelMain>()) main->ShowBottom(!pShow);
}

void SellSlot::SetSellPrice(int pPrice) {
  mCurSellPrice = pPrice;
  if (mTxtSellTag) mTxtSellTag->SetText(LanguageConfig::GetText("Sell"));
  if (mTxtSellPrice) mTxtSellPrice->SetText("+" + UIUtils::NumForShort(pPrice));
}

void SellSlot::SetTouched(bool pTouched) {
  mTouched = pTouched;
  if (mRdrPlane) mRdrPlane->SetMaterial(pTouched ? mMatTouched : mMatNormal);
}

void SellSlot::Sell() {
  AudioManager::Instance()->PlaySound(AudioClipType::GetCoin, 1);
  PlayerData::Instance()->AddCoin(mCurSellPrice);
  UIUtils::FlyCoin(kCoinStart, mCurSellPrice);
  SetTouched(false);
  SetSellPrice(0);
}
