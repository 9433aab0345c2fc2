// Start-up: the order of its steps and what the game scene holds afterwards.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "core/GameManager.h"
#include "core/PlayerData.h"
#include "core/SettingData.h"
#include "device/AudioManager.h"
#include "device/VibrateManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Layers.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/MeshRenderer.h"
#include "platform/services/DebugConsole.h"
#include "sdk/LocalNotificationManager.h"
#include "sdk/ZebSDKManager.h"
#include "tests/support/GameFixture.h"

namespace {

// Runs the real start-up scene and checks what it leaves behind: application settings, login
// counts, the managers' switches and the game scene with its camera and ground. Start loads the
// scene and runs a few frames, during which the start-up goes on to load the game by itself, so
// saved settings must be changed before it is called. The last two tests skip the scenes and talk
// to the SDK manager directly.
class StartupTest : public mf::test::GameTest {
 protected:
  void Start() {
    mf::SceneManager::LoadScene(content::kStartupSceneName);
    Frames(3);
  }
};

TEST_F(StartupTest, StartUpConfiguresLogsInAndLoadsTheGame) {
  SettingData::Instance()->SetIsSoundOn(false);
  SettingData::Instance()->SetIsVibrateOn(false);
  mf::Application::SetTargetFrameRate(-1);
  mf::Application::SetMultiTouchEnabled(true);
  mf::DebugConsole::Current().Stop();
  Start();
  EXPECT_EQ(mf::Application::TargetFrameRate(), 60);
  EXPECT_FALSE(mf::Application::MultiTouchEnabled());
  EXPECT_EQ(PlayerData::Instance()->LoginCount(), 1);
  EXPECT_FALSE(AudioManager::Instance()->IsSoundOn());
  EXPECT_FALSE(VibrateManager::Instance()->mIsVibrateOn);
  EXPECT_EQ(mPrefs->GetInt("mLoginCount"), 1) << "the SDK counts its own logins";
  EXPECT_EQ(mf::SceneManager::ActiveSceneName(), "Game");
  EXPECT_EQ(mf::SceneManager::LoadCount(), 2);
  EXPECT_EQ(mf::DebugConsole::Current().IsStarted(), GameConfig::Instance()->IsDebug);
  // The reminders are planned from the first time the player leaves.
  EXPECT_TRUE(LocalNotificationManager::Exists());
  mEngine->SetFocus(false);
  EXPECT_EQ(mf::test::Recorders().notifications->Plan().size(), 7u);
}

TEST_F(StartupTest, GameSceneShowsTheGroundUnderTheRestingCamera) {
  Start();
  mf::Camera* cam = GameManager::Instance()->CurrentGameCam.Get();
  ASSERT_NE(cam, nullptr);
  EXPECT_FLOAT_EQ(cam->FieldOfView(), 80.0f);
  mf::Vec3 p = cam->GetTransform().Position();
  // From height 19 with a downward pitch of 55 degrees, the view axis reaches height 0 after 19 /
  // tan(55°), about 13.3 units, at a z of about -2.7.
  EXPECT_EQ(p, (mf::Vec3{0, 19, -16}));
  mf::Vec3 e = cam->GetTransform().EulerAngles();
  EXPECT_NEAR(e.x, 55.0f, 1e-3);
  EXPECT_NEAR(e.y, 0.0f, 1e-3);
  // The centre of the screen looks down at the ground in front of the camera.
  mf::Ray ray = cam->ScreenPointToRay({540, 960});
  EXPECT_LT(ray.direction.y, 0.0f);
  EXPECT_GT(ray.direction.z, 0.0f);
  mf::GameObject* ground = mEngine->GetWorld().Find("Ground");
  ASSERT_NE(ground, nullptr);
  EXPECT_EQ(ground->Layer(), mf::Layers::NameToLayer("Ground"));
  EXPECT_NE(ground->GetComponent<mf::MeshRenderer>(), nullptr);

  // Reloading the level rebuilds the scene and the game manager points at the new camera.
  mf::Ref<mf::Camera> old(cam);
  GameManager::Instance()->LoadGame();
  Frames(1);
  EXPECT_FALSE(old);
  EXPECT_NE(GameManager::Instance()->CurrentGameCam.Get(), nullptr);
  // The two loads of the start-up plus this reload.
  EXPECT_EQ(mf::SceneManager::LoadCount(), 3);
}

TEST_F(StartupTest, RemoteParametersAnswerFromTheLocalDefaults) {
  ZebSDKManager* sdk = ZebSDKManager::Instance();
  // The default passed in differs from the stored value in these lookups, so the result shows
  // which of the two was used.
  EXPECT_EQ(sdk->GetConfigInt("AutoMergeOpenLv", 99), 20) << "the caller's default is not used";
  EXPECT_EQ(sdk->GetConfigInt("SellWarningLevel", 0), 4);
  EXPECT_EQ(sdk->GetConfigStr("UserGroup", ""), "Default");
  EXPECT_TRUE(sdk->GetConfigBool("IsShowAuthView", false));
  EXPECT_FALSE(sdk->GetConfigBool("NewUserRVCount", true)) << "only 1 reads as true";
  mf::test::LogCapture log;
  // Only a key neither table knows falls back to the caller's default, with an error line.
  EXPECT_EQ(sdk->GetConfigInt("NoSuchKey", 5), 5);
  EXPECT_FALSE(log.At(mf::LogLevel::Error).empty());
}

TEST_F(StartupTest, InitCallbackRunsBeforeTheLoginIsCounted) {
  // Starting at -1 tells a callback that never ran from one that saw a count of 0. No frame is run
  // afterwards, so InitSDK must call it and count the login before returning.
  int seenCount = -1;
  ZebSDKManager::Instance()->InitSDK([&] { seenCount = mPrefs->GetInt("mLoginCount"); });
  EXPECT_EQ(seenCount, 0);
  EXPECT_EQ(mPrefs->GetInt("mLoginCount"), 1);
}

}  // namespace
