// The fight overlay and its health bars: the speed button's level rule and its two speeds, the
// speed coming back to 1 when the fight ends, and bars that follow their soldiers through the
// battle camera.
#include <gtest/gtest.h>

#include <cmath>

#include "content/ui/PanelBuilders.h"
#include "core/GameManager.h"
#include "core/PlayerData.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "tests/ui/PanelTestSupport.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/HUDBase.h"
#include "ui/HudHp.h"
#include "ui/PanelGame.h"

namespace {

using mf::Vec2;
using mf::Vec3;

// Records the key and value of every one-pair event beside its name.
struct PairEvent {
  std::string event, key, value;
  bool operator==(const PairEvent&) const = default;
};
class PairRecordingSdk : public mf::test::RecordingSdk {
 public:
  PairRecordingSdk(std::shared_ptr<mf::test::SdkRecord> pRecord,
                   std::shared_ptr<std::vector<PairEvent>> pPairs)
      : RecordingSdk(std::move(pRecord)), mPairs(std::move(pPairs)) {}
  void LogEvent(const std::string& pEvent, const std::string& pKey,
                const std::string& pValue) override {
    RecordingSdk::LogEvent(pEvent, pKey, pValue);
    mPairs->push_back({pEvent, pKey, pValue});
  }

 private:
  std::shared_ptr<std::vector<PairEvent>> mPairs;
};

// Moves its object along x in the fixed steps, as a soldier's body does.
class FixedStepMover : public mf::Component {
 public:
  float speed = 3;  // units per second of game time

 protected:
  void OnFixedStep() override {
    mf::Transform& t = GetTransform();
    t.SetPosition(t.Position() + Vec3{speed * mf::Time::Delta(), 0, 0});
  }
};

class PanelGameTest : public mf::test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    content::ui::BuildPanelGame(mCanvas);
    panel = mUi->GetUI<PanelGame>();
    ASSERT_NE(panel, nullptr);
    panel->DelClose = [this] { ++closes; };
    auto record = std::make_shared<mf::test::SdkRecord>();
    ZebSDKManager::Instance()->AttachImplementation(
        std::make_unique<PairRecordingSdk>(record, pairs));
    // The battle view: 12 units behind the field and 6 up, looking along +z.
    mf::GameObject* cam = mf::GameObject::Create("BattleCam");
    cam->GetTransform().SetPosition({0, 6, -12});
    camera = cam->AddComponent<mf::Camera>();
  }
  void OpenAtLevel(int pLevel) {
    PlayerData::Instance()->SetCurrentLevel(pLevel);
    ASSERT_EQ(mUi->OpenUI<PanelGame>(), panel);
  }
  int Speed() const { return GameManager::Instance()->GameSpeed(); }
  mf::GameObject* Soldier(Vec3 pAt) {
    mf::GameObject* go = mf::GameObject::Create("Soldier");
    go->GetTransform().SetPosition(pAt);
    return go;
  }
  // Where a bar is drawn: its pivot in canvas pixels.
  static Vec2 Drawn(const HudHp* pBar) {
    const Vec3 p = pBar->GetTransform().Position();
    return {p.x, p.y};
  }
  Vec2 Expected(Vec3 pWorld) const {
    const Vec3 s = camera->WorldToScreenPoint(pWorld);
    return {s.x, s.y};
  }

  PanelGame* panel = nullptr;
  mf::Camera* camera = nullptr;
  std::shared_ptr<std::vector<PairEvent>> pairs = std::make_shared<std::vector<PairEvent>>();
  int closes = 0;
};

// Within a hundredth of a pixel.
::testing::AssertionResult Near(Vec2 pGot, Vec2 pWant) {
  if (std::fabs(pGot.x - pWant.x) <= 0.01f && std::fabs(pGot.y - pWant.y) <= 0.01f)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "(" << pGot.x << ", " << pGot.y << ") is not (" << pWant.x << ", " << pWant.y << ")";
}

