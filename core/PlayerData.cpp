#include "core/PlayerData.h"

#include <algorithm>
#include <limits>

#include "core/Utils.h"
#include "platform/engine/DateTime.h"
#include "sdk/ZebSDKManager.h"

// The quoted names are the keys of the stored record. After a rename, an old value would count as
// an unknown member and the field would start from its default.
record_fields::Table PlayerData::Fields() {
  using namespace record_fields;
  // Levels count from 1; everything counted (coins, purchases, logins, the auto-merge stock)
  // and every guide index is at least 0; the registration time is at least the epoch.
  static constexpr Field kFields[] = {
      Int<&PlayerData::mCurrentLevel>("mCurrentLevel", 1, kInt32Max),
      Int<&PlayerData::mCoin>("mCoin", 0, kInt32Max),
      Text<&PlayerData::mArmyStr>("mArmyStr"),
      TextList<&PlayerData::mOwnedCardIDs>("mOwnedCardIDs", kDistinct),
      Int64<&PlayerData::mRegisterTimestamp>("mRegisterTimestamp", 0, kInt64Max),
      Bool<&PlayerData::mHasRegister>("mHasRegister"),
      Int<&PlayerData::mLoginCount>("mLoginCount", 0, kInt32Max),
      Int<&PlayerData::mHumanBoughtCount>("mHumanBoughtCount", 0, kInt32Max),
      Int<&PlayerData::mMonsterBoughtCount>("mMonsterBoughtCount", 0, kInt32Max),
      Int<&PlayerData::mAutoMergeCount>("mAutoMergeCount", 0, kInt32Max),
      IntList<&PlayerData::mFinishedGuideIndex>("mFinishedGuideIndex", 0, kInt32Max, kDistinct),
  };
  return kFields;
}

void PlayerData::SetCurrentLevel(int pValue) {
  Store(mCurrentLevel, pValue);
  Save();
}

void PlayerData::AdvanceLevel() {
  Increment(mCurrentLevel);
  Save();
}

void PlayerData::SetCoin(int pValue) {
  Store(mCoin, pValue);
  Save();
}

void PlayerData::AddCoin(int pDelta) {
  Add(mCoin, pDelta);
  Save();
}

void PlayerData::SetArmyStr(const std::string& pValue) {
  Store(mArmyStr, pValue);
  Save();
}

// Thirteen separators make 14 pieces, which is not yet full; the fourteenth makes 15 and is.
bool PlayerData::IsArmyFull() const {
  // Split on ";" gives one more piece than there are separators, even for "".
  return std::count(mArmyStr.begin(), mArmyStr.end(), ';') + 1 > 14;
}

// The step grows by 200 with every 64 units bought and is multiplied by the whole count: 0 costs
// 0, 1 costs 200, 63 cost 12600, and 64 jump to 400 * 64 = 25600.
int PlayerData::Price(int pBoughtCount) {
  const int64_t n = pBoughtCount;
  // At most about 6.7e9 either way, but times n it can leave even 64 bits.
  const int64_t step = n / 64 * 200 + 200;
  int64_t price = 0;
  if (__builtin_mul_overflow(step, n, &price)) {
    // Equal signs mean the true product was positive, so it saturates upwards, otherwise
    // downwards. The clamp then brings it to the 32-bit limit.
    price = (step < 0) == (n < 0) ? std::numeric_limits<int64_t>::max()
                                  : std::numeric_limits<int64_t>::min();
  }
  return static_cast<int>(std::clamp<int64_t>(price, std::numeric_limits<int32_t>::min(),
                                              std::numeric_limits<int32_t>::max()));
}

// The last price paid is the one at the count before that purchase. With 3 humans and 65 monsters
// bought this is the smaller of Price(2) = 400 and Price(64) = 25600, so 400.
int PlayerData::CurrentSellBase() const {
  // Only kinds bought at least once have a last price; with none bought a sale is worth 0
  // rather than costing coins.
  bool human = mHumanBoughtCount > 0, monster = mMonsterBoughtCount > 0;
  if (human && monster)
    return std::min(Price(mHumanBoughtCount - 1), Price(mMonsterBoughtCount - 1));
  if (human) return Price(mHumanBoughtCount - 1);
  if (monster) return Price(mMonsterBoughtCount - 1);
  return 0;
}

bool PlayerData::IsAutoMergeEnabled() const {
  // Strictly above: with a setting of 20, level 20 is still off and level 21 is on.
  return mCurrentLevel > ZebSDKManager::Instance()->GetConfigInt("AutoMergeOpenLv", 20);
}

void PlayerData::SetAutoMergeCount(int pValue) {
  Store(mAutoMergeCount, pValue);
  Save();
}

void PlayerData::AddAutoMergeCount(int pDelta) {
  Add(mAutoMergeCount, pDelta);
  Save();
}

void PlayerData::Login() {
  // The flag keeps the registration time at the first login; later logins only raise the count.
  if (!mHasRegister) {
    Store(mHasRegister, true);
    Store(mRegisterTimestamp, Utils::DateToTimestamp(mf::Clock::Now()));
  }
  Increment(mLoginCount);
  Save();
}

bool PlayerData::HasCard(const std::string& pCardID) const {
  return std::find(mOwnedCardIDs.begin(), mOwnedCardIDs.end(), pCardID) != mOwnedCardIDs.end();
}

void PlayerData::GetCard(const std::string& pCard) {
  // The table marks this list as distinct, and reading refuses a record that lists a card twice,
  // so an owned card must not be added again.
  if (HasCard(pCard)) return;
  if (AddElement(mOwnedCardIDs, pCard)) Save();
}

void PlayerData::Buy(BlockType pType, int pPrice) {
  if (pPrice != 0) Add(mCoin, -static_cast<int64_t>(pPrice));
  Increment(pType == BlockType::Human ? mHumanBoughtCount : mMonsterBoughtCount);
  Save();
}

bool PlayerData::CheckGuide(int pIndex) const {
  return std::find(mFinishedGuideIndex.begin(), mFinishedGuideIndex.end(), pIndex) !=
         mFinishedGuideIndex.end();
}

void PlayerData::FinishGuide(int pIndex) {
  // Finished guides are a distinct list too, so a repeat returns early, without a save.
  if (CheckGuide(pIndex)) return;
  if (AddElement(mFinishedGuideIndex, pIndex)) Save();
}

void PlayerData::SetHumanBoughtCount(int pValue) {
  Store(mHumanBoughtCount, pValue);
  Save();
}

void PlayerData::SetMonsterBoughtCount(int pValue) {
  Store(mMonsterBoughtCount, pValue);
  Save();
}

void PlayerData::SetFinishedGuideIndex(const std::vector<int32_t>& pValue) {
  mFinishedGuideIndex.clear();
  // Adds the indices one by one to the emptied list and saves once, also when pValue is empty.
  for (int32_t index : pValue) AddElement(mFinishedGuideIndex, index);
  Save();
}
