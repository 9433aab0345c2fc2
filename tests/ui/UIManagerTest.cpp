// The panel registry: lookup, opening, closing and the focus stack.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "tests/support/EngineFixture.h"
#include "ui/UIManager.h"

namespace {

// Where the panels below write their hooks. They use it without a null check, so a hook may run
// only between the fixture's SetUp and TearDown.
std::vector<std::string>* gLog = nullptr;

// Logs its hooks in call order. OnClose is not overridden, so a closing leaves no entry of its
// own.
class PanelA : public BasePanel {
 public:
  void OnOpen() override { gLog->push_back("A.open"); }
  void OnFocus(bool pFocus) override { gLog->push_back(pFocus ? "A.focus" : "A.blur"); }
};
class PanelB : public BasePanel {
 public:
  void OnOpen() override { gLog->push_back("B.open"); }
  void OnFocus(bool pFocus) override { gLog->push_back(pFocus ? "B.focus" : "B.blur"); }
};
class PanelLoose : public BasePanel {
 public:
  void OnOpen() override { gLog->push_back("L.open"); }
  void OnFocus(bool pFocus) override { gLog->push_back(pFocus ? "L.focus" : "L.blur"); }
};
// Has no object in the fixture's scene, so a lookup misses until a test adds one.
class PanelAbsent : public BasePanel {};

class UIManagerTest : public mf::test::EngineTest {
 protected:
  void SetUp() override {
    mf::test::EngineTest::SetUp();
    gLog = &mLog;
    mf::GameObject* canvas = mf::GameObject::Create("Canvas");
    ui = canvas->AddComponent<UIManager>();
    a = Panel<PanelA>(canvas, "PanelA");
    b = Panel<PanelB>(canvas, "PanelB");
    loose = Panel<PanelLoose>(canvas, "PanelLoose");
    // Must be set before the panel is first opened, as opening is what puts a panel on the stack.
    loose->IsStack = false;
  }
  void TearDown() override {
    gLog = nullptr;
    mf::test::EngineTest::TearDown();
  }
  template <class T>
  T* Panel(mf::GameObject* pCanvas, const char* pName) {
    // Created inactive, so the panel counts as closed until the manager opens it.
    mf::GameObject* go = mf::GameObject::CreateInactive(pName, &pCanvas->GetTransform());
    return go->AddComponent<T>();
  }
  std::vector<BasePanel*> Stack() const { return ui->Stack(); }

  std::vector<std::string> mLog;
  UIManager* ui = nullptr;
  PanelA* a = nullptr;
  PanelB* b = nullptr;
  PanelLoose* loose = nullptr;
};

TEST_F(UIManagerTest, GetUIFindsInactivePanelsAndCachesEvenAMiss) {
  EXPECT_EQ(ui->GetUI<PanelA>(), a);
  EXPECT_FALSE(a->IsOpened());
  EXPECT_EQ(ui->GetUI<PanelAbsent>(), nullptr);
  // A panel of that type appearing later is not found: the first answer stands.
  mf::GameObject* late =
      mf::GameObject::CreateInactive("Late", &ui->GetGameObject().GetTransform());
  late->AddComponent<PanelAbsent>();
  EXPECT_EQ(ui->GetUI<PanelAbsent>(), nullptr);
  // Looking a panel up neither opens it nor runs its hooks.
  EXPECT_TRUE(mLog.empty());
}

TEST_F(UIManagerTest, ClosingTheTopGivesTheFocusBack) {
  ui->OpenUI<PanelA>();
  ui->OpenUI<PanelB>();
  // The new panel's OnOpen runs before the covered one loses the focus. A panel that opens gets no
  // focus call, only its OnOpen.
  EXPECT_EQ(mLog, (std::vector<std::string>{"A.open", "B.open", "A.blur"}));
  mLog.clear();
  ui->CloseUI<PanelB>();
  // B is closed without a blur; only the panel that becomes the top again is told.
  EXPECT_EQ(mLog, std::vector<std::string>{"A.focus"});
  EXPECT_EQ(Stack(), std::vector<BasePanel*>{a});
}

TEST_F(UIManagerTest, ClosingBelowTheTopTellsNobody) {
  ui->OpenUI<PanelA>();
  ui->OpenUI<PanelB>();
  mLog.clear();
  ui->CloseUI<PanelA>();
  // B was the top before and still is, so no focus changes hands.
  EXPECT_TRUE(mLog.empty());
  EXPECT_EQ(Stack(), std::vector<BasePanel*>{b});
}

TEST_F(UIManagerTest, ReopeningAPanelMovesItToTheTop) {
  ui->OpenUI<PanelA>();
  ui->OpenUI<PanelB>();
  mLog.clear();
  EXPECT_EQ(ui->OpenUI<PanelA>(), a);
  EXPECT_EQ(mLog, (std::vector<std::string>{"A.open", "B.blur"}));
  // A is moved and not added twice, so each panel stands in the stack once.
  EXPECT_EQ(Stack(), (std::vector<BasePanel*>{b, a}));
}

TEST_F(UIManagerTest, UnstackedPanelsTouchNeitherStackNorFocus) {
  ui->OpenUI<PanelA>();
  mLog.clear();
  EXPECT_EQ(ui->OpenUI<PanelLoose>(), loose);
  EXPECT_TRUE(loose->IsOpened());
  ui->CloseUI(loose);
  EXPECT_FALSE(loose->IsOpened());
  EXPECT_EQ(mLog, std::vector<std::string>{"L.open"});
  EXPECT_EQ(Stack(), std::vector<BasePanel*>{a});
  ui->OpenUI<PanelLoose>();
  ui->CloseUI<PanelA>();
  // The stack is empty now, and the loose panel, though open, does not count as covering anything.
  EXPECT_FALSE(ui->IsUICovered());
  EXPECT_TRUE(loose->IsOpened());
}

TEST_F(UIManagerTest, OpenPanelsListsOpenOnesInOpeningOrder) {
  ui->OpenUI<PanelB>();
  ui->OpenUI<PanelLoose>();
  ui->OpenUI<PanelA>();
  ui->OpenUI<PanelB>();
  ui->CloseUI<PanelLoose>();
  // Opening B again moves it behind A, and closing the loose panel takes it out: B, L, A becomes
  // L, A, B and then A, B.
  EXPECT_EQ(ui->OpenPanels(), (std::vector<BasePanel*>{a, b}));
}

}  // namespace
