#include "ui/HudHp.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"

void HudHp::InitHp(bool pIsRed, float pScale) {
  if (mTsfHp) mTsfHp->SetLocalScale({pScale, pScale, pScale});
  mImgAvailable = pIsRed ? mImgRedHp : mImgGreenHp;
  const mf::Ref<mf::Image>& other = pIsRed ? mImgGreenHp : mImgRedHp;
  if (mImgAvailable) mImgAvailable->GetGameObject().SetActive(true);
  if (other) other->GetGameObject().SetActive(false);
}

void HudHp::RefreshHp(float pRatio) {
  if (mImgAvailable) mImgAvailable->SetFillAmount(pRatio);
}
