#include "ui/PanelMain.h"

#include <utility>

#include "core/Const.h"
#include "core/PlayerData.h"
#include "platform/engine/Bind.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "sdk/AdsUtils.h"
#include "sdk/ZebSDKManager.h"
#include "ui/LanguageConfig.h"
#include "ui/LevelDisplay.h"
#include "ui/PanelBook.h"
#include "ui/PanelSettings.h"
#include "ui/UIManager.h"
#include "ui/UIUtils.h"

namespace {

// The more-games badge remembers its click for the rest of the run: it belongs to the engine
// that runs the game, so a scene reload keeps it and a new run (a new engine) starts afresh.
struct MoreGameState {
  bool clicked = false;
};

// Where the bottom bar stands in view and out of it, and how long the slide takes.
constexpr float kBottomShownY = 0.0f;
constexpr float kBottomHiddenY = -600.0f;
constexpr float kBottomSlideSeconds = 0.2f;

void SetActive(const mf::Ref<mf::GameObject>& pObject, bool pActive) {
  if (pObject) pObject->SetActive(pActive);
}

void SetActive(const mf::Ref<mf::Button>& pButton, bool pActive) {
  if (pButton) pButton->GetGameObject().SetActive(pActive);
}

void SetText(const mf::Ref<mf::Text>& pText, std::string pValue) {
  if (pText) pText->SetText(std::move(pValue));
}

}  // namespace

bool PanelMain::HasMoreGameClicked() {
  return mf::Engine::HasCurrent() && mf::Engine::Current().Get<MoreGameState>().clicked;
}

void PanelMain::OnCreate() {
  const std::pair<mf::Ref<mf::Button>, void (PanelMain::*)()> clicks[] = {
      {mBtnSettings, &PanelMain::OnClickSettings},  {mBtnBook, &PanelMain::OnClickBook},
      {mBtnMoreGames, &PanelMain::OnClickMoreGame}, {mBtnBuff, &PanelMain::OnClickBuff},
      {mBtnAdAuto, &PanelMain::OnClickAdAuto},      {mBtnStart, &PanelMain::OnClickStart},
      {mBtnHuman, &PanelMain::OnClickHuman},        {mBtnMonster, &PanelMain::OnClickMonster},
  };
  // The actions hold the panel by handle: a button that outlives its panel does nothing.
  for (const auto& [button, action] : clicks)
    if (button) UIUtils::BindBtn(button.Get(), mf::Bind(this, action));
}

void PanelMain::OnOpen() {
  PlayerData* data = PlayerData::Instance();
  if (mLdpLevel) mLdpLevel->Init(data->CurrentLevel());
  RefreshAutoMerge();
  RefreshButtons();
  // During the first two tutorials the tutorial hands the units out itself; the buttons come
  // at the next opening after each is finished.
  SetActive(mBtnHuman, data->CheckGuide(0));
  SetActive(mBtnMonster, data->CheckGuide(1));
  SetActive(mGobRedPoint, !HasMoreGameClicked());
  SetActive(mBtnMoreGames, false);
  // The boost button has no function in this game: a big button that does nothing is hidden
  // rather than shown.
  SetActive(mBtnBuff, false);
}

void PanelMain::OnFocus(bool pFocus) {
  if (DelFocus) DelFocus(pFocus);
}

void PanelMain::RefreshButtons() {
  PlayerData* data = PlayerData::Instance();
  ZebSDKManager* sdk = ZebSDKManager::Instance();

  mHumanPrice = PlayerData::Price(data->HumanBoughtCount());
  SetText(mTxtHumanPrice, UIUtils::NumForShort(mHumanPrice));
  mHumanAfford = data->Coin() >= mHumanPrice;
  SetActive(mGobHumanNormal, mHumanAfford);
  SetActive(mGobHumanAd, !mHumanAfford);
  if (!mHumanAfford) sdk->LogRewardAdBtnShow(Const::AdsValue::GetHuman);

  mMonsterPrice = PlayerData::Price(data->MonsterBoughtCount());
  SetText(mTxtMonsterPrice, UIUtils::NumForShort(mMonsterPrice));
  mMonsterAfford = data->Coin() >= mMonsterPrice;
  SetActive(mGobMonsterNormal, mMonsterAfford);
  SetActive(mGobMonsterAd, !mMonsterAfford);
  if (!mMonsterAfford) sdk->LogRewardAdBtnShow(Const::AdsValue::GetMonster);
}