TEST_F(PanelGameTest, TheSpeedButtonShowsFromLevelThree) {
  const struct {
    int level;
    bool shown;
  } cases[] = {{1, false}, {2, false}, {3, true}, {4, true}, {30, true}};
  for (const auto& c : cases) {
    OpenAtLevel(c.level);
    EXPECT_EQ(panel->mBtnSpeed->GetGameObject().ActiveSelf(), c.shown) << "level " << c.level;
    EXPECT_EQ(panel->mTxtSpeed->GetText(), "x 1");
    EXPECT_TRUE(panel->mGobX1->ActiveSelf());
    EXPECT_FALSE(panel->mGobX2->ActiveSelf());
    mUi->CloseUI(panel);
  }
  // It shows the level rule on every opening, not only the first: from 3 back to 2 hides it.
  OpenAtLevel(2);
  EXPECT_FALSE(panel->mBtnSpeed->GetGameObject().ActiveSelf());
}

TEST_F(PanelGameTest, TheSpeedGoesToTwoAndBackAndOnlyTwoIsReported) {
  OpenAtLevel(7);
  Frames(1);
  Tap(panel->mBtnSpeed.Get());
  EXPECT_EQ(Speed(), 2);
  EXPECT_FLOAT_EQ(mf::Time::Scale(), 2);
  EXPECT_FLOAT_EQ(mf::Time::FixedDelta(), 0.04f) << "the fixed step scales with the time";
  EXPECT_EQ(panel->mTxtSpeed->GetText(), "x 2");
  EXPECT_FALSE(panel->mGobX1->ActiveSelf());
  EXPECT_TRUE(panel->mGobX2->ActiveSelf());
  EXPECT_EQ(*pairs, (std::vector<PairEvent>{{"Speedboost_Activate", "stage_level", "7"}}));

  Tap(panel->mBtnSpeed.Get());
  EXPECT_EQ(Speed(), 1);
  EXPECT_FLOAT_EQ(mf::Time::Scale(), 1);
  EXPECT_FLOAT_EQ(mf::Time::FixedDelta(), 0.02f);
  EXPECT_EQ(panel->mTxtSpeed->GetText(), "x 1");
  EXPECT_TRUE(panel->mGobX1->ActiveSelf());
  EXPECT_FALSE(panel->mGobX2->ActiveSelf());
  EXPECT_EQ(pairs->size(), 1u) << "going back to 1 is not reported";

  panel->OnClickSpeed();
  EXPECT_EQ(pairs->size(), 2u);
  EXPECT_EQ(pairs->back().value, "7");
}

TEST_F(PanelGameTest, EndingTheFightAtSpeedTwoReturnsToOne) {
  OpenAtLevel(3);
  panel->OnClickSpeed();
  ASSERT_EQ(Speed(), 2);
  mUi->CloseUI(panel);
  EXPECT_EQ(closes, 1) << "the base close hook runs";
  EXPECT_EQ(Speed(), 1);
  EXPECT_FLOAT_EQ(mf::Time::Scale(), 1);
  EXPECT_FLOAT_EQ(mf::Time::FixedDelta(), 0.02f);
  OpenAtLevel(3);
  EXPECT_EQ(panel->mTxtSpeed->GetText(), "x 1");
}

