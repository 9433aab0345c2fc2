#pragma once
// The preparation screen: level dots, the two buy buttons with their prices, the start button,
// the auto-merge ad button with its stock, settings and card book. The level flow sets the five
// callbacks when it opens the panel.
#include <functional>

#include "platform/engine/Ref.h"
#include "ui/BasePanel.h"

namespace mf {
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace mf
class LevelDisplay;

class PanelMain : public BasePanel {
 public:
  std::function<void()> DelStart;
  std::function<void()> DelHuman;
  std::function<void()> DelMonster;
  std::function<void()> DelAutoMergeAdd;
  std::function<void(bool)> DelFocus;

  // Widgets, set by the scene.
  mf::Ref<LevelDisplay> mLdpLevel;
  mf::Ref<mf::GameObject> mGobRedPoint;
  mf::Ref<mf::Button> mBtnSettings, mBtnBook, mBtnMoreGames, mBtnBuff, mBtnAdAuto, mBtnStart,
      mBtnHuman, mBtnMonster;
  mf::Ref<mf::Text> mTxtAutoCount, mTxtHumanPrice, mTxtMonsterPrice;
  mf::Ref<mf::GameObject> mGobHumanNormal, mGobMonsterNormal, mGobHumanAd, mGobMonsterAd;
  mf::Ref<mf::RectTransform> mRctBottom;

  // Set by the more-games button; lasts for the run (the current engine's), never saved.
  static bool HasMoreGameClicked();

  void RefreshButtons();
  void RefreshAutoMerge();
  // Both buy buttons stop (or start again) taking clicks; they stay visible.
  void EnableRecruitBtns(bool pEnabled);
  // Slides the bottom bar to anchored y 0 (true) or -600 (false) in 0.2 s, linear.
  void ShowBottom(bool pHide);
  void GetHuman();
  void GetMonster();
  void GetAutoMerge();

  int HumanPrice() const { return mHumanPrice; }
  int MonsterPrice() const { return mMonsterPrice; }
  bool HumanAfford() const { return mHumanAfford; }
  bool MonsterAfford() const { return mMonsterAfford; }

  void OnOpen() override;
  void OnFocus(bool pFocus) override;

  void OnClickSettings();
  void OnClickBook();
  void OnClickMoreGame();
  void OnClickBuff();
  void OnClickAdAuto();
  void OnClickStart();
  void OnClickHuman();
  void OnClickMonster();

 protected:
  // Binds the eight buttons.
  void OnCreate() override;

 private:
  int mHumanPrice = 0;
  int mMonsterPrice = 0;
  bool mHumanAfford = false;
  bool mMonsterAfford = false;
};
