// Every text of every panel fits its rectangle in each of the game's languages: the scene is
// built in the language, each panel is filled with the widest values it shows in play (a long
// level number, prices and rewards in their longest short form, every card's name, the sell
// question, every tip), and each text's measured block at the size it is drawn at (its own, or
// less when it shrinks to fit) must lie inside its rectangle, and a text that shrinks must stay
// readable (at least content::ui::kLegibleFraction of its size). A failure names the language,
// the panel and the object.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "content/Scenes.h"
#include "content/ui/UiKit.h"
#include "core/GameConfig.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Font.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/support/GameFixture.h"
#include "ui/CardCell.h"
#include "ui/LanguageConfig.h"
#include "ui/LevelDisplay.h"
#include "ui/PanelBook.h"
#include "ui/PanelDialog.h"
#include "ui/PanelGame.h"
#include "ui/PanelMain.h"
#include "ui/PanelNewCard.h"
#include "ui/PanelResult.h"
#include "ui/PanelSettings.h"
#include "ui/PanelTips.h"
#include "ui/PanelTopBar.h"
#include "ui/ResShower.h"
#include "ui/UIManager.h"
#include "ui/UIUtils.h"

namespace mf::test {
namespace {

// The widest short forms a count takes ("888.8M"), and a level a long-time player reaches.
constexpr int kWidestCount = 888'888'888;
constexpr int kFarLevel = 999;
// Half a pixel: measuring and layout round differently.
constexpr float kSlack = 0.5f;
const char* const kTipKeys[] = {"ArmyEmpty", "ArmyFull", "NoAdsTip", "SaveFailedTip"};

// "PanelMain/SafeArea/mBtnBook/Label": the object's path below the canvas.
std::string PathOf(const GameObject& pObject) {
  std::string path = pObject.Name();
  for (Transform* t = pObject.GetTransform().GetParent(); t && t->GetParent(); t = t->GetParent())
    path = t->GetGameObject().Name() + "/" + path;
  return path;
}

// The texts of pRoot's tree, active or not, whose block at their drawn size overflows their
// rectangle or which shrink below a readable size, each described on one line.
std::vector<std::string> Overflows(const GameObject& pRoot) {
  std::vector<std::string> out;
  auto font = Font::Default();
  if (!font) return {"no font: " + Font::LastError()};
  for (Text* text : pRoot.GetComponentsInChildren<Text>(true)) {
    if (text->GetText().empty()) continue;
    const auto* rect = dynamic_cast<const RectTransform*>(&text->GetTransform());
    if (!rect) continue;
    const Rect r = rect->CanvasRect();
    const auto size = static_cast<float>(text->DrawnFontSize());
    int lines = 1;
    for (char c : text->GetText()) lines += c == '\n';
    const float width = font->MeasureWidth(text->GetText(), size);
    const float height = size + static_cast<float>(lines - 1) * (size + font->LineGap(size));
    const std::string what = PathOf(text->GetGameObject()) + " \"" + text->GetText() + "\": ";
    if (size < content::ui::kLegibleFraction * static_cast<float>(text->FontSize()))
      out.push_back(what + "shrunk from " + std::to_string(text->FontSize()) + " to " +
                    std::to_string(text->DrawnFontSize()));
    if (width <= r.width + kSlack && height <= r.height + kSlack) continue;
    out.push_back(what + std::to_string(std::lround(width)) + "x" +
                  std::to_string(std::lround(height)) + " in " +
                  std::to_string(std::lround(r.width)) + "x" +
                  std::to_string(std::lround(r.height)));
  }
  return out;
}

class PanelTextFitTest : public GameTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Application::SetSystemLanguage(GetParam());
    content::BuildGameScene();
    mUi = UIManager::Instance();
    ASSERT_NE(mUi, nullptr);
    Frames(2);
  }
  GameObject* Canvas() const { return &mUi->GetGameObject(); }
  // Runs the start hooks (the localized labels fill in) and checks every text under the canvas;
  // each overflow is told once, at the first filling that shows it.
  void ExpectAllFit(const std::string& pWhat) {
    Frames(2);
    for (const std::string& line : Overflows(*Canvas()))
      if (mTold.insert(line).second)
        ADD_FAILURE() << "[" << GetParam() << ", " << pWhat << "] " << line;
  }
  UIManager* mUi = nullptr;
  std::set<std::string> mTold;
};

TEST_P(PanelTextFitTest, EveryPanelFitsItsWidestValues) {
  // The preparation screen at a far level with the dearest prices, the coin counter full.
  auto* main = mUi->OpenUI<PanelMain>();
  ASSERT_NE(main, nullptr);
  main->mLdpLevel->Init(kFarLevel);
  main->mTxtHumanPrice->SetText(UIUtils::NumForShort(kWidestCount));
  main->mTxtMonsterPrice->SetText(UIUtils::NumForShort(kWidestCount));
  // The stock of automatic merges: a few come with each advertisement watched.
  main->mTxtAutoCount->SetText("999");
  auto* top = mUi->OpenUI<PanelTopBar>();
  ASSERT_NE(top, nullptr);
  top->mShower->RefreshCoin(kWidestCount);

  // Every card of the book, both pages, locked and owned.
  mUi->OpenUI<PanelBook>();
  mUi->OpenUI<PanelSettings>();

  // The sell question with the dearest price.
  auto* dialog = mUi->OpenUI<PanelDialog>();
  ASSERT_NE(dialog, nullptr);
  dialog->Init(LanguageConfig::GetText("Caution"),
               LanguageConfig::Format("SellUnit", {UIUtils::NumForShort(kWidestCount), "20"}),
               nullptr, nullptr);

  auto* fight = mUi->OpenUI<PanelGame>();
  ASSERT_NE(fight, nullptr);
  fight->mTxtSpeed->SetText("x 2");

  auto* result = mUi->OpenUI<PanelResult>();
  ASSERT_NE(result, nullptr);
  result->mTxtCoin->SetText("+" + UIUtils::NumForShort(kWidestCount));
  result->mTxtAdCoin->SetText(UIUtils::NumForShort(kWidestCount));
  ExpectAllFit("widest values");

  // The book's cells and the new card with each card's name, owned and locked.
  auto* book = mUi->GetUI<PanelBook>();
  auto* newCard = mUi->OpenUI<PanelNewCard>();
  ASSERT_NE(book, nullptr);
  ASSERT_NE(newCard, nullptr);
  // Measured at rest: while the card pops up it is scaled, and its texts with it.
  for (int i = 0; i < 600 && newCard->IsRevealing(); ++i) Frames(1);
  ASSERT_FALSE(newCard->IsRevealing());
  std::vector<CardCell*> cells = book->GetGameObject().GetComponentsInChildren<CardCell>(true);
  ASSERT_FALSE(cells.empty());
  for (const CardData& card : GameConfig::Instance()->CardList) {
    for (bool locked : {false, true}) {
      for (CardCell* cell : cells) cell->InitCell(card.CardID, locked);
      newCard->mCard->InitCell(card.CardID, locked);
      ExpectAllFit(card.CardID + (locked ? " locked" : " owned"));
    }
  }
}

TEST_P(PanelTextFitTest, EveryTipFitsItsStrip) {
  for (const char* key : kTipKeys) {
    auto* tips = mUi->OpenUI<PanelTips>();
    ASSERT_NE(tips, nullptr);
    tips->ShowTips(LanguageConfig::GetText(key));
    ExpectAllFit(std::string("tip ") + key);
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, PanelTextFitTest, ::testing::Values("en", "zh", "ja"));

}  // namespace
}  // namespace mf::test
