// The card book, the new-card panel and the card cell they share.
#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/GameConfig.h"
#include "core/PlayerData.h"
#include "core/ResourceManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "tests/ui/PanelTestSupport.h"
#include "ui/CardCell.h"
#include "ui/LangText.h"
#include "ui/LanguageConfig.h"
#include "ui/PanelBook.h"
#include "ui/PanelNewCard.h"
#include "ui/TabButton.h"
#include "ui/UIUtils.h"

namespace {

// Checks the card book and the new-card panel, along with the cell that both of them fill. Opening
// the book reads the card list from the game configuration and the owned cards from the player
// data, so the tests change those first and then look at the cells. The new-card panel is opened
// first and given its card second; its tests then step frames to watch it enter and leave.
class PanelBookTest : public mf::test::PanelTest {
 protected:
  PanelBook* Open() { return ui->OpenUI<PanelBook>(); }
  // The cells of a page, in order.
  static std::vector<CardCell*> Cells(const mf::Ref<mf::Transform>& pPage) {
    return UIManager::GetChildList<CardCell>(pPage.Get());
  }
  static mf::Button* Tab(PanelBook& pBook, int pIndex) {
    return UIManager::GetChildGobList(pBook.mCtnTabs.Get())[pIndex]->GetComponent<mf::Button>();
  }
};

TEST_F(PanelBookTest, ANewPlayerSeesEveryCardWithOnlyTheFirstOfEachKindUnlocked) {
  PanelBook* book = Open();
  const GameConfig* config = GameConfig::Instance();
  ASSERT_EQ(config->CardList.size(), 20u);
  EXPECT_EQ(book->UnlockedCards(), (std::vector<std::string>{"Human_01", "Monster_01"}));

  // Every card of the configuration, in its order, on its kind's page.
  std::vector<std::string> humans, monsters;
  for (const CardData& card : config->CardList)
    (card.CardID.find("Human") != std::string::npos ? humans : monsters).push_back(card.CardID);
  for (auto [page, ids] :
       {std::pair{book->mCtnHuman, humans}, std::pair{book->mCtnMonster, monsters}}) {
    std::vector<CardCell*> cells = Cells(page);
    ASSERT_EQ(cells.size(), ids.size());
    for (size_t i = 0; i < cells.size(); ++i) {
      SCOPED_TRACE(ids[i]);
      const CardCell& cell = *cells[i];
      const CardData* data = config->GetCardData(ids[i]);
      EXPECT_EQ(cell.CardID(), ids[i]);
      EXPECT_EQ(cell.IsLocked(), i != 0);
      EXPECT_EQ(cell.mGobNormal->ActiveSelf(), i == 0);
      EXPECT_EQ(cell.mGobLock->ActiveSelf(), i != 0);
      EXPECT_EQ(cell.mTxtName->GetText(), LanguageConfig::GetText(ids[i]));
      EXPECT_EQ(cell.mTxtDamage->GetText(), UIUtils::NumForShort(data->Damage));
      EXPECT_EQ(cell.mTxtHp->GetText(), UIUtils::NumForShort(data->MaxHp));
      // An owned card shows its portrait, a locked one the portrait's silhouette.
      auto icon = ResourceManager::Instance()->LoadRes<mf::Sprite>("UI/Icon/" + ids[i]);
      ASSERT_NE(icon, nullptr);
      ASSERT_NE(icon->Silhouette(), nullptr);
      EXPECT_EQ(cell.mImgIcon->GetSprite(), i == 0 ? icon : icon->Silhouette());
    }
  }
}

TEST_F(PanelBookTest, TheFirstOpeningShowsTabZeroAndLaterOpeningsKeepTheLastTab) {
  PanelBook* book = Open();
  // Reads both lists together, so a tab change that shows the new list but leaves the old one
  // visible fails.
  auto shown = [&] {
    return std::pair{book->mGobLists[0]->ActiveSelf(), book->mGobLists[1]->ActiveSelf()};
  };
  auto tabOn = [&](int i) {
    return UIManager::GetChildList<TabButton>(book->mCtnTabs.Get())[i]->mGobOn->ActiveSelf();
  };
  EXPECT_EQ(book->CurIndex(), 0);
  EXPECT_EQ(shown(), std::pair(true, false));
  EXPECT_TRUE(tabOn(0));
  EXPECT_FALSE(tabOn(1));

  ASSERT_TRUE(Tab(*book, 1)->Click());
  EXPECT_EQ(book->CurIndex(), 1);
  EXPECT_EQ(shown(), std::pair(false, true));
  EXPECT_FALSE(tabOn(0));
  EXPECT_TRUE(tabOn(1));
  ASSERT_TRUE(book->mBtnClose->Click());
  EXPECT_FALSE(book->IsOpened());
  Open();
  EXPECT_EQ(book->CurIndex(), 1);
  EXPECT_EQ(shown(), std::pair(false, true));
}

TEST_F(PanelBookTest, CardsGainedSinceTheLastLookAreUnlockedAtTheNextOpening) {
  PanelBook* book = Open();
  // The cards are gained while the book is closed, so the next opening has to read the player data
  // again.
  book->Close();
  PlayerData::Instance()->GetCard("Monster_02");
  PlayerData::Instance()->GetCard("Human_05");
  Open();
  // Monster_02 was gained before Human_05 yet comes last: the list does not follow the order of
  // gaining.
  EXPECT_EQ(book->UnlockedCards(),
            (std::vector<std::string>{"Human_01", "Human_05", "Monster_01", "Monster_02"}));
  EXPECT_FALSE(Cells(book->mCtnMonster)[1]->IsLocked());
  EXPECT_TRUE(Cells(book->mCtnMonster)[1]->mGobNormal->ActiveSelf());
}

// A page with fewer or more cells than cards: cards past the cells are not shown, cells past
// the cards keep what they had, and a card of neither kind takes no cell.
TEST_F(PanelBookTest, CardsAndCellsThatDoNotMatchUp) {
  std::string error;
  auto config = GameConfig::Parse(R"({"IsDebug": false, "LevelCoinBase": 0, "LevelCoinGrow": 0,
      "BlockMaxLevel": 2, "UnitSpeed": 150.0, "LevelDataStrs": ["0_0_1"],
      "CardList": [
        {"CardID": "Human_01", "GroupNum": 1, "MaxHp": 10, "Damage": 1},
        {"CardID": "Monster_01", "GroupNum": 1, "MaxHp": 20, "Damage": 2},
        {"CardID": "Human_02", "GroupNum": 1, "MaxHp": 30, "Damage": 3},
        {"CardID": "Monster_02", "GroupNum": 1, "MaxHp": 40, "Damage": 4}]})",
                                  "test.json", error);
  ASSERT_NE(config, nullptr) << error;
  GameConfig::Unload();
  mf::Resources::Register("Config/GameConfig", [config] { return config; });

  mf::GameObject* root = content::ui::MakePanelRoot("Book", &ui->GetGameObject().GetTransform());
  auto* book = root->AddComponent<PanelBook>();
  auto page = [&](const char* pName, int pCells) {
    mf::GameObject* holder = mf::GameObject::Create(pName, &root->GetTransform());
    for (int i = 0; i < pCells; ++i)
      mf::GameObject::Create("Cell", &holder->GetTransform())->AddComponent<CardCell>();
    return &holder->GetTransform();
  };
  book->mCtnHuman = page("Humans", 1);
  book->mCtnMonster = page("Monsters", 3);
  root->SetActive(true);
  book->OnOpen();
  std::vector<CardCell*> humans = Cells(book->mCtnHuman);
  std::vector<CardCell*> monsters = Cells(book->mCtnMonster);
  EXPECT_EQ(humans[0]->CardID(), "Human_01");
  EXPECT_EQ(monsters[0]->CardID(), "Monster_01");
  EXPECT_EQ(monsters[1]->CardID(), "Monster_02");
  EXPECT_EQ(monsters[2]->CardID(), "") << "a cell past the cards is left alone";
  EXPECT_EQ(book->UnlockedCards(), (std::vector<std::string>{"Human_01", "Monster_01"}));
  EXPECT_EQ(book->CurIndex(), 0);
}

