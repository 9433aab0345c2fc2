// The preparation screen: prices and faces, buying for coins or for an advertisement, the full
// army, the bottom bar's slide, the recruit switch, the auto-merge stock, the focus and the
// buttons around the board.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PlayerData.h"
#include "device/AudioManager.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Pointer.h"
#include "platform/input/PointerRouter.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "sdk/ZebSDKManager.h"
#include "tests/support/DeviceRecorders.h"
#include "tests/support/TestSounds.h"
#include "tests/ui/PanelTestSupport.h"
#include "ui/LanguageConfig.h"
#include "ui/LevelDisplay.h"
#include "ui/PanelBook.h"
#include "ui/PanelMain.h"

namespace {

// The kind of unit a buy button is for, with everything that differs between the two.
struct Kind {
  const char* name;
  mf::Ref<mf::Button> PanelMain::*button;
  mf::Ref<mf::GameObject> PanelMain::*coinFace;
  mf::Ref<mf::GameObject> PanelMain::*adFace;
  mf::Ref<mf::Text> PanelMain::*priceText;
  std::function<void()> PanelMain::*granted;
  // Plain functions, not member function pointers: under g++ 12's sanitizers a call through
  // one of those on a fixture member stopped with a misaligned fixture pointer.
  int (*bought)(const PlayerData&);
  void (*setBought)(PlayerData&, int);
  const char* adPos;
};

const Kind kHuman{"human",
                  &PanelMain::mBtnHuman,
                  &PanelMain::mGobHumanNormal,
                  &PanelMain::mGobHumanAd,
                  &PanelMain::mTxtHumanPrice,
                  &PanelMain::DelHuman,
                  [](const PlayerData& p) { return p.HumanBoughtCount(); },
                  [](PlayerData& p, int n) { p.SetHumanBoughtCount(n); },
                  "Get_Human"};
const Kind kMonster{"monster",
                    &PanelMain::mBtnMonster,
                    &PanelMain::mGobMonsterNormal,
                    &PanelMain::mGobMonsterAd,
                    &PanelMain::mTxtMonsterPrice,
                    &PanelMain::DelMonster,
                    [](const PlayerData& p) { return p.MonsterBoughtCount(); },
                    [](PlayerData& p, int n) { p.SetMonsterBoughtCount(n); },
                    "Get_Monster"};

class PanelMainTest : public mf::test::PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    data = PlayerData::Instance();
    // Past the first two tutorials, so both buy buttons show.
    data->FinishGuide(0);
    data->FinishGuide(1);
  }

  PanelMain* Open() {
    main = ui->OpenUI<PanelMain>();
    // Wire the callbacks as the level flow does, counting what they are asked for.
    main->DelHuman = [this] { ++humans; };
    main->DelMonster = [this] { ++monsters; };
    main->DelStart = [this] { ++starts; };
    main->DelAutoMergeAdd = [this] { ++autoMergeAdds; };
    main->DelFocus = [this](bool pFocus) { focus.push_back(pFocus); };
    return main;
  }
  int Granted(const Kind& k) const { return k.granted == &PanelMain::DelHuman ? humans : monsters; }
  bool CoinFace(const Kind& k) const { return (main->*k.coinFace)->ActiveSelf(); }
  bool AdFace(const Kind& k) const { return (main->*k.adFace)->ActiveSelf(); }
  std::string Price(const Kind& k) const { return (main->*k.priceText)->GetText(); }
  mf::Button* Btn(const Kind& k) const { return (main->*k.button).Get(); }

  PlayerData* data = nullptr;
  PanelMain* main = nullptr;
  int humans = 0, monsters = 0, starts = 0, autoMergeAdds = 0;
  std::vector<bool> focus;
};

