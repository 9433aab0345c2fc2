#include "ui/CardCell.h"

#include "core/Const.h"
#include "core/GameConfig.h"
#include "core/ResourceManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "ui/LanguageConfig.h"
#include "ui/UIUtils.h"

void CardCell::InitCell(const std::string& pCardID, bool pLocked) {
  const GameConfig* config = GameConfig::Instance();
  const CardData* card = config ? config->GetCardData(pCardID) : nullptr;
  if (!card) {
    mf::Log::Warning("CardCell: no card \"" + pCardID + "\" in the configuration");
    return;
  }
  mCardID = card->CardID;
  mLocked = pLocked;
  if (mImgIcon) {
    auto icon = ResourceManager::Instance()->LoadRes<mf::Sprite>(Const::Path::GetIcon(mCardID));
    // A locked card shows its picture's silhouette where it has one: what the player will
    // unlock, but not its colours.
    if (pLocked && icon && icon->Silhouette()) icon = icon->Silhouette();
    mImgIcon->SetSprite(icon);
    // An image without a sprite would draw as a plain block: no icon, no picture.
    mImgIcon->SetEnabled(icon != nullptr);
  }
  if (mTxtName) mTxtName->SetText(LanguageConfig::GetText(mCardID));
  if (mTxtDamage) mTxtDamage->SetText(UIUtils::NumForShort(card->Damage));
  if (mTxtHp) mTxtHp->SetText(UIUtils::NumForShort(card->MaxHp));
  if (mGobNormal) mGobNormal->SetActive(!pLocked);
  if (mGobLock) mGobLock->SetActive(pLocked);
}
