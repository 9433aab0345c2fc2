#pragma once
// Loads the game scene and owns the game speed; holds the current scene's boards and camera.
#include "core/base/Singletons.h"
#include "platform/engine/Ref.h"
#include "platform/render/Camera.h"

class BlockManager;

class GameManager : public D_MonoSingleton<GameManager> {
 public:
  static constexpr const char* kGameSceneName = "Game";

  mf::Ref<BlockManager> CurrentPlayerBlockMgr;
  mf::Ref<BlockManager> CurrentEnemyBlockMgr;
  mf::Ref<mf::Camera> CurrentGameCam;

  int GameSpeed() const { return mGameSpeed; }
  void SetGameSpeed(int pSpeed);
  // Game speed 1, every timer dropped, then the "Game" scene (re)loads at the end of the frame.
  void LoadGame();

 private:
  int mGameSpeed = 1;
};