TEST_F(PanelMainTest, FirstUnitOfEachKindIsFreeWithTheCoinFaceAndNoCoinDrop) {
  for (const Kind* k : {&kHuman, &kMonster}) {
    SCOPED_TRACE(k->name);
    data->SetHumanBoughtCount(0);
    data->SetMonsterBoughtCount(0);
    auto sdk = RecordSdk();
    Open();
    ASSERT_EQ(data->Coin(), 0);
    EXPECT_EQ(Price(*k), "0");
    EXPECT_TRUE(CoinFace(*k));
    EXPECT_FALSE(AdFace(*k));
    EXPECT_TRUE(sdk->adButtonShows.empty()) << "nothing offered while both are free";

    ASSERT_TRUE(Btn(*k)->Click());
    EXPECT_EQ(Granted(*k), 1);
    EXPECT_EQ(k->bought(*data), 1);
    EXPECT_EQ(data->Coin(), 0);
    EXPECT_EQ(CoinChange(), "") << "a free unit shows no coin drop";
    EXPECT_TRUE(sdk->rewardRequests.empty());
    // The next one costs 200, which 0 coins do not cover: the advertisement is offered.
    EXPECT_EQ(Price(*k), "200");
    EXPECT_FALSE(CoinFace(*k));
    EXPECT_TRUE(AdFace(*k));
    EXPECT_EQ(sdk->adButtonShows, std::vector<std::string>{k->adPos});
  }
}

TEST_F(PanelMainTest, PaidUnitTakesItsPriceAndDropsTheCoins) {
  for (const Kind* k : {&kHuman, &kMonster}) {
    SCOPED_TRACE(k->name);
    k->setBought(*data, 1);
    data->SetCoin(1000);
    Open();
    ASSERT_TRUE(Btn(*k)->Click());
    EXPECT_EQ(data->Coin(), 800);
    EXPECT_EQ(k->bought(*data), 2);
    EXPECT_EQ(Granted(*k), 1);
    EXPECT_EQ(CoinChange(), "-200");
    EXPECT_EQ(Price(*k), "400");
  }
}

TEST_F(PanelMainTest, TheCoinsDecideTheFaceAtTheExactPrice) {
  struct Case {
    int coins;
    bool coinFace;
  };
  // 63 bought: the next one costs 63 x 200 = 12,600.
  for (Case c : {Case{12600, true}, Case{12599, false}}) {
    SCOPED_TRACE(c.coins);
    auto sdk = RecordSdk();
    data->SetHumanBoughtCount(63);
    data->SetMonsterBoughtCount(0);
    data->SetCoin(c.coins);
    Open();
    EXPECT_EQ(Price(kHuman), "12.6K");
    EXPECT_EQ(main->HumanPrice(), 12600);
    EXPECT_EQ(CoinFace(kHuman), c.coinFace);
    EXPECT_EQ(AdFace(kHuman), !c.coinFace);
    const std::vector<std::string> offered =
        c.coinFace ? std::vector<std::string>{} : std::vector<std::string>{"Get_Human"};
    EXPECT_EQ(sdk->adButtonShows, offered);
  }
}

TEST_F(PanelMainTest, UnitPaidByAnAdvertisementLeavesCoinsAndPrice) {
  for (const Kind* k : {&kHuman, &kMonster}) {
    SCOPED_TRACE(k->name);
    auto sdk = RecordSdk();
    k->setBought(*data, 5);
    data->SetCoin(999);
    Open();
    ASSERT_TRUE(AdFace(*k));
    ASSERT_TRUE(Btn(*k)->Click());
    EXPECT_EQ(sdk->rewardRequests, std::vector<std::string>{k->adPos});
    EXPECT_EQ(Granted(*k), 1);
    EXPECT_EQ(data->Coin(), 999);
    EXPECT_EQ(k->bought(*data), 5);
    EXPECT_EQ(Price(*k), "1000");
    EXPECT_EQ(CoinChange(), "");
  }
}

TEST_F(PanelMainTest, AFailedAdvertisementGivesNothing) {
  auto sdk = RecordSdk();
  sdk->answer = mf::test::SdkRecord::Answer::Fail;
  data->SetHumanBoughtCount(1);
  Open();
  ASSERT_TRUE(Btn(kHuman)->Click());
  EXPECT_EQ(sdk->rewardRequests, std::vector<std::string>{"Get_Human"});
  EXPECT_EQ(humans, 0);
  EXPECT_EQ(Tip(), LanguageConfig::GetText("NoAdsTip"));
}

TEST_F(PanelMainTest, WithoutAnAdLayerTheNoAdsTipShowsAndWithNoAdsSwitchTheUnitComesAtOnce) {
  data->SetHumanBoughtCount(1);
  Open();
  ZebSDKManager::Instance()->AttachImplementation(nullptr);
  ASSERT_TRUE(Btn(kHuman)->Click());
  EXPECT_EQ(humans, 0);
  EXPECT_EQ(Tip(), LanguageConfig::GetText("NoAdsTip"));

  ZebSDKManager::Instance()->IsNoAllAD = true;
  ASSERT_TRUE(Btn(kHuman)->Click());
  EXPECT_EQ(humans, 1);
  EXPECT_EQ(data->HumanBoughtCount(), 1);
}

