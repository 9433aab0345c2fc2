#pragma once
// The developer cheats of the debug console: the level and the coins, the battle-power
// read-out, editing either board (clear it, drop units of a chosen level on it, let the enemy
// board take touches), pausing the game, four fixed camera poses and doing without
// advertisements. One per run, in the engine's home: it registers with the run's debug console
// when the console starts, and the driver's `debug` command reaches the same options.
#include <vector>

#include "core/BlockType.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/services/DebugOptionsContainer.h"

namespace mf {
class DebugConsole;
}
class BlockManager;

class DebugOptions : public mf::DebugOptionsContainer {
 public:
  // The run's options: made on first use in the current engine's home, kept until it goes.
  static DebugOptions* Current();

  DebugOptions();
  ~DebugOptions() override;
  DebugOptions(const DebugOptions&) = delete;
  DebugOptions& operator=(const DebugOptions&) = delete;

  const std::vector<mf::DebugOption>& Options() const override { return mOptions; }

  // "数值"
  int Level() const;
  // At least level 1, saved, then the game scene loads again at that level.
  void SetLevel(int pValue);
  int Coin() const;
  // Saved, and the top bar's counter shows it.
  void SetCoin(int pValue);
  bool IsBPShowed() const { return mIsBPShowed; }
  void SetIsBPShowed(bool pValue);

  // "功能"
  bool IsEditorPlayer() const { return mIsEditorPlayer; }
  // Unticked, the enemy board takes touches, shows its floor and is the one edited.
  void SetIsEditorPlayer(bool pValue);
  // Clears the edited board (in the preparation only: see the .cpp).
  void ClearFormation();
  // True while the engine's time scale is below 0.1.
  bool IsPaused() const;
  // Time scale 0 or 1; the fixed step and the game speed stay as they are.
  void SetPaused(bool pValue);
  // A unit of that level on a random free slot of the edited board (nothing on a full one).
  void CreateHuman(int pLevel);
  void CreateMonster(int pLevel);

  // "镜头": the game camera placed at once, without animation.
  void DefaultCamera();
  void Camera1();
  void Camera2();
  void Camera3();

  // "广告"
  bool IsNoAllAD() const;
  void SetIsNoAllAD(bool pValue);

  // A game scene that has just loaded gets the switches that differ from what a load builds:
  // the enemy board takes touches and shows its floor while it is the edited one, and the
  // top bar's read-out follows the battle-power switch.
  void ApplyToGameScene();

  // The board the editing options act on now: the player's while IsEditorPlayer, else the
  // enemy's (null without a game scene).
  BlockManager* EditedBoard() const;

 private:
  void CreateUnit(BlockType pBType, int pLevel);
  static void PlaceCamera(mf::Vec3 pPosition, mf::Vec3 pEuler, float pFieldOfView);

  bool mIsBPShowed = false;
  bool mIsEditorPlayer = true;
  std::vector<mf::DebugOption> mOptions;
  // The console of the engine this container lives in (in the same home, made before it, so
  // it goes after it).
  mf::DebugConsole* mConsole = nullptr;
  mf::Event<>::Id mStartedId = 0;
};