void PanelMain::RefreshAutoMerge() {
  PlayerData* data = PlayerData::Instance();
  SetActive(mBtnAdAuto, data->IsAutoMergeEnabled());
  SetText(mTxtAutoCount, UIUtils::NumForShort(data->AutoMergeCount()));
}

void PanelMain::EnableRecruitBtns(bool pEnabled) {
  // The button components themselves switch: no clicks, and the faces keep their look (an
  // automatic merge takes a moment; greying the prices out would only flicker).
  if (mBtnHuman) mBtnHuman->SetEnabled(pEnabled);
  if (mBtnMonster) mBtnMonster->SetEnabled(pEnabled);
}

void PanelMain::ShowBottom(bool pHide) {
  if (!mRctBottom) return;
  // A slide asked for while the other is still running takes over from where the bar is.
  mf::Tweens::Kill(mRctBottom.Get(), mf::TweenProperty::Position);
  mf::Tweens::AnchorPosY(mRctBottom.Get(), pHide ? kBottomShownY : kBottomHiddenY,
                         kBottomSlideSeconds)
      .SetEase(mf::Ease::Linear);
}

void PanelMain::GetHuman() {
  if (DelHuman) DelHuman();
  RefreshButtons();
}

void PanelMain::GetMonster() {
  if (DelMonster) DelMonster();
  RefreshButtons();
}

void PanelMain::GetAutoMerge() {
  PlayerData::Instance()->AddAutoMergeCount(
      ZebSDKManager::Instance()->GetConfigInt("AutoMergeAddCount", 0));
  RefreshAutoMerge();
  if (DelAutoMergeAdd) DelAutoMergeAdd();
}

void PanelMain::OnClickSettings() {
  if (UIManager* ui = UIManager::Instance()) ui->OpenUI<PanelSettings>();
}

void PanelMain::OnClickBook() {
  if (UIManager* ui = UIManager::Instance()) ui->OpenUI<PanelBook>();
  ZebSDKManager::Instance()->LogEvent(Const::AdsEvent::ClickBook);
}

void PanelMain::OnClickMoreGame() {
  GetEngine().Get<MoreGameState>().clicked = true;
  SetActive(mGobRedPoint, false);
  ZebSDKManager::Instance()->OpenMoreGame();
}

void PanelMain::OnClickBuff() {}

void PanelMain::OnClickAdAuto() {
  AdsUtils::PlayReward(Const::AdsValue::GetAutoMerge, mf::Bind(this, &PanelMain::GetAutoMerge));
}

void PanelMain::OnClickStart() {
  if (DelStart) DelStart();
}

void PanelMain::OnClickHuman() {
  PlayerData* data = PlayerData::Instance();
  if (data->IsArmyFull()) {
    UIUtils::ShowTips(LanguageConfig::GetText("ArmyFull"));
    return;
  }
  // The affordability of the last refresh decides, not the coins of this moment.
  if (mHumanAfford) {
    data->Buy(BlockType::Human, mHumanPrice);
    if (mHumanPrice != 0) UIUtils::DropCoin(mHumanPrice);
    GetHuman();
    return;
  }
  // Paid by an advertisement: no coins, and the bought count (so the price) stays.
  AdsUtils::PlayReward(Const::AdsValue::GetHuman, mf::Bind(this, &PanelMain::GetHuman));
}

void PanelMain::OnClickMonster() {
  PlayerData* data = PlayerData::Instance();
  if (data->IsArmyFull()) {
    UIUtils::ShowTips(LanguageConfig::GetText("ArmyFull"));
    return;
  }
  if (mMonsterAfford) {
    data->Buy(BlockType::Monster, mMonsterPrice);
    if (mMonsterPrice != 0) UIUtils::DropCoin(mMonsterPrice);
    GetMonster();
    return;
  }
  AdsUtils::PlayReward(Const::AdsValue::GetMonster, mf::Bind(this, &PanelMain::GetMonster));
}