TEST_F(PanelMainTest, AFullArmyOnlyShowsTheTip) {
  std::string army;
  for (int slot = 0; slot < 15; ++slot) army += (slot ? ";" : "") + std::to_string(slot) + "_0_1";
  data->SetArmyStr(army);
  data->SetCoin(5000);
  auto sdk = RecordSdk();
  Open();
  for (const Kind* k : {&kHuman, &kMonster}) {
    SCOPED_TRACE(k->name);
    ASSERT_TRUE(Btn(*k)->Click());
    EXPECT_EQ(Tip(), LanguageConfig::GetText("ArmyFull"));
    EXPECT_EQ(Granted(*k), 0);
    EXPECT_EQ(k->bought(*data), 0);
  }
  EXPECT_EQ(data->Coin(), 5000);
  EXPECT_TRUE(sdk->rewardRequests.empty());
  // Fourteen units leave room for one more.
  data->SetArmyStr(army.substr(0, army.rfind(';')));
  ASSERT_TRUE(Btn(kHuman)->Click());
  EXPECT_EQ(humans, 1);
}

TEST_F(PanelMainTest, AClickUsesTheAffordabilityOfTheLastRefresh) {
  auto sdk = RecordSdk();
  data->SetHumanBoughtCount(1);
  data->SetCoin(0);
  Open();
  ASSERT_TRUE(AdFace(kHuman));
  // Coins from a sale after the refresh: the face stays, and the click still asks for an ad.
  data->SetCoin(1000);
  EXPECT_TRUE(AdFace(kHuman));
  ASSERT_TRUE(Btn(kHuman)->Click());
  EXPECT_EQ(sdk->rewardRequests, std::vector<std::string>{"Get_Human"});
  EXPECT_EQ(data->Coin(), 1000);
  // The grant refreshed the buttons: now the coins count.
  EXPECT_TRUE(CoinFace(kHuman));
  ASSERT_TRUE(Btn(kHuman)->Click());
  EXPECT_EQ(data->Coin(), 800);
  EXPECT_EQ(data->HumanBoughtCount(), 2);
}

// The price on the button is what the player agreed to: a count changed behind the panel's
// back (a tool's) does not change what this click costs, only the next refresh's price.
TEST_F(PanelMainTest, AClickPaysThePriceOfTheLastRefresh) {
  for (const Kind* k : {&kHuman, &kMonster}) {
    SCOPED_TRACE(k->name);
    k->setBought(*data, 1);
    data->SetCoin(1000);
    Open();
    ASSERT_EQ(Price(*k), "200");
    k->setBought(*data, 4);
    ASSERT_TRUE(Btn(*k)->Click());
    EXPECT_EQ(data->Coin(), 800);
    EXPECT_EQ(k->bought(*data), 5);
    EXPECT_EQ(CoinChange(), "-200");
    EXPECT_EQ(Price(*k), "1000");
  }
}

TEST_F(PanelMainTest, ShowBottomSlidesTheBarLinearlyInAFifthOfASecond) {
  Open();
  mf::RectTransform* bar = main->mRctBottom.Get();
  ASSERT_FLOAT_EQ(bar->AnchoredPosition().y, 0);
  main->ShowBottom(false);
  Frames(6);
  EXPECT_NEAR(bar->AnchoredPosition().y, -300, 1) << "half way at 0.1 s: linear";
  Frames(6);
  EXPECT_FLOAT_EQ(bar->AnchoredPosition().y, -600);
  Frames(3);
  EXPECT_FLOAT_EQ(bar->AnchoredPosition().y, -600);
  main->ShowBottom(true);
  Frames(12);
  EXPECT_FLOAT_EQ(bar->AnchoredPosition().y, 0);
  // Turned round half way, it goes back from where it is and ends where it was sent.
  main->ShowBottom(false);
  Frames(6);
  main->ShowBottom(true);
  Frames(12);
  EXPECT_FLOAT_EQ(bar->AnchoredPosition().y, 0);
  EXPECT_FLOAT_EQ(bar->AnchoredPosition().x, 0);
}