TEST_F(PanelBookTest, CardPicturesDifferByKindAndLevel) {
  std::set<const mf::Sprite*> seen;
  for (const CardData& card : GameConfig::Instance()->CardList) {
    auto sprite = ResourceManager::Instance()->LoadRes<mf::Sprite>("UI/Icon/" + card.CardID);
    ASSERT_NE(sprite, nullptr) << card.CardID;
    // insert reports false for a pointer already in the set, so two cards sharing one sprite
    // object fail here. Pixels are not compared.
    EXPECT_TRUE(seen.insert(sprite.get()).second);
  }
}

TEST_F(PanelBookTest, ACellOfAnUnknownCardChangesNothing) {
  PanelBook* book = Open();
  CardCell* cell = Cells(book->mCtnHuman)[0];
  cell->InitCell("Dragon_01", true);
  EXPECT_EQ(cell->CardID(), "Human_01");
  EXPECT_FALSE(cell->IsLocked());
  EXPECT_EQ(cell->mTxtName->GetText(), LanguageConfig::GetText("Human_01"));
}

TEST_F(PanelBookTest, ACardWithoutAPictureShowsNone) {
  // Removed before the opening, because that is when the cells load their pictures.
  mf::Resources::Unregister("UI/Icon/Human_02");
  PlayerData::Instance()->GetCard("Human_02");
  PanelBook* book = Open();
  CardCell* cell = Cells(book->mCtnHuman)[1];
  EXPECT_EQ(cell->mImgIcon->GetSprite(), nullptr);
  EXPECT_FALSE(cell->mImgIcon->IsEnabled());
  EXPECT_TRUE(Cells(book->mCtnHuman)[0]->mImgIcon->IsEnabled());
}

