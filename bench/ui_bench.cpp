// Speed of the UI hit test: one ray cast at a point of a full game screen, against the same
// screen with only the main panel open (the baseline, in the same run), so the figures read
// as a ratio.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/modules/StandardModules.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

using mf::GameObject;
using mf::Rect;
using mf::RectTransform;
using mf::Transform;

// Builds the screen: ten panels under one canvas, in the order a scene would hold them.
class Screen {
 public:
  // The canvas has to come first, because Panel hangs its node under mCanvas. The order of the
  // calls is also the order of the panels under the canvas and in mPanels, and BuildMain has to
  // run before OpenOnlyMain can tell the main panel from the rest.
  Screen() {
    GameObject* root = GameObject::CreateWith<RectTransform>("Canvas");
    root->AddComponent<mf::Canvas>();
    mCanvas = &root->GetTransform();
    BuildTopBar();
    BuildMain();
    BuildGame();
    BuildResult();
    BuildGuide();
    BuildSettings();
    BuildBook();
    BuildNewCard();
    BuildDialog();
    BuildTips();
  }
  // Every panel but the main one closed, or all of them open.
  void OpenOnlyMain(bool pOnlyMain) {
    // Only the panels' roots are switched, so the parts turned off while building, such as a
    // card's mGobLock, stay off when their panel opens.
    for (GameObject* p : mPanels) p->SetActive(!pOnlyMain || p == mMain);
  }
  // Graphics on active objects: what a hit test has to consider.
  int ActiveGraphics() const {
    return static_cast<int>(
        mCanvas->GetGameObject().GetComponentsInChildren<mf::Graphic>(false).size());
  }

 private:
  // Takes pRect in canvas coordinates and turns it into an offset from the parent's corner, so
  // callers can write a child's place without regard to nesting. A button at (840, 1200) in a
  // sheet at (140, 600) gets the position (700, 600). The parent must be a RectTransform, since
  // the cast is unchecked, and must already have its final place, since its rectangle is read
  // here.
  Transform* Node(const std::string& pName, Transform* pParent, Rect pRect) {
    GameObject* go = GameObject::CreateWith<RectTransform>(pName, pParent);
    auto* rect = static_cast<RectTransform*>(&go->GetTransform());
    Rect parent = static_cast<RectTransform*>(pParent)->CanvasRect();
    // Both anchors and the pivot sit on the lower left corner, which makes the anchored position a
    // plain offset and the size delta the full width and height.
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetPivot({0, 0});
    rect->SetAnchoredPosition({pRect.x - parent.x, pRect.y - parent.y});
    rect->SetSizeDelta({pRect.width, pRect.height});
    return rect;
  }
  Transform* Img(const std::string& pName, Transform* pParent, Rect pRect) {
    Transform* t = Node(pName, pParent, pRect);
    t->GetGameObject().AddComponent<mf::Image>();
    return t;
  }
  Transform* Txt(const std::string& pName, Transform* pParent, Rect pRect) {
    Transform* t = Node(pName, pParent, pRect);
    t->GetGameObject().AddComponent<mf::Text>()->SetText(pName);
    return t;
  }
  // A button: its image, a label and an icon.
  Transform* Btn(const std::string& pName, Transform* pParent, Rect pRect) {
    // The label and icon are placed from the button's own rectangle: {390, 60, 300, 200} gives a
    // label at {400, 70, 280, 100} and an icon at (400, 160). The icon stays 40 by 40 whatever the
    // button's size.
    Transform* t = Img(pName, pParent, pRect);
    t->GetGameObject().AddComponent<mf::Button>();
    Txt("Label", t, {pRect.x + 10, pRect.y + 10, pRect.width - 20, pRect.height / 2});
    Img("Icon", t, {pRect.x + 10, pRect.y + pRect.height / 2, 40, 40});
    return t;
  }
  // Each panel fills the 1080 by 1920 screen. With pBackground its own image covers every point of
  // it; without, only the widgets inside can be hit.
  Transform* Panel(const std::string& pName, bool pBackground) {
    Transform* t = Node(pName, mCanvas, {0, 0, 1080, 1920});
    if (pBackground) t->GetGameObject().AddComponent<mf::Image>();
    mPanels.push_back(&t->GetGameObject());
    return t;
  }
  // A card: frame, picture, name, damage and health, and the owned and locked faces.
  void Cell(Transform* pPage, Rect pRect) {
    // The inner offsets and sizes suit a cell of 200 by 240. Only the frame and the two faces
    // follow pRect, so the larger new card keeps a picture of 160 by 140.
    Transform* cell = Img("CardCell", pPage, pRect);
    Img("mImgIcon", cell, {pRect.x + 20, pRect.y + 80, 160, 140});
    Txt("mTxtName", cell, {pRect.x, pRect.y + 50, 200, 30});
    Txt("mTxtDamage", cell, {pRect.x, pRect.y + 25, 100, 25});
    Txt("mTxtHp", cell, {pRect.x + 100, pRect.y + 25, 100, 25});
    Img("mGobNormal", cell, pRect);
    // The locked face is off, which leaves six active graphics in a cell out of seven.
    Img("mGobLock", cell, pRect)->GetGameObject().SetActive(false);
  }

