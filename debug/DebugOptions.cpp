#include "debug/DebugOptions.h"

#include <algorithm>
#include <string>
#include <utility>

#include "board/BlockManager.h"
#include "core/GameConfig.h"
#include "core/GameManager.h"
#include "core/PlayerData.h"
#include "flow/GameLogic.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/services/DebugConsole.h"
#include "sdk/ZebSDKManager.h"
#include "ui/PanelTopBar.h"
#include "ui/UIManager.h"
#include "ui/UIUtils.h"

namespace {

// The categories and the labels as the console shows them.
constexpr const char* kNumbers = "数值";
constexpr const char* kFunctions = "功能";
constexpr const char* kHumans = "人类";
constexpr const char* kMonsters = "怪兽";
constexpr const char* kCameras = "镜头";
constexpr const char* kAds = "广告";

// The levels the unit buttons create.
constexpr int kFirstUnitLevel = 2;
constexpr int kLastUnitLevel = 10;

// The game camera's resting pose (the default camera and camera 1 differ only in the field of
// view) and the two others.
constexpr mf::Vec3 kPoseAPosition{0, 19, -16};
constexpr mf::Vec3 kPoseAEuler{55, 0, 0};
constexpr mf::Vec3 kCamera2Position{0, 6, -20};
constexpr mf::Vec3 kCamera2Euler{20, 0, 0};
constexpr mf::Vec3 kCamera3Position{0, 23, -2};
constexpr mf::Vec3 kCamera3Euler{90, 0, 0};
constexpr float kWideFieldOfView = 80;
constexpr float kNarrowFieldOfView = 60;

constexpr float kPausedBelow = 0.1f;

}  // namespace

DebugOptions* DebugOptions::Current() { return &mf::Engine::Current().Get<DebugOptions>(); }

DebugOptions::DebugOptions() {
  const GameConfig* cfg = GameConfig::Instance();
  mIsBPShowed = cfg && cfg->IsDebug;

  // The options, in the order the console lists them. They call this object's own methods and
  // live inside it, so none outlives it.
  mOptions.push_back(mf::DebugOption::Integer(
      kNumbers, "关卡", [this] { return Level(); }, [this](int v) { SetLevel(v); }));
  mOptions.push_back(mf::DebugOption::Integer(
      kNumbers, "金币", [this] { return Coin(); }, [this](int v) { SetCoin(v); }));
  mOptions.push_back(mf::DebugOption::TickBox(
      kNumbers, "战力开关", [this] { return IsBPShowed(); }, [this](bool v) { SetIsBPShowed(v); }));
  mOptions.push_back(mf::DebugOption::TickBox(
      kFunctions, "去掉勾编辑敌人", [this] { return IsEditorPlayer(); },
      [this](bool v) { SetIsEditorPlayer(v); }));
  mOptions.push_back(mf::DebugOption::Action(kFunctions, "清空阵型", [this] { ClearFormation(); }));
  mOptions.push_back(mf::DebugOption::TickBox(
      kFunctions, "暂停游戏", [this] { return IsPaused(); }, [this](bool v) { SetPaused(v); }));
  for (int n = kFirstUnitLevel; n <= kLastUnitLevel; ++n)
    mOptions.push_back(mf::DebugOption::Action(kHumans, "人Lv" + std::to_string(n),
                                               [this, n] { CreateHuman(n); }));
  for (int n = kFirstUnitLevel; n <= kLastUnitLevel; ++n)
    mOptions.push_back(mf::DebugOption::Action(kMonsters, "怪Lv" + std::to_string(n),
                                               [this, n] { CreateMonster(n); }));
  mOptions.push_back(mf::DebugOption::Action(kCameras, "默认镜头", [this] { DefaultCamera(); }));
  mOptions.push_back(mf::DebugOption::Action(kCameras, "镜头1", [this] { Camera1(); }));
  mOptions.push_back(mf::DebugOption::Action(kCameras, "镜头2", [this] { Camera2(); }));
  mOptions.push_back(mf::DebugOption::Action(kCameras, "镜头3", [this] { Camera3(); }));
  mOptions.push_back(mf::DebugOption::TickBox(
      kAds, "屏蔽所有广告", [this] { return IsNoAllAD(); }, [this](bool v) { SetIsNoAllAD(v); }));

  // Listed by the console from the moment it starts (at once when it has started already).
  mConsole = &mf::DebugConsole::Current();
  mStartedId = mConsole->DelStarted.Add([this] { mConsole->AddContainer(*this); });
  if (mConsole->IsStarted()) mConsole->AddContainer(*this);
}

DebugOptions::~DebugOptions() {
  mConsole->DelStarted.Remove(mStartedId);
  mConsole->RemoveContainer(*this);
}