TEST_F(PanelGameTest, ABarIsMadeInTheHolderAndSetUpForItsSoldier) {
  OpenAtLevel(1);
  mf::GameObject* enemy = Soldier({2, 0, 5});
  mf::GameObject* friendly = Soldier({-2, 0, 3});
  HudHp* red = panel->CreateHudHp(&enemy->GetTransform(), 1.5f, true, 1.25f);
  HudHp* green = panel->CreateHudHp(&friendly->GetTransform(), 0.8f, false, 0.75f);
  ASSERT_NE(red, nullptr);
  ASSERT_NE(green, nullptr);
  ASSERT_EQ(panel->HpBarList().size(), 2u);
  EXPECT_EQ(panel->HpBarList()[0].Get(), red);
  EXPECT_EQ(panel->HpBarList()[1].Get(), green);
  EXPECT_FALSE(panel->mTplHudHp->ActiveSelf()) << "the template stays a template";

  EXPECT_EQ(red->GetTransform().GetParent(), &panel->mCtnHp->GetTransform());
  EXPECT_TRUE(red->GetGameObject().ActiveInHierarchy());
  EXPECT_EQ(red->TargetTrans(), &enemy->GetTransform());
  ASSERT_NE(mUi->UICanvas(), nullptr);
  EXPECT_EQ(red->RootCanvas(), mUi->UICanvas());
  EXPECT_EQ(red->GetCamera(), camera);
  EXPECT_FLOAT_EQ(red->HOffset(), 1.5f);
  EXPECT_TRUE(red->IsActive());
  // Placed at once, before any frame.
  EXPECT_TRUE(Near(Drawn(red), Expected({2, 1.5f, 5})));
  EXPECT_TRUE(Near(Drawn(green), Expected({-2, 0.8f, 3})));
  EXPECT_EQ(red->GetTransform().LocalScale(), Vec3::One());
  EXPECT_EQ(red->mTsfHp->LocalScale(), (Vec3{1.25f, 1.25f, 1.25f}));
  EXPECT_EQ(red->ImgAvailable(), red->mImgRedHp.Get());
  EXPECT_EQ(green->ImgAvailable(), green->mImgGreenHp.Get());
}

TEST_F(PanelGameTest, ABarFollowsItsMovingSoldierEveryFrame) {
  OpenAtLevel(3);
  mf::GameObject* soldier = Soldier({0, 0, 0});
  soldier->AddComponent<FixedStepMover>();
  HudHp* bar = panel->CreateHudHp(&soldier->GetTransform(), 2, false, 1);
  // Straight ahead of the camera at its own height, a point is drawn at the screen's centre.
  soldier->GetTransform().SetPosition({0, 4, 0});
  bar->Refresh();
  EXPECT_TRUE(Near(Drawn(bar), (Vec2{540, 960})));
  soldier->GetTransform().SetPosition({0, 0, 0});

  // Frames of 1/60 s and steps of 0.02 s: some frames move it and some do not; the bar is over
  // it after every one, at speed 2 (longer steps, every frame) too.
  const float startX = Drawn(bar).x;
  for (int frame = 0; frame < 30; ++frame) {
    if (frame == 10) panel->OnClickSpeed();
    Frames(1);
    const Vec3 at = soldier->GetTransform().Position();
    EXPECT_TRUE(Near(Drawn(bar), Expected(at + Vec3{0, 2, 0}))) << "frame " << frame;
  }
  EXPECT_GT(soldier->GetTransform().Position().x, 1) << "it moved";
  EXPECT_GT(Drawn(bar).x, startX + 50) << "and the bar with it";

  // A hidden bar (a dead soldier's) is left alone; shown again, it jumps to its soldier.
  bar->GetGameObject().SetActive(false);
  const Vec3 hiddenAt = bar->GetTransform().LocalPosition();
  Frames(5);
  EXPECT_EQ(bar->GetTransform().LocalPosition(), hiddenAt);
  bar->GetGameObject().SetActive(true);
  EXPECT_TRUE(Near(Drawn(bar), Expected(soldier->GetTransform().Position() + Vec3{0, 2, 0})));
}

