#include "core/InitLogic.h"

#include "core/GameConfig.h"
#include "core/GameManager.h"
#include "core/PlayerData.h"
#include "core/SettingData.h"
#include "device/AudioManager.h"
#include "device/VibrateManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Bind.h"
#include "platform/services/DebugConsole.h"
#include "sdk/LocalNotificationManager.h"
#include "sdk/ZebSDKManager.h"

void InitLogic::OnStart() {
  mf::Application::SetTargetFrameRate(60);
  mf::Application::SetMultiTouchEnabled(false);
  PlayerData::Instance()->Login();
  AudioManager::Instance()->SetSoundOn(SettingData::Instance()->IsSoundOn());
  VibrateManager::Instance()->mIsVibrateOn = SettingData::Instance()->IsVibrateOn();
  // The reminders are planned whenever the player leaves, from the first frame on.
  LocalNotificationManager::Instance()->Init();
  ZebSDKManager* sdk = ZebSDKManager::Instance();
  GameManager* game = GameManager::Instance();
  // The SDK runs the callback before InitSDK returns, so "Game" is requested right here.
  sdk->InitSDK(mf::Bind(game, &GameManager::LoadGame));
  if (GameConfig::Instance() && GameConfig::Instance()->IsDebug)
    mf::DebugConsole::Current().Start();
}
