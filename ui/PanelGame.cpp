#include "ui/PanelGame.h"

#include "core/Const.h"
#include "core/GameManager.h"
#include "core/PlayerData.h"
#include "platform/engine/Application.h"
#include "platform/engine/Bind.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Template.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "sdk/ZebSDKManager.h"
#include "ui/HudHp.h"
#include "ui/UIManager.h"
#include "ui/UIUtils.h"

namespace {
// The speed button waits until the player knows the fight (levels 1 and 2 are the tutorial's).
constexpr int kSpeedButtonAfterLevel = 2;
constexpr int kFastSpeed = 2;
}  // namespace

void PanelGame::OnCreate() {
  UIUtils::BindBtn(mBtnSpeed.Get(), mf::Bind(this, &PanelGame::OnClickSpeed));
}

void PanelGame::OnOpen() {
  BasePanel::OnOpen();
  if (mBtnSpeed) {
    // The comparison is strict: level 2 still hides the button, level 3 shows it.
    mBtnSpeed->GetGameObject().SetActive(PlayerData::Instance()->CurrentLevel() >
                                         kSpeedButtonAfterLevel);
  }
  SetSpeedDisplay();
}

void PanelGame::OnClose() {
  BasePanel::OnClose();
  GameManager::Instance()->SetGameSpeed(1);
}

void PanelGame::SetSpeedDisplay() {
  const int speed = GameManager::Instance()->GameSpeed();
  if (mTxtSpeed) mTxtSpeed->SetText("x " + std::to_string(speed));
  // At a speed other than 1 or 2 both looks are hidden and only the label tells it.
  if (mGobX1) mGobX1->SetActive(speed == 1);
  if (mGobX2) mGobX2->SetActive(speed == kFastSpeed);
}

void PanelGame::OnClickSpeed() {
  GameManager* game = GameManager::Instance();
  // Any speed other than 1 goes back to 1, so only the step up from 1 is logged below.
  const int speed = game->GameSpeed() == 1 ? kFastSpeed : 1;
  game->SetGameSpeed(speed);
  SetSpeedDisplay();
  if (speed == kFastSpeed) {
    ZebSDKManager::Instance()->LogEvent(Const::AdsEvent::SpeedUp, Const::AdsKey::Level,
                                        std::to_string(PlayerData::Instance()->CurrentLevel()));
  }
}

HudHp* PanelGame::CreateHudHp(mf::Transform* pOwnerTrans, float pHOffset, bool pIsRed,
                              float pScale) {
  if (!mTplHudHp || !mCtnHp) return nullptr;
  mf::GameObject* go = mf::Instantiate(mTplHudHp.Get(), mCtnHp.Get());
  if (!go) return nullptr;
  auto* bar = go->GetComponent<HudHp>();
  if (!bar) {
    mf::Log::Error("The health bar template has no HudHp.");
    // Without this the useless clone would stay behind under mCtnHp.
    mf::GameObject::Destroy(go);
    return nullptr;
  }
  // The template is kept inactive, so the clone is switched on explicitly.
  go->SetActive(true);
  mf::Transform& t = go->GetTransform();
  // Clears any offset, turn or scale relative to mCtnHp before Init and InitHp set the bar up.
  t.SetLocalPosition(mf::Vec3::Zero());
  t.SetLocalRotation(mf::Quat::Identity());
  t.SetLocalScale(mf::Vec3::One());
  UIManager* ui = UIManager::Instance();
  bar->Init(pOwnerTrans, ui ? ui->UICanvas() : nullptr, mf::Camera::Main(), pHOffset);
  bar->InitHp(pIsRed, pScale);
  mHpBarList.emplace_back(bar);
  return bar;
}

void PanelGame::OnLateUpdate() {
  // Only the bars' places on the screen: nothing to place when nothing shows the frames (the
  // bars still show, hide and fill as their soldiers are hurt).
  if (!mf::Application::Presentation(GetEngine())) return;
  for (const mf::Ref<HudHp>& bar : mHpBarList) {
    if (bar && bar->GetGameObject().ActiveInHierarchy()) bar->Refresh();
  }
}
