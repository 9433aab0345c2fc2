#pragma once
// The player record: level, coins, the army on the board, owned cards, purchase counters,
// auto-merge stock and tutorial progress. Every change is saved at once, whole.
#include <cstdint>
#include <string>
#include <vector>

#include "core/BlockType.h"
#include "core/StorageBase.h"

class PlayerData : public StorageBase<PlayerData> {
 public:
  static constexpr const char* kStorageKey = "PlayerData";

  int CurrentLevel() const { return mCurrentLevel; }
  void SetCurrentLevel(int pValue);
  // The next level, after a win: one more, staying at the highest level there is.
  void AdvanceLevel();
  // Zero-based index into the level layouts.
  int CurrentLevelID() const { return mCurrentLevel - 1; }
  int Coin() const { return mCoin; }
  void SetCoin(int pValue);
  // The one way coins are earned and spent: pDelta more (fewer when negative), saturating at
  // the top of the field's range; a result below 0 is stored as 0 with a warning naming the
  // field (more was taken than the player had).
  void AddCoin(int pDelta);
  const std::string& ArmyStr() const { return mArmyStr; }
  void SetArmyStr(const std::string& pValue);
  // All 15 slots of the board are taken.
  bool IsArmyFull() const;
  int LoginCount() const { return mLoginCount; }
  int HumanPrice() const { return Price(mHumanBoughtCount); }
  int MonsterPrice() const { return Price(mMonsterBoughtCount); }
  // The base coin value of a sale: the smaller of the two last prices paid.
  int CurrentSellBase() const;
  // Auto-merge (and selling) open above the remote level "AutoMergeOpenLv"; read each call.
  bool IsAutoMergeEnabled() const;
  int AutoMergeCount() const { return mAutoMergeCount; }
  void SetAutoMergeCount(int pValue);
  // pDelta more automatic merges (fewer when negative; one is spent with -1), saturating at
  // the top; a result below 0 is stored as 0 with a warning naming the field.
  void AddAutoMergeCount(int pDelta);

  const std::vector<std::string>& OwnedCardIDs() const { return mOwnedCardIDs; }
  int64_t RegisterTimestamp() const { return mRegisterTimestamp; }
  bool HasRegister() const { return mHasRegister; }
  int HumanBoughtCount() const { return mHumanBoughtCount; }
  int MonsterBoughtCount() const { return mMonsterBoughtCount; }
  const std::vector<int32_t>& FinishedGuideIndex() const { return mFinishedGuideIndex; }
  // For tools (the driver, the debug options): the purchase counters and the finished guides
  // set outright, saved like every change.
  void SetHumanBoughtCount(int pValue);
  void SetMonsterBoughtCount(int pValue);
  void SetFinishedGuideIndex(const std::vector<int32_t>& pValue);

  // Once per app start: the first login registers the player; every login counts.
  void Login();
  bool HasCard(const std::string& pCardID) const;
  void GetCard(const std::string& pCard);
  // One bought unit of pType: counted, which raises the next price of that kind, and paid for
  // with pPrice coins (the price the buyer showed the player); a free unit (the tutorial's)
  // costs 0 and takes no coins. A unit paid by an advertisement is not a purchase.
  void Buy(BlockType pType, int pPrice);
  bool CheckGuide(int pIndex) const;
  void FinishGuide(int pIndex);

  // price(n) = (n / 64 x 200 + 200) x n, integer division toward zero, worked out in 64 bits
  // and then held to the int range: from 26,189 purchases on, every price is the largest int.
  static int Price(int pBoughtCount);

  // Every stored field, once (core/RecordFields.h): what the store reads and writes, and what a
  // check of the save file (the fuzz target) holds it to.
  static record_fields::Table Fields();

 private:
  friend class StorageBase<PlayerData>;

  int32_t mCurrentLevel = 1;
  int32_t mCoin = 0;
  std::string mArmyStr = "12_0_1";
  std::vector<std::string> mOwnedCardIDs = {"Human_01", "Monster_01"};
  int64_t mRegisterTimestamp = 0;
  bool mHasRegister = false;
  int32_t mLoginCount = 0;
  int32_t mHumanBoughtCount = 0;
  int32_t mMonsterBoughtCount = 0;
  int32_t mAutoMergeCount = 10;
  std::vector<int32_t> mFinishedGuideIndex;
};
