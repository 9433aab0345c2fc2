// The player hears that their progress cannot be saved: once for each spell of failed saves,
// in the scene where it happens or, when no tip could be shown then, as the next scene starts.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "content/ui/PanelBuilders.h"
#include "core/PlayerData.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/GameFixture.h"
#include "ui/LanguageConfig.h"
#include "ui/PanelTips.h"
#include "ui/UIManager.h"

namespace {

class SaveFailureTipTest : public mf::test::GameTest {
 protected:
  // A scene's canvas with its panel manager and the tip panel; it starts with the next frame.
  void BuildScene() {
    mf::GameObject* go = mf::GameObject::CreateWith<mf::RectTransform>("Canvas");
    auto& rect = static_cast<mf::RectTransform&>(go->GetTransform());
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    go->AddComponent<mf::Canvas>();
    go->AddComponent<UIManager>();
    content::ui::BuildPanelTips(&go->GetTransform());
    mScene = go;
  }
  void EndScene() {
    mf::GameObject::Destroy(mScene);
    Frames(1);
  }
  std::string Shown() {
    UIManager* ui = UIManager::Instance();
    PanelTips* tips = ui ? ui->GetUI<PanelTips>() : nullptr;
    return tips ? tips->ShownText() : "";
  }
  // A save folder nobody can write into, root included: a file where it should be.
  void BreakSaves() {
    std::filesystem::remove_all(DataDir() / "save");
    mf::test::WriteBytes(DataDir() / "save", "in the way");
  }
  void MendSaves() { std::filesystem::remove(DataDir() / "save"); }

  mf::GameObject* mScene = nullptr;
};

TEST_F(SaveFailureTipTest, ThePlayerIsToldOnceForEachSpellOfFailedSaves) {
  PlayerData* p = PlayerData::Instance();
  BuildScene();
  Frames(1);
  const std::string tip = LanguageConfig::GetText("SaveFailedTip");
  ASSERT_NE(tip, "SaveFailedTip") << "the texts have the key";

  BreakSaves();
  p->SetCoin(5);
  EXPECT_EQ(Shown(), tip) << "told at the first save that fails";
  Frames(150);
  ASSERT_EQ(Shown(), "") << "the tip is gone after its 2 s";
  p->SetCoin(6);
  p->AddCoin(10);
  EXPECT_EQ(Shown(), "") << "the same spell is not told twice";

  MendSaves();
  p->SetCoin(7);
  BreakSaves();
  p->SetCoin(8);
  EXPECT_EQ(Shown(), tip) << "saving worked in between: a new spell is told again";
}

TEST_F(SaveFailureTipTest, AFailureBeforeAnyTipCouldShowIsToldAsTheNextSceneStarts) {
  BreakSaves();
  PlayerData::Instance()->SetCoin(5);  // start-up: no scene, no panels
  BuildScene();
  EXPECT_EQ(Shown(), "");
  Frames(1);
  EXPECT_EQ(Shown(), LanguageConfig::GetText("SaveFailedTip"));
  // The spell goes on into the next scene, which says nothing more of it.
  EndScene();
  BuildScene();
  Frames(1);
  PlayerData::Instance()->SetCoin(6);
  EXPECT_EQ(Shown(), "");
}

TEST_F(SaveFailureTipTest, TheTipIsWrittenInEveryLanguageOfTheGame) {
  std::set<std::string> texts;
  for (const char* lang : {"en", "zh", "ja"}) {
    mf::Application::SetSystemLanguage(lang);
    texts.insert(LanguageConfig::GetText("SaveFailedTip"));
  }
  EXPECT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts.count("SaveFailedTip"), 0u);
}

}  // namespace