class PanelNewCardTest : public mf::test::PanelTest {
 protected:
  // A second call while the panel is leaving replaces the card and brings the same panel back.
  PanelNewCard* OpenWith(const std::string& pCardID) {
    PanelNewCard* panel = ui->OpenUI<PanelNewCard>();
    panel->InitCard(pCardID);
    return panel;
  }
  float Alpha(PanelNewCard& p) const { return p.mCvsBg->Alpha(); }
  mf::Vec2 Frame(PanelNewCard& p) const { return p.mRctBg->AnchoredPosition(); }
};

TEST_F(PanelNewCardTest, OpeningShowsTheCardUnlockedWhileItFadesAndRisesTogether) {
  PanelNewCard* panel = OpenWith("Monster_02");
  EXPECT_EQ(panel->CardID(), "Monster_02");
  EXPECT_EQ(panel->mCard->CardID(), "Monster_02");
  EXPECT_FALSE(panel->mCard->IsLocked());
  EXPECT_TRUE(panel->mCard->mGobNormal->ActiveSelf());
  EXPECT_EQ(panel->mCard->mTxtName->GetText(), LanguageConfig::GetText("Monster_02"));
  EXPECT_FLOAT_EQ(Alpha(*panel), 0);
  EXPECT_FLOAT_EQ(Frame(*panel).x, 0);
  EXPECT_FLOAT_EQ(Frame(*panel).y, -160);
  Frames(9);
  // Both on one curve: the fade's share of its way is the frame's share of its way.
  const float fadeShare = Alpha(*panel);
  // The frame travels from y = -160 to 100, which is 260 units. At y = -30 this gives 130 / 260 =
  // 0.5, directly comparable with an alpha that runs from 0 to 1.
  const float moveShare = (Frame(*panel).y + 160) / 260;
  EXPECT_GT(fadeShare, 0.1f);
  EXPECT_LT(fadeShare, 0.95f);
  EXPECT_NEAR(fadeShare, moveShare, 1e-4f);
  Frames(9);
  EXPECT_FLOAT_EQ(Alpha(*panel), 1);
  EXPECT_FLOAT_EQ(Frame(*panel).y, 100);
  EXPECT_FLOAT_EQ(Frame(*panel).x, 0);
}

TEST_F(PanelNewCardTest, TheCloseButtonFadesAndSinksThenClosesThePanel) {
  PanelNewCard* panel = OpenWith("Human_03");
  Frames(20);
  ASSERT_TRUE(panel->mBtnClose->Click());
  // Leaving lasts 18 frames: the panel is still open after 17 and closed by the next one.
  Frames(17);
  EXPECT_TRUE(panel->IsOpened()) << "still leaving";
  Frames(1);
  EXPECT_FALSE(panel->IsOpened());
  EXPECT_FLOAT_EQ(Alpha(*panel), 0);
  EXPECT_FLOAT_EQ(Frame(*panel).y, -160);
}

TEST_F(PanelNewCardTest, ACardGainedWhileThePanelLeavesKeepsItOpenWithTheNewCard) {
  PanelNewCard* panel = OpenWith("Human_02");
  Frames(20);
  panel->OnClickClose();
  // Ten of the 18 leaving frames have run when the second card arrives. The thirty that follow
  // outlast both the remaining eight and a full entrance, so a close still pending from the first
  // card would be caught.
  Frames(10);
  OpenWith("Human_03");
  Frames(30);
  EXPECT_TRUE(panel->IsOpened());
  EXPECT_EQ(panel->mCard->CardID(), "Human_03");
  EXPECT_FLOAT_EQ(Alpha(*panel), 1);
  EXPECT_FLOAT_EQ(Frame(*panel).y, 100);
}

