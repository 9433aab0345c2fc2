#pragma once
// A game test: a fresh engine, an empty data directory with its preferences and save file,
// the content registered, and a way to start the app again on the same data.
#include <gtest/gtest.h>

#include <memory>

#include "content/Content.h"
#include "core/GameConfig.h"
#include "core/PlayerData.h"
#include "core/SettingData.h"
#include "platform/engine/Application.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Engine.h"
#include "platform/modules/StandardModules.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/SaveFile.h"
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
  std::unique_ptr<Preferences> mPrefs;
  std::unique_ptr<SaveFile> mSave;

 private:
  void Open() {
    mPrefs = std::make_unique<Preferences>(mDir.Path());
    mPrefs->Open();
    Preferences::SetCurrent(mPrefs.get());
    mSave = std::make_unique<SaveFile>(mDir.Path());
    SaveFile::SetCurrent(mSave.get());
    mEngine = std::make_unique<Engine>(7);
    InstallStandardModules(*mEngine);
    // Everything of a run belongs to its engine: each "run" sets it up again.
    Application::SetBuildInfo(mBuildId, "0.0.0");
    content::RegisterContent();
  }
  void Close() {
    mEngine.reset();
    SaveFile::SetCurrent(nullptr);
    Preferences::SetCurrent(nullptr);
    mSave.reset();
    mPrefs.reset();
  }

  TempDir mDir;
};

}  // namespace mf::test
