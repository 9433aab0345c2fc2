#include "ui/PanelBook.h"

#include <algorithm>

#include "core/GameConfig.h"
#include "core/PlayerData.h"
#include "platform/engine/Bind.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "ui/CardCell.h"
#include "ui/TabButton.h"
#include "ui/UIManager.h"
#include "ui/UIUtils.h"

namespace {
template <class T>
std::vector<mf::Ref<T>> Children(const mf::Ref<mf::Transform>& pParent) {
  std::vector<mf::Ref<T>> out;
  if (!pParent) return out;
  for (T* c : UIManager::GetChildList<T>(pParent.Get())) out.emplace_back(c);
  return out;
}
}  // namespace

void PanelBook::OnCreate() {
  if (mBtnClose) UIUtils::BindBtn(mBtnClose.Get(), mf::Bind(this, &PanelBook::Close));
  mTabs = Children<TabButton>(mCtnTabs);
  for (const mf::Ref<TabButton>& tab : mTabs)
    if (tab) tab->DelClick = mf::Bind(this, &PanelBook::OnClickTab);
  mHumanCells = Children<CardCell>(mCtnHuman);
  mMonsterCells = Children<CardCell>(mCtnMonster);
}

void PanelBook::OnOpen() {
  // Filled on every opening, so cards gained since the last look show unlocked.
  mUnlockedHumans.clear();
  mUnlockedMonsters.clear();
  const GameConfig* config = GameConfig::Instance();
  const PlayerData* data = PlayerData::Instance();
  // Gives the loop an empty list when there is no configuration; the cells then keep what they
  // showed.
  const std::vector<CardData> none;
  size_t human = 0;
  size_t monster = 0;
  for (const CardData& card : config ? config->CardList : none) {
    std::vector<mf::Ref<CardCell>>* cells = nullptr;
    std::vector<std::string>* unlocked = nullptr;
    size_t* next = nullptr;
    // The page follows from the ID's text: one holding both words counts as human, one with
    // neither is skipped.
    if (card.CardID.find("Human") != std::string::npos) {
      cells = &mHumanCells, unlocked = &mUnlockedHumans, next = &human;
    } else if (card.CardID.find("Monster") != std::string::npos) {
      cells = &mMonsterCells, unlocked = &mUnlockedMonsters, next = &monster;
    } else {
      continue;
    }
    // Cards beyond the page's cells are not shown.
    const size_t at = (*next)++;
    // The position is already used up here, so an empty cell reference swallows its card and later
    // cards don't move up.
    if (at >= cells->size() || !(*cells)[at]) continue;
    const bool locked = !data->HasCard(card.CardID);
    (*cells)[at]->InitCell(card.CardID, locked);
    if (!locked) unlocked->push_back(card.CardID);
  }
  // Still -1 if no tab was chosen yet, so the first opening selects tab 0.
  if (mCurIndex < 0) OnClickTab(0);
}

void PanelBook::OnClickTab(int pIndex) {
  mCurIndex = pIndex;
  // The lists may differ in length: the longer one sets the range, so a page without a tab is
  // still hidden.
  const size_t n = std::max(mTabs.size(), mGobLists.size());
  for (size_t i = 0; i < n; ++i) {
    const bool on = static_cast<int>(i) == pIndex;
    if (i < mTabs.size() && mTabs[i]) mTabs[i]->SetOn(on);
    if (i < mGobLists.size() && mGobLists[i]) mGobLists[i]->SetActive(on);
  }
}

std::vector<std::string> PanelBook::UnlockedCards() const {
  std::vector<std::string> out = mUnlockedHumans;
  out.insert(out.end(), mUnlockedMonsters.begin(), mUnlockedMonsters.end());
  return out;
}