  void BuildTopBar() {
    Transform* p = Panel("PanelTopBar", false);
    Transform* shower = Img("mRctBg", p, {40, 1780, 400, 100});
    Img("mRctCurrencyIcon", shower, {50, 1790, 80, 80});
    Txt("mTxtCurrency", shower, {140, 1790, 280, 80});
    Txt("mTxtCurrencyChange", shower, {140, 1700, 280, 80});
    Transform* bp = Node("mGobBP", p, {600, 1780, 440, 100});
    Txt("mTxtPlayerBP", bp, {600, 1830, 440, 50});
    Txt("mTxtEnemyBP", bp, {600, 1780, 440, 50});
  }
  void BuildMain() {
    Transform* p = Panel("PanelMain", false);
    // OpenOnlyMain finds the main panel by comparing with this pointer.
    mMain = &p->GetGameObject();
    Transform* level = Node("mLdpLevel", p, {290, 1600, 500, 120});
    Txt("mTxtLevel", level, {290, 1660, 500, 60});
    Transform* spots = Node("mCtnSpots", level, {290, 1600, 500, 50});
    for (int i = 0; i < 5; ++i) {
      // Spots start at x = 290, 390 and so on to 690. Both marks take the spot's own rectangle and
      // stay active, so a point on a spot lies in three images.
      Transform* spot = Img("LevelSpot", spots, {290.0f + i * 100, 1600, 50, 50});
      Img("mGobPassed", spot, {290.0f + i * 100, 1600, 50, 50});
      Img("mGobCurrent", spot, {290.0f + i * 100, 1600, 50, 50});
    }
    Btn("mBtnSettings", p, {40, 1450, 120, 120});
    Btn("mBtnBook", p, {40, 1300, 120, 120});
    Btn("mBtnMoreGames", p, {920, 1450, 120, 120});
    Btn("mBtnBuff", p, {920, 1300, 120, 120});
    Btn("mBtnAdAuto", p, {920, 1150, 120, 120});
    Txt("mTxtAutoCount", p, {920, 1150, 120, 40});
    Transform* bottom = Img("mRctBottom", p, {0, 0, 1080, 360});
    for (const char* kind : {"Human", "Monster"}) {
      // The first letter picks the side: Human spans x 60 to 360 and Monster 720 to 1020, leaving
      // room for the start button from 390 to 690.
      float x = kind[0] == 'H' ? 60.0f : 720.0f;
      Transform* buy = Btn(std::string("mBtn") + kind, bottom, {x, 60, 300, 200});
      Txt(std::string("mTxt") + kind + "Price", buy, {x + 100, 70, 180, 60});
      Img(std::string("mGob") + kind + "Normal", buy, {x + 20, 70, 60, 60});
      Img(std::string("mGob") + kind + "Ad", buy, {x + 20, 70, 60, 60})
          ->GetGameObject()
          .SetActive(false);
    }
    Btn("mBtnStart", bottom, {390, 60, 300, 200});
  }
  void BuildGame() {
    Transform* p = Panel("PanelGame", false);
    Btn("mBtnSpeed", p, {900, 1500, 140, 100});
    Txt("mTxtSpeed", p, {900, 1500, 140, 50});
    Img("mGobX1", p, {900, 1550, 60, 50});
    Img("mGobX2", p, {960, 1550, 60, 50});
    Transform* bars = Node("mCtnHp", p, {0, 0, 1080, 1920});
    for (int i = 0; i < 20; ++i) {
      // Two rows of ten: bar 13 stands at x = 60 + 3 * 100 = 360 and y = 700 + 400 = 1100. The
      // integer division i / 10 picks the row.
      Rect r{60.0f + (i % 10) * 100, 700.0f + (i / 10) * 400, 80, 12};
      Transform* bar = Node("HudHp", bars, r);
      Transform* hp = Node("mTsfHp", bar, r);
      // Odd bars show red and even ones green, so each bar has exactly one active image of its
      // two.
      Img("mImgRedHp", hp, r)->GetGameObject().SetActive(i % 2 == 1);
      Img("mImgGreenHp", hp, r)->GetGameObject().SetActive(i % 2 == 0);
    }
  }
  void BuildResult() {
    Transform* p = Panel("PanelResult", true);
    Img("Frame", p, {90, 500, 900, 1000});
    Txt("Title", p, {90, 1350, 900, 100});
    Txt("Reward", p, {90, 1100, 900, 100});
    Img("Needle", p, {500, 900, 80, 200});
    Btn("BtnBonus", p, {240, 650, 600, 150});
    Btn("BtnNext", p, {340, 520, 400, 100});
  }
  void BuildGuide() {
    Transform* p = Panel("PanelGuide", false);
    Img("Hand", p, {500, 300, 120, 120});
    Img("TipBg", p, {140, 500, 800, 160});
    Txt("TipText", p, {160, 520, 760, 120});
  }
  void BuildSettings() {
    Transform* p = Panel("PanelSettings", false);
    p->GetGameObject().AddComponent<mf::CanvasGroup>();
    // This button covers the whole screen, so the panel has a graphic under every point even
    // without a background. It is created before the sheet, which therefore follows it among the
    // siblings.
    Btn("mBtnMask", p, {0, 0, 1080, 1920});
    Transform* sheet = Img("mRctBg", p, {140, 600, 800, 700});
    Btn("mBtnClose", sheet, {840, 1200, 80, 80});
    for (int i = 0; i < 2; ++i) {
      // The second toggle sits 150 lower, at y = 850. Its two signs split the width of 200 into
      // halves, both active.
      Transform* toggle =
          Btn(i ? "mTglVibrate" : "mTglSound", sheet, {600, 1000.0f - i * 150, 200, 100});
      Img("mSignOn", toggle, {600, 1000.0f - i * 150, 100, 100});
      Img("mSignOff", toggle, {700, 1000.0f - i * 150, 100, 100});
    }
    Btn("mBtnPrivacy", sheet, {240, 680, 250, 80});
    Btn("mBtnPolicy", sheet, {590, 680, 250, 80});
  }
  void BuildBook() {
    Transform* p = Panel("PanelBook", true);
    Transform* frame = Img("Frame", p, {40, 200, 1000, 1500});
    Btn("mBtnClose", frame, {940, 1600, 80, 80});
    Transform* tabs = Node("mCtnTabs", frame, {40, 1500, 1000, 100});
    for (int i = 0; i < 2; ++i) {
      Transform* tab = Btn("TabButton", tabs, {60.0f + i * 500, 1500, 460, 100});
      Img("mGobOn", tab, {60.0f + i * 500, 1500, 460, 100});
      Img("mGobOff", tab, {60.0f + i * 500, 1500, 460, 100});
    }
    for (int page = 0; page < 2; ++page) {
      // Both pages take the same rectangle, and the second is switched off below, so an open book
      // counts the cells of one page only.
      Transform* list = Img(page ? "MonsterList" : "HumanList", frame, {60, 220, 960, 1260});
      list->GetGameObject().AddComponent<mf::Mask>();
      // Rows start at y = 1230 and step down by 260, so the fifth is at 190, 30 below the list's
      // lower edge at 220.
      Transform* content = Node(page ? "mCtnMonster" : "mCtnHuman", list, {60, 220, 960, 1260});
      // Four columns of five rows; the last row runs past the mask.
      for (int i = 0; i < 20; ++i)
        Cell(content, {80.0f + (i % 4) * 235, 1230.0f - (i / 4) * 260, 200, 240});
      if (page == 1) list->GetGameObject().SetActive(false);
    }
  }
  void BuildNewCard() {
    Transform* p = Panel("PanelNewCard", true);
    p->GetGameObject().AddComponent<mf::CanvasGroup>();
    Transform* frame = Img("mRctBg", p, {290, 700, 500, 600});
    Cell(frame, {340, 800, 400, 440});
    Btn("mBtnClose", frame, {440, 720, 200, 60});
  }
  void BuildDialog() {
    Transform* p = Panel("PanelDialog", true);
    p->GetGameObject().AddComponent<mf::CanvasGroup>();
    // The middle test point (540, 960) lies inside the background, this frame and the content
    // text.
    Transform* frame = Img("mRctBg", p, {140, 700, 800, 500});
    Txt("mTxtTitle", frame, {140, 1100, 800, 80});
    Txt("mTxtContent", frame, {180, 900, 720, 180});
    Btn("mBtnClose", frame, {840, 1100, 80, 80});
    Btn("mBtnYes", frame, {200, 740, 300, 120});
    Btn("mBtnNo", frame, {580, 740, 300, 120});
  }
  void BuildTips() {
    Transform* p = Panel("PanelTips", false);
    Txt("mTxtTips", p, {140, 900, 800, 100});
  }