TEST_F(PanelMainTest, DisabledRecruitButtonsStayVisibleAndTakeNoClick) {
  Open();
  main->EnableRecruitBtns(false);
  for (const Kind* k : {&kHuman, &kMonster}) {
    EXPECT_TRUE(Btn(*k)->GetGameObject().ActiveInHierarchy());
    EXPECT_FALSE(Btn(*k)->Click());
  }
  EXPECT_EQ(humans + monsters, 0);
  EXPECT_EQ(data->HumanBoughtCount(), 0);
  main->EnableRecruitBtns(true);
  EXPECT_TRUE(Btn(kHuman)->Click());
  EXPECT_TRUE(Btn(kMonster)->Click());
  EXPECT_EQ(humans + monsters, 2);
}

TEST_F(PanelMainTest, OpeningShowsTheLevelStockAndTheButtonsTheTutorialsHaveReached) {
  struct Case {
    std::vector<int32_t> guides;
    bool human, monster;
  };
  for (const Case& c : {Case{{}, false, false}, Case{{0}, true, false}, Case{{0, 1}, true, true}}) {
    data->SetFinishedGuideIndex(c.guides);
    Open();
    EXPECT_EQ(main->mBtnHuman->GetGameObject().ActiveSelf(), c.human);
    EXPECT_EQ(main->mBtnMonster->GetGameObject().ActiveSelf(), c.monster);
  }
  EXPECT_TRUE(main->mGobRedPoint->ActiveSelf());
  EXPECT_FALSE(main->mBtnMoreGames->GetGameObject().ActiveSelf());
  EXPECT_EQ(main->mLdpLevel->mTxtLevel->GetText(), LanguageConfig::Format("Level", {"1"}));

  // The auto-merge offer shows above the remote level (20 by default), with the stock.
  data->SetAutoMergeCount(12345);
  for (auto [level, shown] : {std::pair{20, false}, std::pair{21, true}}) {
    data->SetCurrentLevel(level);
    Open();
    EXPECT_EQ(main->mBtnAdAuto->GetGameObject().ActiveSelf(), shown) << level;
  }
  EXPECT_EQ(main->mTxtAutoCount->GetText(), "12.3K");
  EXPECT_EQ(main->mLdpLevel->mTxtLevel->GetText(), LanguageConfig::Format("Level", {"21"}));
}

TEST_F(PanelMainTest, TheAutoMergeAdvertisementAddsTheRemoteStockAndTellsTheBoard) {
  auto sdk = RecordSdk();
  data->SetCurrentLevel(30);
  data->SetAutoMergeCount(3);
  Open();
  ASSERT_TRUE(main->mBtnAdAuto->Click());
  EXPECT_EQ(sdk->rewardRequests, std::vector<std::string>{"Get_AutoMerge"});
  // AutoMergeAddCount is 20 in the local defaults.
  EXPECT_EQ(data->AutoMergeCount(), 23);
  EXPECT_EQ(main->mTxtAutoCount->GetText(), "23");
  EXPECT_EQ(autoMergeAdds, 1);
  // A stock at the top of the range stays there.
  data->SetAutoMergeCount(2147483640);
  main->GetAutoMerge();
  EXPECT_EQ(data->AutoMergeCount(), 2147483647);
}

TEST_F(PanelMainTest, TheBookOpensOverThePanelLogsItsEventAndTakesTheFocusUntilClosed) {
  auto sdk = RecordSdk();
  Open();
  ASSERT_TRUE(main->mBtnBook->Click());
  PanelBook* book = ui->GetUI<PanelBook>();
  EXPECT_TRUE(book->IsOpened());
  EXPECT_EQ(sdk->events, std::vector<std::string>{"Click_Handbook"});
  EXPECT_EQ(focus, std::vector<bool>{false});
  ASSERT_TRUE(book->mBtnClose->Click());
  EXPECT_FALSE(book->IsOpened());
  EXPECT_EQ(focus, (std::vector<bool>{false, true}));
}