TEST_F(PanelGameTest, WithoutPresentationTheBarsStayPutButStillFillShowAndHide) {
  OpenAtLevel(3);
  mf::GameObject* soldier = Soldier({0, 0, 0});
  soldier->AddComponent<FixedStepMover>();
  HudHp* bar = panel->CreateHudHp(&soldier->GetTransform(), 2, true, 1);
  mf::Application::SetPresentation(false);
  const Vec3 put = bar->GetTransform().LocalPosition();
  Frames(20);
  EXPECT_GT(soldier->GetTransform().Position().x, 0.5f) << "the soldier moved";
  EXPECT_EQ(bar->GetTransform().LocalPosition(), put) << "nothing shows it: no placing";
  bar->RefreshHp(0.3f);
  EXPECT_FLOAT_EQ(bar->mImgRedHp->FillAmount(), 0.3f);
  bar->GetGameObject().SetActive(false);
  EXPECT_FALSE(bar->GetGameObject().ActiveSelf());
  bar->GetGameObject().SetActive(true);
  Frames(5);

  // Shown again, the next frame puts it over its soldier.
  mf::Application::SetPresentation(true);
  Frames(1);
  EXPECT_TRUE(Near(Drawn(bar), Expected(soldier->GetTransform().Position() + Vec3{0, 2, 0})));
}

TEST_F(PanelGameTest, ABarWithoutTargetOrCameraStaysPut) {
  OpenAtLevel(3);
  mf::GameObject* soldier = Soldier({1, 0, 2});
  soldier->AddComponent<FixedStepMover>();
  HudHp* bar = panel->CreateHudHp(&soldier->GetTransform(), 1, true, 1);

  // Its camera gone: it stays where it was last put.
  mf::GameObject::Destroy(&camera->GetGameObject());
  Frames(1);
  const Vec3 put = bar->GetTransform().LocalPosition();
  Frames(10);
  EXPECT_EQ(bar->GetTransform().LocalPosition(), put);

  // Made without a camera in the scene: no camera, so it stays at the holder's centre.
  mf::GameObject* other = Soldier({-1, 0, 2});
  HudHp* blind = panel->CreateHudHp(&other->GetTransform(), 1, false, 1);
  ASSERT_NE(blind, nullptr);
  EXPECT_EQ(blind->GetCamera(), nullptr);
  Frames(5);
  EXPECT_EQ(blind->GetTransform().LocalPosition(), Vec3::Zero());

  // Its soldier gone: the same.
  mf::GameObject* cam = mf::GameObject::Create("Cam2");
  cam->GetTransform().SetPosition({0, 6, -12});
  camera = cam->AddComponent<mf::Camera>();
  HudHp* orphan = panel->CreateHudHp(&other->GetTransform(), 1, false, 1);
  const Vec3 before = orphan->GetTransform().LocalPosition();
  EXPECT_NE(before, Vec3::Zero());
  mf::GameObject::Destroy(other);
  Frames(3);
  EXPECT_FALSE(orphan->HasTarget());
  EXPECT_EQ(orphan->GetTransform().LocalPosition(), before);
}

TEST_F(PanelGameTest, InitHpPicksTheImageAndScaleAndRefreshHpFillsIt) {
  OpenAtLevel(3);
  mf::GameObject* soldier = Soldier({0, 0, 0});
  HudHp* bar = panel->CreateHudHp(&soldier->GetTransform(), 1, true, 2);
  EXPECT_TRUE(bar->mImgRedHp->GetGameObject().ActiveSelf());
  EXPECT_FALSE(bar->mImgGreenHp->GetGameObject().ActiveSelf());
  EXPECT_EQ(bar->mImgRedHp->GetType(), mf::Image::Type::Filled);
  EXPECT_EQ(bar->mImgRedHp->GetFillMethod(), mf::Image::FillMethod::Horizontal);

  bar->RefreshHp(0.25f);
  EXPECT_FLOAT_EQ(bar->mImgRedHp->FillAmount(), 0.25f);
  EXPECT_FLOAT_EQ(bar->mImgGreenHp->FillAmount(), 1) << "only the used image fills";

  // Set up again as a green bar: the other way round.
  bar->InitHp(false, 0.5f);
  EXPECT_FALSE(bar->mImgRedHp->GetGameObject().ActiveSelf());
  EXPECT_TRUE(bar->mImgGreenHp->GetGameObject().ActiveSelf());
  EXPECT_EQ(bar->mTsfHp->LocalScale(), (Vec3{0.5f, 0.5f, 0.5f}));
  bar->RefreshHp(0.6f);
  EXPECT_FLOAT_EQ(bar->mImgGreenHp->FillAmount(), 0.6f);
  EXPECT_FLOAT_EQ(bar->mImgRedHp->FillAmount(), 0.25f);
}

