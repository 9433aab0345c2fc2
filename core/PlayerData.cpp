#include "core/PlayerData.h"

#include <algorithm>

#include "core/JsonFields.h"
#include "core/Utils.h"
#include "platform/engine/DateTime.h"
#include "sdk/ZebSDKManager.h"

void PlayerData::SetCurrentLevel(int pValue) {
  mCurrentLevel = pValue;
  Save();
}

void PlayerData::SetCoin(int pValue) {
  mCoin = pValue;
  Save();
}

void PlayerData::SetArmyStr(const std::string& pValue) {
  mArmyStr = pValue;
  Save();
}

bool PlayerData::IsArmyFull() const {
  // Split on ";" gives one more piece than there are separators, even for "".
  return std::count(mArmyStr.begin(), mArmyStr.end(), ';') + 1 > 14;
}

int PlayerData::Price(int pBoughtCount) {
  int64_t n = pBoughtCount;
  int64_t price = (n / 64 * 200 + 200) * n;
  return static_cast<int>(price);
}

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
  return mCurrentLevel > ZebSDKManager::Instance()->GetConfigInt("AutoMergeOpenLv", 20);
}

void PlayerData::SetAutoMergeCount(int pValue) {
  mAutoMergeCount = pValue;
  Save();
}

void PlayerData::Login() {
  if (!mHasRegister) {
    mHasRegister = true;
    mRegisterTimestamp = Utils::DateToTimestamp(mf::Clock::Now());
  }
  mLoginCount += 1;
  Save();
}

bool PlayerData::HasCard(const std::string& pCardID) const {
  return std::find(mOwnedCardIDs.begin(), mOwnedCardIDs.end(), pCardID) != mOwnedCardIDs.end();
}

void PlayerData::GetCard(const std::string& pCard) {
  if (HasCard(pCard)) return;
  mOwnedCardIDs.push_back(pCard);
  Save();
}

void PlayerData::BuyHuman() {
  mHumanBoughtCount += 1;
  Save();
}

void PlayerData::BuyMonster() {
  mMonsterBoughtCount += 1;
  Save();
}

bool PlayerData::CheckGuide(int pIndex) const {
  return std::find(mFinishedGuideIndex.begin(), mFinishedGuideIndex.end(), pIndex) !=
         mFinishedGuideIndex.end();
}

void PlayerData::FinishGuide(int pIndex) {
  if (CheckGuide(pIndex)) return;
  mFinishedGuideIndex.push_back(pIndex);
  Save();
}

bool PlayerData::FromJson(const nlohmann::json& pJson, std::string& pError) {
  json_fields::Reader r(pJson);
  r.Int("mCurrentLevel", mCurrentLevel);
  r.Int("mCoin", mCoin);
  r.String("mArmyStr", mArmyStr);
  r.StringList("mOwnedCardIDs", mOwnedCardIDs);
  r.Int64("mRegisterTimestamp", mRegisterTimestamp);
  r.Bool("mHasRegister", mHasRegister);
  r.Int("mLoginCount", mLoginCount);
  r.Int("mHumanBoughtCount", mHumanBoughtCount);
  r.Int("mMonsterBoughtCount", mMonsterBoughtCount);
  r.Int("mAutoMergeCount", mAutoMergeCount);
  r.IntList("mFinishedGuideIndex", mFinishedGuideIndex);
  pError = r.Error();
  return r.Ok();
}

void PlayerData::ToJson(nlohmann::json& pOut) const {
  pOut["mCurrentLevel"] = mCurrentLevel;
  pOut["mCoin"] = mCoin;
  pOut["mArmyStr"] = mArmyStr;
  pOut["mOwnedCardIDs"] = mOwnedCardIDs;
  pOut["mRegisterTimestamp"] = mRegisterTimestamp;
  pOut["mHasRegister"] = mHasRegister;
  pOut["mLoginCount"] = mLoginCount;
  pOut["mHumanBoughtCount"] = mHumanBoughtCount;
  pOut["mMonsterBoughtCount"] = mMonsterBoughtCount;
  pOut["mAutoMergeCount"] = mAutoMergeCount;
  pOut["mFinishedGuideIndex"] = mFinishedGuideIndex;
}
