#pragma once
// A game test: a fresh engine with the headless recorders as its devices, an empty data
// directory with its preferences, save file and analytics files (the application's data
// directory too), the content registered (with the test sounds: tests/support/TestSounds.h),
// and a way to start the app again on the same data.
#include <gtest/gtest.h>

#include <memory>

#include "content/Content.h"
#include "core/GameConfig.h"
#include "core/PlayerData.h"
#include "core/SettingData.h"
#include "platform/backend/headless/HeadlessDevices.h"
#include "platform/engine/Application.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Engine.h"
#include "platform/modules/StandardModules.h"
#include "platform/services/analytics/AnalyticsFiles.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/SaveFile.h"
#include "platform/storage/Storage.h"
#include "tests/support/DeviceRecorders.h"
#include "tests/support/TestSounds.h"
#include "tests/support/TestSupport.h"

namespace mf::test {

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override { Open(); }
  void TearDown() override { Close(); }

  // Ends this "run" and starts another on the same data directory.
  void Restart() {
    Close();
    Open();
  }
  void Frames(int pCount) {
    for (int i = 0; i < pCount; ++i) mEngine->Tick(1.0 / 60.0);
  }
  const std::filesystem::path& DataDir() const { return mDir.Path(); }

  // The build the next Open() runs as (a test of once-per-build hooks changes it).
  std::string mBuildId = "test-build-1";
  std::unique_ptr<Engine> mEngine;
  // The stores of mEngine, in its home: they go with it.
  Preferences* mPrefs = nullptr;
  SaveFile* mSave = nullptr;

 private:
  void Open() {
    mEngine = std::make_unique<Engine>(7);
    InstallStandardModules(*mEngine);
    HeadlessDevices::Install(*mEngine);
    // Everything of a run belongs to its engine: each "run" sets it up again.
    Storage::Open(*mEngine, mDir.Path());
    AnalyticsFiles::Open(*mEngine, mDir.Path());
    mPrefs = &Storage::PreferencesOf(*mEngine);
    mSave = &Storage::SaveFileOf(*mEngine);
    Application::SetBuildInfo(mBuildId, "0.0.0");
    // The remote-configuration stand-in looks for its overrides here too.
    Application::SetDataDir(mDir.Path().string());
    content::RegisterContent();
    RegisterTestAudioConfig();
  }
  void Close() {
    mEngine.reset();
    mSave = nullptr;
    mPrefs = nullptr;
  }

  TempDir mDir;
};

}  // namespace mf::test