// A widget that counts its hooks.
class CountingHud : public HUDBase {
 public:
  int awakes = 0, inits = 0, tearDowns = 0;
  // Outlives the widget, to count the tear-down of its object's end.
  std::shared_ptr<int> tearDownsSeen = std::make_shared<int>(0);

 protected:
  void OnAwake() override { ++awakes; }
  void OnInit() override { ++inits; }
  void OnTearDown() override {
    ++tearDowns;
    ++*tearDownsSeen;
  }
};

TEST_F(PanelGameTest, TheWidgetsErrorLines) {
  mf::test::LogCapture log;
  // On a plain object there is no rectangle: the error, and no OnAwake.
  auto* plain = mf::GameObject::Create("Plain")->AddComponent<CountingHud>();
  EXPECT_EQ(log.At(mf::LogLevel::Error), std::vector<std::string>{"RectTransform is invalid."});
  EXPECT_EQ(plain->awakes, 0);
  log.Clear();

  auto* hud =
      mf::GameObject::CreateWith<mf::RectTransform>("Hud", mCanvas)->AddComponent<CountingHud>();
  EXPECT_TRUE(log.At(mf::LogLevel::Error).empty());
  EXPECT_EQ(hud->awakes, 1);
  hud->GetTransform().SetLocalPosition({10, 20, 0});
  hud->Init(nullptr, mUi->UICanvas(), camera, 1);
  EXPECT_EQ(log.At(mf::LogLevel::Error), std::vector<std::string>{"Target is invalid."});
  EXPECT_FALSE(hud->IsActive());
  EXPECT_EQ(hud->inits, 0);
  EXPECT_EQ(hud->GetCamera(), nullptr) << "nothing else is kept";
  EXPECT_EQ(hud->GetTransform().LocalPosition(), (Vec3{10, 20, 0}));
}

TEST_F(PanelGameTest, DestroyTellsOnceAndTheObjectsEndTearsDownAgain) {
  auto* hud =
      mf::GameObject::CreateWith<mf::RectTransform>("Hud", mCanvas)->AddComponent<CountingHud>();
  std::vector<HUDBase*> told;
  hud->DelDestroy = [&told](HUDBase* pHud) { told.push_back(pHud); };
  hud->Destroy();
  EXPECT_TRUE(told.empty()) << "not active before Init";
  EXPECT_EQ(hud->tearDowns, 0);

  mf::GameObject* soldier = Soldier({0, 0, 0});
  hud->Init(&soldier->GetTransform(), mUi->UICanvas(), camera, 1);
  EXPECT_EQ(hud->inits, 1);
  EXPECT_TRUE(hud->IsActive());
  hud->Destroy();
  EXPECT_EQ(told, std::vector<HUDBase*>{hud});
  EXPECT_FALSE(hud->IsActive());
  EXPECT_FALSE(hud->HasTarget());
  EXPECT_EQ(hud->tearDowns, 1);
  EXPECT_FALSE(hud->DelDestroy) << "forgotten after the call";
  hud->Destroy();
  EXPECT_EQ(told.size(), 1u);

  // Active again with a fresh callback, then its object is destroyed: only the tear-down.
  hud->Init(&soldier->GetTransform(), mUi->UICanvas(), camera, 1);
  hud->DelDestroy = [&told](HUDBase* pHud) { told.push_back(pHud); };
  mf::Ref<CountingHud> ref(hud);
  const std::shared_ptr<int> seen = hud->tearDownsSeen;
  mf::GameObject::Destroy(&hud->GetGameObject());
  EXPECT_EQ(*seen, 1) << "not before the end of the frame";
  Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(*seen, 2) << "the object's end runs the tear-down hook";
  EXPECT_EQ(told.size(), 1u) << "but does not tell DelDestroy";
}

}  // namespace
