#pragma once
// A game canvas for panel tests: the manager on a screen-space canvas with the main panel, the
// card book and the new-card panel from their builders, and a plain top bar and tip panel
// (enough to watch a coin drop and a tip), plus an SDK implementation that records what the
// panels report and answers rewarded requests as the test says.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/ui/PanelBuilders.h"
#include "content/ui/UiKit.h"
#include "core/PlayerData.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "sdk/IZebSDK.h"
#include "sdk/ZebSDKManager.h"
#include "tests/support/GameFixture.h"
#include "ui/PanelTips.h"
#include "ui/PanelTopBar.h"
#include "ui/ResShower.h"
#include "ui/UIManager.h"

namespace mf::test {

// What the panels told the SDK layer, and how rewarded requests end.
struct SdkRecord {
  std::vector<std::string> events;          // LogEvent's event names, in order
  std::vector<std::string> adButtonShows;   // LogRewardAdBtnShow's positions
  std::vector<std::string> rewardRequests;  // PlayRewardAd's positions
  std::vector<std::string> moreGames;       // one entry per OpenMoreGame
  enum class Answer { Reward, Fail } answer = Answer::Reward;
};

class RecordingSdk : public Qirvo::IZebSDK {
 public:
  explicit RecordingSdk(std::shared_ptr<SdkRecord> pRecord) : mRecord(std::move(pRecord)) {}
  void InitSDK(const std::function<void()>& pInit) override {
    if (pInit) pInit();
  }
  void SetGameFocusListener(const std::function<void(bool)>&) override {}
  Qirvo::AppChannel GetChannel() override { return Qirvo::AppChannel::None; }
  void PlayRewardAd(const std::string& pPos, const std::function<void(bool)>& pReward,
                    const std::function<void()>& pFailed) override {
    mRecord->rewardRequests.push_back(pPos);
    if (mRecord->answer == SdkRecord::Answer::Reward) {
      if (pReward) pReward(true);
    } else if (pFailed) {
      pFailed();
    }
  }
  bool IsReadyRewardAd() override { return mRecord->answer == SdkRecord::Answer::Reward; }
  void LogEvent(const std::string& pEvent) override { mRecord->events.push_back(pEvent); }
  void LogEvent(const std::string& pEvent, const std::string&, const std::string&) override {
    mRecord->events.push_back(pEvent);
  }
  void LogEvent(const std::string& pEvent, const std::string&, const std::string&,
                const std::string&, const std::string&) override {
    mRecord->events.push_back(pEvent);
  }
  void LogEvent(const std::string& pEvent, const std::map<std::string, std::string>&) override {
    mRecord->events.push_back(pEvent);
  }
  void NotifyGameStart(int) override {}
  void NotifyGameStart(const std::string&) override {}
  bool NotifyGameEnd(int, bool) override { return true; }
  bool NotifyGameEnd(const std::string&, bool) override { return true; }
  void LogRewardAdBtnShow(const std::string& pPos) override {
    mRecord->adButtonShows.push_back(pPos);
  }
  void LogTrackingEvent(Qirvo::TrackingEventType) override {}
  std::string GetConfigStr(const std::string&, const std::string& pDefault) override {
    return pDefault;
  }
  int GetConfigInt(const std::string&, int pDefault) override { return pDefault; }
  bool GetConfigBool(const std::string&, bool pDefault) override { return pDefault; }
  void Review() override {}
  void OpenPrivacyURL() override {}
  void OpenUserTermURL() override {}
  void OpenMoreGame() override { mRecord->moreGames.push_back("more"); }
  void OpenUrlByBrowser(const std::string&) override {}
  void Shake(int, float) override {}

 private:
  std::shared_ptr<SdkRecord> mRecord;
};

class PanelTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    BuildCanvas();
  }

  // The canvas of this run (again after Restart()).
  void BuildCanvas() {
    content::ui::RegisterUiContent();
    GameObject* canvas = GameObject::CreateWith<RectTransform>("UICanvas");
    canvas->AddComponent<Canvas>();
    ui = canvas->AddComponent<UIManager>();
    Transform* root = &canvas->GetTransform();
    content::ui::BuildPanelMain(root);
    BuildTopBar(root);
    content::ui::BuildPanelBook(root);
    content::ui::BuildPanelNewCard(root);
    BuildTips(root);
  }

  // Rewarded requests and reports go to a recorder from now on.
  std::shared_ptr<SdkRecord> RecordSdk() {
    auto record = std::make_shared<SdkRecord>();
    ZebSDKManager::Instance()->AttachImplementation(std::make_unique<RecordingSdk>(record));
    return record;
  }

  // The tip on screen, "" when none.
  std::string Tip() { return ui->GetUI<PanelTips>()->ShownText(); }
  // The coin change label of the top bar ("" until a change pops).
  std::string CoinChange() {
    return ui->GetUI<PanelTopBar>()->mShower->mTxtCurrencyChange->GetText();
  }

  // The first descendant of pRoot named pName, depth first, or null.
  static GameObject* Find(GameObject* pRoot, const std::string& pName) {
    for (GameObject* child : UIManager::GetChildGobList(&pRoot->GetTransform())) {
      if (child->Name() == pName) return child;
      if (GameObject* found = Find(child, pName)) return found;
    }
    return nullptr;
  }

  UIManager* ui = nullptr;

 private:
  static void BuildTopBar(Transform* pCanvas) {
    GameObject* root = content::ui::MakePanelRoot("PanelTopBar", pCanvas);
    auto* bar = root->AddComponent<PanelTopBar>();
    bar->IsStack = false;
    auto* shower = root->AddComponent<ResShower>();
    bar->mShower = shower;
    shower->mRctBg =
        content::ui::Place("mRctBg", &root->GetTransform(), {0.5f, 1}, {0, -40}, {300, 100});
    shower->mRctCurrencyIcon =
        content::ui::Place("mRctCurrencyIcon", shower->mRctBg.Get(), {0, 0.5f}, {0, 0}, {80, 80});
    shower->mTxtCurrency =
        content::ui::MakeText("mTxtCurrency", shower->mRctBg.Get(), {0.5f, 0.5f}, {0, 0}, {200, 80},
                              "", 40, content::ui::Palette::White);
    shower->mTxtCurrencyChange =
        content::ui::MakeText("mTxtCurrencyChange", shower->mRctBg.Get(), {0.5f, 0}, {0, -60},
                              {200, 60}, "", 36, content::ui::Palette::White);
  }
  static void BuildTips(Transform* pCanvas) {
    GameObject* root = content::ui::MakePanelRoot("PanelTips", pCanvas);
    auto* tips = root->AddComponent<PanelTips>();
    tips->IsStack = false;
    tips->mMoveVal1 = 60;
    tips->mMoveVal2 = 120;
    tips->mTxtTips =
        content::ui::MakeText("mTxtTips", &root->GetTransform(), {0.5f, 0.5f}, {0, 200}, {900, 100},
                              "", 40, content::ui::Palette::White);
    tips->mTxtTips->GetGameObject().SetActive(false);
  }
};

}  // namespace mf::test