  // These are plain pointers that Screen never frees; they are good only while the objects live.
  Transform* mCanvas = nullptr;
  GameObject* mMain = nullptr;
  std::vector<GameObject*> mPanels;
};

// Points that land on widgets of the main panel (the buy buttons, the start button) and on the
// middle of the screen, where the book, the dialog and the new card pile up when all are open.
const mf::Vec2 kPoints[] = {{200, 150}, {540, 160}, {540, 960}, {100, 1500}};

void RunHitTest(benchmark::State& state, bool pOnlyMain, bool pTopOnly) {
  mf::Engine engine(1);
  mf::InstallStandardModules(engine);
  Screen screen;
  screen.OpenOnlyMain(pOnlyMain);
  engine.Tick(1.0 / 60.0);
  const mf::EventSystem& events = *mf::EventSystem::Current();
  size_t hits = 0, i = 0;
  for (auto _ : state) {
    const mf::Vec2 p = kPoints[i++ % std::size(kPoints)];
    if (pTopOnly) {
      hits += events.RaycastTop(p).object != nullptr;
    } else {
      hits += events.RaycastAll(p).size();
    }
  }
  benchmark::DoNotOptimize(hits);
  state.counters["graphics"] = screen.ActiveGraphics();
  state.counters["hitsPerCast"] =
      static_cast<double>(hits) / static_cast<double>(state.iterations());
}

// The baseline: only the main panel open.
void BM_UiRaycastAllMainPanelOnly(benchmark::State& state) { RunHitTest(state, true, false); }
BENCHMARK(BM_UiRaycastAllMainPanelOnly);

// Every panel open: about 300 graphics.
void BM_UiRaycastAllEveryPanelOpen(benchmark::State& state) { RunHitTest(state, false, false); }
BENCHMARK(BM_UiRaycastAllEveryPanelOpen);

// What the "over the UI" test costs on the full screen: it stops at the first hit.
void BM_UiRaycastTopEveryPanelOpen(benchmark::State& state) { RunHitTest(state, false, true); }
// Shares its screen with the benchmark above, so the gap between the two is the cost of gathering
// the full list of hits.
BENCHMARK(BM_UiRaycastTopEveryPanelOpen);

}  // namespace

// The library's own main is enough here; the physics benchmark writes its own because it passes in
// a reporter.
BENCHMARK_MAIN();
