#pragma once
// One board of 15 slots: the player's, on which the army is built between battles, or the
// enemy's, filled from the level's layout. It creates units on slots, reads and writes the army
// string, keeps the battle power, takes the player's drags (pick, move, drop: move, swap, merge,
// sell) and runs the automatic merges.
#include <functional>
#include <memory>
#include <optional>
#include <queue>
#include <string>
#include <utility>
#include <vector>

#include "core/BlockType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/input/Pointer.h"
#include "platform/tween/Tween.h"

namespace mf {
class GameObject;
class MeshRenderer;
class Prefab;
class Transform;
}  // namespace mf
class BlockSlot;
class BlockUnit;
class SellSlot;
class SoldierUnit;

class BlockManager : public mf::Component {
 public:
  // Authored (set by the scene before the board object is first activated).
  bool mIsPlayer = false;
  mf::Ref<mf::Transform> mCtnSlots;
  mf::Ref<SellSlot> mMySellSlot;
  mf::Ref<mf::MeshRenderer> mRdrFloor;
  std::shared_ptr<const mf::Prefab> mGobMergeFx;

  // What the board tells whoever teaches it (the level flow runs the tutorial's steps on them).
  // DelSwitched: two slots traded their units, a swap or a move onto an empty slot (SwitchBlock,
  // on either board). DelMerged: two units became one on the player's board, by hand or by the
  // automatic merge (not when the next level has no model, and never on the enemy's board).
  mf::Event<> DelSwitched;
  mf::Event<> DelMerged;

  // Board structure and the army string.
  BlockUnit* CreateBlock(int pIndex, BlockType pBType, int pLevel);
  void CreateBlockAtRandomPos(BlockType pBType, int pLevel);
  void CreateBaseHumanBlock();
  void CreateBaseMonsterBlock();
  // Reads the army string entry by entry: a malformed entry (or one whose type or level has no
  // model) is skipped with a log line naming it, the rest still loads.
  void CreateBlocksByData(const std::string& pDataStr);
  std::string SaveBlocksAsData() const;
  void SavePlayerArmy();
  void ClearAll();
  void EnableInteraction(bool pEnabled);
  void ShowFloor(bool pShow);
  // Shows or hides the level badges of the units on the board (the battle takes the soldiers
  // off their slots, and a number on an empty slot would mislead).
  void ShowLevelBadges(bool pShow);
  void SetForbidden(bool pIsForbidden, std::optional<std::vector<int>> pExcludeIndexes);
  bool IsSlotForbidden(int pIndex) const;
  void RefreshBPUI();
  void DisplayNewUnit(BlockUnit* pUnit);

  // The player's hands (touch handlers of the slots).
  void OnPickUpSlot(int pIndex);
  void OnMoveSlot(int pIndex);
  void OnDropDownSlot(int pIndex);
  void MergeBlock(BlockSlot* pBlockSrc, BlockSlot* pBlockDst);
  void SwitchBlock(BlockSlot* pBlockA, BlockSlot* pBlockB);
  void RemoveBlock(BlockSlot* pBlockA);
  void ShowNewCard();

  // Automatic merging.
  void CheckAutoMerge();
  void ExcuteAutoMerge();
  // Runs pAction now, or, while an automatic merge glides, right after that merge is done
  // (before the chain looks for its next pair). The battle start and the stock increase wait
  // through here, so the gliding units are neither paired again nor handed to the battle.
  void AfterPendingMerge(std::function<void()> pAction);
  // Ends automatic merging on this board for the rest of the level: the battle takes its units.
  // A glide under way still completes its merge (wait for it through AfterPendingMerge); no
  // check starts another one.
  void EndAutoMerge();

  // Read-outs.
  int BP() const { return mBP; }
  bool IsPlayer() const { return mIsPlayer; }
  bool Interactable() const { return mInteractable; }
  bool IsAutoMerge() const { return mIsAutoMerge; }
  // The slots in index order.
  std::vector<BlockSlot*> Blocks() const;
  // Every soldier on the board: slots in index order, each block's soldiers in child order.
  std::vector<SoldierUnit*> GetAllSoldier() const;
  // pSlot is one of this board's slots (not the other board's).
  bool IsOwnSlot(const BlockSlot* pSlot) const;
  // Whether a press on slot pIndex would pick up a unit the player can move: the board takes
  // input, no automatic merge glides, no sale waits for its answer, the slot holds a unit and
  // the tutorial does not forbid it (a forbidden unit is picked, shown red, and never moves).
  bool CanDrag(int pIndex) const;
  // The pointer's look this board asks for: a closed hand while a unit it can move is in the
  // hand, an open hand while the pointer rests over one a press would pick up (a press there
  // would reach its slot: no UI in between), the arrow otherwise.
  mf::CursorShape CursorShape() const;
  BlockSlot* PickedBlock() const;
  BlockSlot* TouchedBlock() const;
  const std::string& NewCardID() const { return mNewCardID; }
  // The slot whose unit waits for the answer of the sell confirmation (null otherwise).
  BlockSlot* SellingBlock() const;
  // The sell price of a unit of pLevel: CurrentSellBase x 2^(pLevel - 1), rounded.
  static int SellPrice(int pLevel);

 protected:
  // Board set-up: collects the slots and gives them their handlers.
  void OnCreate() override;
  // The player's board asks for the pointer's look once the frame's input has been handled.
  void OnLateUpdate() override;
  uint32_t HookMask() const override { return kHookLateUpdate; }

 private:
  BlockSlot* SlotAt(int pIndex) const;
  // Adds pDelta to the battle power and shows it.
  void ChangeBP(int pDelta);
  // The sale of the unit on pSlot: the unit leaves (with its battle power) and is paid for.
  void SellUnitOf(BlockSlot* pSlot);
  // The sale of a valuable unit waits for the player's answer: the unit stays where it was
  // dropped (mSellingBlock) and the dialog asks; with no dialog to ask, the answer is "No".
  void AskToSell(BlockSlot* pSelling);
  // The answer of the sell confirmation for the unit waiting on mSellingBlock.
  void AnswerSell(bool pSell);
  // The dialog closed: "No", unless it was already answered.
  void OnSellDialogClosed();
  // Whether a finger over the sell slot may drop on it: it is raised and selling is open.
  bool SellSlotTakesDrops() const;
  // Lowers the sell slot and clears what it showed (touched look, price).
  void HideSellSlot();
  // Puts the picked unit back and clears what the drag showed (highlight, sell slot).
  void CancelDrag(BlockSlot* pPicked);
  // Runs the actions waiting for the pending merge, in order, until one starts a new glide.
  void RunAfterMergeActions();

  int mBP = 0;
  std::vector<mf::Ref<BlockSlot>> mBlocks;
  mf::Ref<BlockSlot> mPickedBlock, mTouchedBlock;
  mf::Ref<SellSlot> mTouchedSellSlot;
  bool mInteractable = false;
  bool mIsForbidden = false;
  std::optional<std::vector<int>> mExcludeIndexes;
  bool mIsAutoMerge = false;
  std::queue<std::pair<int, int>> mAutoMergeQueue;
  std::vector<std::function<void()>> mAfterMerge;
  std::string mNewCardID;
  // A press that picked a slot and has not been released yet.
  bool mDragging = false;
  mf::Ref<BlockSlot> mSellingBlock;
  mf::Tween mGlide;
  mf::Tween mFloorTween;
  bool mAutoMergeEnded = false;
};
