#pragma once
// Runs one level of the "Game" scene: at the scene's start it registers the boards and the
// camera, reports the level entry, builds the stage scenery, opens the top bar and the main
// panel, binds the callbacks, fills both boards and starts the tutorial guide that is due. The
// fight button moves the camera to the battle view and hands every soldier to its army group;
// the first group cleared ends the battle, and the result panel opens 2 s later.
#include <memory>
#include <string>
#include <vector>

#include "core/BlockType.h"
#include "flow/GuideManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Resources.h"

namespace mf {
class Camera;
class GameObject;
class Transform;
}  // namespace mf
class BlockManager;
class GroupManager;
class PanelGame;
class PanelMain;
class ScreenShake;
class TimerUnit;

class GameLogic : public mf::Component {
 public:
  // The level's phases, for inspection (the driver's dump).
  enum class Phase { Preparation, Fighting, Ending, ResultEffects, Result };

  // Set by the scene.
  mf::Ref<mf::Camera> mGameCam;
  mf::Vec3 mBattlePos;
  mf::Vec3 mBattleRot;  // Euler angles, degrees
  float mBattleFOV = 60;
  mf::Ref<mf::Transform> mCtnStage;
  mf::Ref<mf::Transform> mTsfWinFx;
  std::shared_ptr<const mf::Prefab> mPfbWinFx;
  mf::Ref<ScreenShake> mCamShake;  // the camera's; it jolts as the win's fireworks go up
  mf::Ref<BlockManager> mPlayerBlockMgr;
  mf::Ref<BlockManager> mEnemyBlockMgr;
  mf::Ref<GroupManager> mPlayerGroupMgr;  // a PlayerManager
  mf::Ref<GroupManager> mEnemyGroupMgr;   // an EnemyManager
  std::vector<mf::Ref<mf::GameObject>> mGuideArrows;

  // The level run of the current engine's scene (null between scenes): the driver and the
  // autoplay read the level's phase through it.
  static GameLogic* Current();

  // The stage number of a level: ((level - 1) div 10) mod 4 + 1.
  static int StageOfLevel(int pLevel);

  // The main panel's focus: the player's board takes input only while the main panel is on
  // top of the stacked panels.
  void OnMainFocus(bool pFocus);
  // Fills the enemy board with a random army in three bands.
  void RandomEnemy();
  // The fight button: the empty-army tip, or the camera move and the fight in the same frame.
  void MoveBattleCam();
  // Shows tutorial arrow pIndex (playing its animation) and hides the others; -1 hides all.
  void ShowGuideArrow(int pIndex);

  GroupManager* PlayerGroup() const { return mPlayerGroupMgr.Get(); }
  GroupManager* EnemyGroup() const { return mEnemyGroupMgr.Get(); }
  PanelMain* UIMain() const { return mUIMain.Get(); }
  PanelGame* UIGame() const { return mUIGame.Get(); }
  Phase CurrentPhase() const { return mPhase; }
  bool IsOver() const { return mIsOver; }
  bool IsWin() const { return mIsWin; }
  int Stage() const { return mStage; }

 protected:
  void OnStart() override;
  void OnDestroyed() override;

 private:
  void GameStart();
  void Win();
  void Lose();
  void GameOver();
  // The end of a fight for either side: over, the fight panel closed, GameOver 0.5 s later.
  void EndFight();
  void ShowResult();
  // Locks the board and asks the guide manager for guide pGuideIndex with its step callbacks.
  void StartGuide(int pGuideIndex);
  GuideManager::StepCallbacks GuideSteps(int pGuideIndex);
  // A guide's free level-1 unit of pType on pSlot: the board opens for the guide's slots
  // pAllowed only, and arrow pArrow points the way. With pMerge the free unit is to be merged
  // (see MergeGuideSlots).
  void PlaceGuideUnit(int pSlot, BlockType pType, int pArrow, std::vector<int> pAllowed,
                      bool pMerge);
  // The slots open for merging the unit on pSlot: pAllowed when one of them holds a unit it
  // merges with, else pAllowed and every slot that does.
  std::vector<int> MergeGuideSlots(int pSlot, std::vector<int> pAllowed) const;
  // The guide's move is done: the arrows go and every slot opens again; pLockBoard also
  // switches the board off.
  void EndGuideRestriction(bool pLockBoard);
  // The guides whose current step waits for the player's hands: the first teaches moving a
  // unit (a swap or a move onto an empty slot), the second merging two.
  static constexpr int kMoveGuide = 1;
  static constexpr int kMergeGuide = 2;
  // Ends the current step when guide pGuideIndex is the one running.
  void FinishGuideStep(int pGuideIndex);
  void OnBoardSwitched();
  void OnBoardMerged();

  mf::Ref<PanelMain> mUIMain;
  mf::Ref<PanelGame> mUIGame;
  bool mIsOver = false;
  std::shared_ptr<TimerUnit> mOverTimer;
  bool mIsWin = false;
  Phase mPhase = Phase::Preparation;
  int mStage = 0;
};