TEST_F(PanelMainTest, StartButtonStartsAndTheBoostButtonIsHidden) {
  Open();
  ASSERT_TRUE(main->mBtnStart->Click());
  EXPECT_EQ(starts, 1);
  // The boost button has no function: the panel keeps it but hides it whenever it opens, so it
  // takes no click (and plays no sound).
  ASSERT_TRUE(main->mBtnBuff);
  EXPECT_FALSE(main->mBtnBuff->GetGameObject().ActiveInHierarchy());
  const auto& sounds = mf::test::Recorders().audio->Requests();
  const size_t before = sounds.size();
  EXPECT_FALSE(main->mBtnBuff->Click());
  EXPECT_EQ(sounds.size(), before);
  // Shown by hand, it is still a control without an action: only its click sound.
  main->mBtnBuff->GetGameObject().SetActive(true);
  ASSERT_TRUE(main->mBtnBuff->Click());
  ASSERT_EQ(sounds.size(), before + 1);
  EXPECT_EQ(sounds.back().clip, mf::test::TestClipName(AudioClipType::Click));
  EXPECT_EQ(starts + humans + monsters + autoMergeAdds, 1);
  // Opened again, it is hidden again.
  ui->CloseUI(main);
  Open();
  EXPECT_FALSE(main->mBtnBuff->GetGameObject().ActiveInHierarchy());
}

TEST_F(PanelMainTest, TheMoreGamesBadgeStaysOffForTheRunAndComesBackInTheNext) {
  auto sdk = RecordSdk();
  Open();
  EXPECT_FALSE(PanelMain::HasMoreGameClicked());
  main->OnClickMoreGame();
  EXPECT_TRUE(PanelMain::HasMoreGameClicked());
  EXPECT_FALSE(main->mGobRedPoint->ActiveSelf());
  EXPECT_EQ(sdk->moreGames.size(), 1u);
  // A new level: a fresh scene, the same run.
  mf::GameObject::Destroy(&ui->GetGameObject());
  Frames(1);
  BuildCanvas();
  Open();
  EXPECT_FALSE(main->mGobRedPoint->ActiveSelf());
  // A new run starts without the click.
  Restart();
  BuildCanvas();
  Open();
  EXPECT_FALSE(PanelMain::HasMoreGameClicked());
  EXPECT_TRUE(main->mGobRedPoint->ActiveSelf());
}

// The boards are picked where no UI target is hit: the open main panel must leave the middle
// of the screen to them, and its buttons must be reachable by a finger.
TEST_F(PanelMainTest, TheMiddleOfTheScreenIsLeftToTheBoardsAndTheButtonsTakeTheirTouches) {
  data->SetCurrentLevel(25);  // the auto-merge button shows too
  Open();
  Frames(1);
  mf::EventSystem* events = mf::EventSystem::Current();
  // Where the two boards are: from the bottom bar's top up to past the enemy's back row.
  for (float y = 440; y <= 1440; y += 40)
    for (float x = 20; x <= 1060; x += 40)
      EXPECT_TRUE(events->RaycastAll({x, y}).empty()) << "a UI target at " << x << ", " << y;

  for (mf::Button* button :
       {main->mBtnHuman.Get(), main->mBtnMonster.Get(), main->mBtnStart.Get(),
        main->mBtnAdAuto.Get(), main->mBtnBook.Get(), main->mBtnSettings.Get()}) {
    SCOPED_TRACE(button->GetGameObject().Name());
    const mf::Rect r = static_cast<mf::RectTransform&>(button->GetTransform()).CanvasRect();
    EXPECT_GE(r.x, content::ui::kSafeMargin - 0.5f);
    EXPECT_LE(r.x + r.width, 1080 - content::ui::kSafeMargin + 0.5f);
    EXPECT_GE(r.y, content::ui::kSafeMargin - 0.5f);
    EXPECT_LE(r.y + r.height, 1920 - content::ui::kSafeMargin + 0.5f);
    const mf::UiHit top = events->RaycastTop({r.x + r.width / 2, r.y + r.height / 2});
    ASSERT_NE(top.object, nullptr);
    EXPECT_EQ(mf::PointerRouter::UiHandlerFor(top.object), &button->GetGameObject());
  }

  // A finger on the human button buys a unit through the pointer router.
  const mf::Rect r = static_cast<mf::RectTransform&>(main->mBtnHuman->GetTransform()).CanvasRect();
  mf::Pointer::Report({r.x + r.width / 2, r.y + r.height / 2}, true);
  Frames(1);
  mf::Pointer::Report({r.x + r.width / 2, r.y + r.height / 2}, false);
  Frames(1);
  EXPECT_EQ(humans, 1);
}

}  // namespace
