#pragma once
// The card book: every card of the configuration in two tabs (humans, monsters), cards not
// yet owned shown locked. It remembers its tab between openings.
#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "ui/BasePanel.h"

namespace mf {
class Button;
class GameObject;
class Transform;
}  // namespace mf
class CardCell;
class TabButton;

class PanelBook : public BasePanel {
 public:
  // Widgets, set by the scene.
  mf::Ref<mf::Button> mBtnClose;
  mf::Ref<mf::Transform> mCtnTabs;
  std::vector<mf::Ref<mf::GameObject>> mGobLists;
  mf::Ref<mf::Transform> mCtnHuman, mCtnMonster;

  void OnOpen() override;
  void OnClickTab(int pIndex);
  int CurIndex() const { return mCurIndex; }
  // The card IDs the last filling showed unlocked, in cell order (humans, then monsters).
  std::vector<std::string> UnlockedCards() const;

 protected:
  void OnCreate() override;

 private:
  std::vector<mf::Ref<TabButton>> mTabs;
  std::vector<mf::Ref<CardCell>> mHumanCells, mMonsterCells;
  int mCurIndex = -1;
  // What the last filling showed unlocked, per page in cell order.
  std::vector<std::string> mUnlockedHumans, mUnlockedMonsters;
};