int DebugOptions::Level() const { return PlayerData::Instance()->CurrentLevel(); }

void DebugOptions::SetLevel(int pValue) {
  PlayerData::Instance()->SetCurrentLevel(std::max(pValue, 1));
  GameManager::Instance()->LoadGame();
}

int DebugOptions::Coin() const { return PlayerData::Instance()->Coin(); }

void DebugOptions::SetCoin(int pValue) {
  PlayerData::Instance()->SetCoin(pValue);
  UIUtils::RefreshCoin();
}

void DebugOptions::SetIsBPShowed(bool pValue) {
  mIsBPShowed = pValue;
  UIManager* ui = UIManager::Instance();
  if (PanelTopBar* bar = ui ? ui->GetUI<PanelTopBar>() : nullptr) bar->ShowBP(pValue);
}

void DebugOptions::SetIsEditorPlayer(bool pValue) {
  mIsEditorPlayer = pValue;
  BlockManager* enemy =
      GameManager::Exists() ? GameManager::Instance()->CurrentEnemyBlockMgr.Get() : nullptr;
  if (!enemy) return;
  enemy->EnableInteraction(!pValue);
  enemy->ShowFloor(!pValue);
}

void DebugOptions::ApplyToGameScene() {
  if (!mIsEditorPlayer) SetIsEditorPlayer(false);
  const GameConfig* cfg = GameConfig::Instance();
  if (mIsBPShowed != (cfg && cfg->IsDebug)) SetIsBPShowed(mIsBPShowed);
}

BlockManager* DebugOptions::EditedBoard() const {
  if (!GameManager::Exists()) return nullptr;
  GameManager* game = GameManager::Instance();
  return mIsEditorPlayer ? game->CurrentPlayerBlockMgr.Get() : game->CurrentEnemyBlockMgr.Get();
}

void DebugOptions::ClearFormation() {
  BlockManager* board = EditedBoard();
  if (!board) {
    mf::Log::Warning("debug options: \"清空阵型\" needs the game scene's boards");
    return;
  }
  // From the fight on the units are the battle's soldiers: destroyed under their groups, they
  // would never be counted dead, and the battle would never end.
  if (const GameLogic* logic = GameLogic::Current();
      logic && logic->CurrentPhase() != GameLogic::Phase::Preparation) {
    mf::Log::Warning("debug options: \"清空阵型\" works only in the preparation");
    return;
  }
  board->ClearAll();
}

bool DebugOptions::IsPaused() const { return mf::Time::Scale() < kPausedBelow; }

void DebugOptions::SetPaused(bool pValue) { mf::Time::SetScale(pValue ? 0.0f : 1.0f); }

void DebugOptions::CreateHuman(int pLevel) { CreateUnit(BlockType::Human, pLevel); }
void DebugOptions::CreateMonster(int pLevel) { CreateUnit(BlockType::Monster, pLevel); }

void DebugOptions::CreateUnit(BlockType pBType, int pLevel) {
  BlockManager* board = EditedBoard();
  if (!board) {
    mf::Log::Warning("debug options: creating a unit needs the game scene's boards");
    return;
  }
  board->CreateBlockAtRandomPos(pBType, pLevel);
}

void DebugOptions::DefaultCamera() { PlaceCamera(kPoseAPosition, kPoseAEuler, kWideFieldOfView); }
void DebugOptions::Camera1() { PlaceCamera(kPoseAPosition, kPoseAEuler, kNarrowFieldOfView); }
void DebugOptions::Camera2() { PlaceCamera(kCamera2Position, kCamera2Euler, kWideFieldOfView); }
void DebugOptions::Camera3() { PlaceCamera(kCamera3Position, kCamera3Euler, kWideFieldOfView); }

void DebugOptions::PlaceCamera(mf::Vec3 pPosition, mf::Vec3 pEuler, float pFieldOfView) {
  mf::Camera* cam = GameManager::Exists() ? GameManager::Instance()->CurrentGameCam.Get() : nullptr;
  if (!cam) {
    mf::Log::Warning("debug options: the camera options need the game scene's camera");
    return;
  }
  cam->GetTransform().SetPosition(pPosition);
  cam->GetTransform().SetEulerAngles(pEuler);
  cam->SetFieldOfView(pFieldOfView);
}

// Read without making the facade: the console and the dump read this before start-up too.
bool DebugOptions::IsNoAllAD() const {
  return ZebSDKManager::Exists() && ZebSDKManager::Instance()->IsNoAllAD;
}

void DebugOptions::SetIsNoAllAD(bool pValue) { ZebSDKManager::Instance()->IsNoAllAD = pValue; }