// The card pops up from small while the glow behind it flares past its rest and settles; the
// reveal always ends with the card at its full size and the glow as built: played out, opened
// again halfway (a second card), or cut short by the close button.
TEST_F(PanelNewCardTest, TheCardIsRevealedAndAlwaysEndsShownAtRest) {
  PanelNewCard* closed = ui->GetUI<PanelNewCard>();
  ASSERT_TRUE(closed && closed->mImgGlow);
  // As the scene built it, before anything opened the panel.
  const float restAlpha = closed->mImgGlow->GetColor().a;
  PanelNewCard* panel = OpenWith("Monster_02");
  mf::Transform& card = panel->mCard->GetTransform();
  mf::Image& glow = *panel->mImgGlow;
  ASSERT_GT(restAlpha, 0.0f);
  ASSERT_LT(restAlpha, 1.0f);
  mf::Text& name = *panel->mCard->mTxtName;
  auto expectShown = [&] {
    EXPECT_FALSE(panel->IsRevealing());
    EXPECT_FLOAT_EQ(name.GetColor().a, 1) << "the words in full";
    EXPECT_FLOAT_EQ(card.LocalScale().x, 1);
    EXPECT_FLOAT_EQ(card.LocalScale().y, 1);
    EXPECT_FLOAT_EQ(glow.GetTransform().LocalScale().x, 1);
    EXPECT_FLOAT_EQ(glow.GetColor().a, restAlpha);
  };
  EXPECT_TRUE(panel->IsRevealing());
  EXPECT_LT(card.LocalScale().x, 0.5f) << "starts small";
  EXPECT_FLOAT_EQ(glow.GetColor().a, 0);
  EXPECT_FLOAT_EQ(name.GetColor().a, 0) << "the words wait for the card to grow";
  float largestGlow = 0, brightest = 0;
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    largestGlow = std::max(largestGlow, glow.GetTransform().LocalScale().x);
    brightest = std::max(brightest, glow.GetColor().a);
  }
  EXPECT_GT(largestGlow, 1.05f) << "flares past its rest size";
  EXPECT_GT(brightest, restAlpha + 0.2f);
  Frames(30);
  expectShown();

  // A second card while the first is still being revealed starts the reveal over.
  OpenWith("Monster_03");
  Frames(10);
  OpenWith("Monster_04");
  EXPECT_LT(card.LocalScale().x, 0.5f);
  Frames(60);
  expectShown();

  // Closed halfway, the card is whole while the panel fades away.
  OpenWith("Human_02");
  Frames(10);
  ASSERT_TRUE(panel->IsRevealing());
  ASSERT_TRUE(panel->mBtnClose->Click());
  expectShown();
  Frames(20);
  EXPECT_FALSE(panel->IsOpened());
}

// Every label the three builders put on screen has a text in each language the game speaks.
TEST_F(PanelBookTest, EveryLabelOfThesePanelsHasItsTextInEveryLanguage) {
  std::set<std::string> keys;
  // No panel is opened here; the labels are gathered from the objects as built. Labels that share
  // a key are checked once.
  for (LangText* lang : ui->GetGameObject().GetComponentsInChildren<LangText>(true))
    keys.insert(lang->Key);
  // Keeps the loops below from passing on an empty or nearly empty set.
  ASSERT_GE(keys.size(), 10u);
  const LanguageConfig* config = LanguageConfig::Instance();
  ASSERT_NE(config, nullptr);
  for (const std::string& key : keys) {
    const LanguageConfig::LanguageItem* item = nullptr;
    // The first item with the key counts; a later duplicate is ignored, even if it holds more
    // texts.
    for (const auto& i : config->Items)
      if (i.Key == key && !item) item = &i;
    ASSERT_NE(item, nullptr) << key;
    for (auto lang : {LanguageConfig::LanguageType::English, LanguageConfig::LanguageType::Chinese,
                      LanguageConfig::LanguageType::Japanese}) {
      bool has = false;
      for (const auto& text : item->LangStrs) has |= text.LangType == lang && !text.LString.empty();
      EXPECT_TRUE(has) << key << " in language " << static_cast<int>(lang);
    }
  }
}

}  // namespace
