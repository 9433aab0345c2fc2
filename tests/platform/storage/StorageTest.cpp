// The stores of a run live in its engine's home: Current() reaches the current engine's, an
// engine that opened none keeps them in memory and says so once, two engines never share them,
// and they outlast the world's teardown, so whatever saves on the way out is kept.
#include "platform/storage/Storage.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/SaveFile.h"
#include "tests/support/TestSupport.h"

namespace mf {
namespace {

using nlohmann::json;
using test::ListTree;
using test::LogCapture;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;
namespace fs = std::filesystem;

json Record(int pValue) { return {{"value", pValue}}; }

class StorageTest : public ::testing::Test {
 protected:
  // What the preferences file of pDir holds now, read by a store of its own.
  static int StoredInt(const fs::path& pDir, const std::string& pKey) {
    Preferences prefs(pDir);
    EXPECT_TRUE(prefs.Open());
    return prefs.GetInt(pKey, -1);
  }
  static bool HasRecord(const fs::path& pDir, const std::string& pKey) {
    return SaveFile(pDir).KeyExists(pKey);
  }
  // The lines that say an engine keeps its stores in memory.
  size_t InMemoryLines() const {
    size_t count = 0;
    for (const std::string& line : mLog.At(LogLevel::Error))
      if (line.find("opened no data directory") != std::string::npos) ++count;
    return count;
  }

  TempDir mDir;
  LogCapture mLog;
};

TEST_F(StorageTest, CurrentReachesTheStoresOpenedForTheCurrentEngine) {
  WriteBytes(mDir.Path() / "prefs.json", R"({"ints": {"earlier": 4}})");
  {
    Engine engine(1);
    ASSERT_TRUE(Storage::Open(engine, mDir.Path()));
    EXPECT_EQ(&Preferences::Current(), &Storage::PreferencesOf(engine));
    EXPECT_EQ(&SaveFile::Current(), &Storage::SaveFileOf(engine));
    EXPECT_EQ(Preferences::Current().GetInt("earlier"), 4) << "opening reads the file";
    Preferences::Current().SetInt("through-current", 5);
    EXPECT_TRUE(SaveFile::Current().Save("ViaCurrent", Record(1)));
  }
  EXPECT_EQ(StoredInt(mDir.Path(), "through-current"), 5);
  json loaded;
  ASSERT_EQ(SaveFile(mDir.Path()).Load("ViaCurrent", loaded), SaveFile::LoadStatus::Ok);
  EXPECT_EQ(loaded, Record(1));
  EXPECT_TRUE(mLog.At(LogLevel::Error).empty());
}

TEST_F(StorageTest, OpeningSetsADamagedPreferencesFileAsideBeforeAnythingIsWritten) {
  const std::string damage = R"({"ints": {"a": 1)";
  WriteBytes(mDir.Path() / "prefs.json", damage);
  Engine engine(1);
  ASSERT_TRUE(Storage::Open(engine, mDir.Path()));
  EXPECT_EQ(ReadBytes(mDir.Path() / "prefs.json.damaged-1"), damage);
  EXPECT_FALSE(fs::exists(mDir.Path() / "prefs.json"));
  EXPECT_FALSE(Preferences::Current().HasKey("a"));
  Preferences::Current().SetInt("fresh", 1);
  EXPECT_EQ(ReadBytes(mDir.Path() / "prefs.json.damaged-1"), damage) << "never overwritten";
  EXPECT_EQ(StoredInt(mDir.Path(), "fresh"), 1);
}

// Each engine that opened nothing gets a pair of its own that reaches no file, and one line
// saying so however much it is used; the next engine starts empty and says it again.
TEST_F(StorageTest, AnEngineWithoutOpenedStoresKeepsThemInMemoryAndSaysSoOnce) {
  // A store that wrote anywhere would write relative to here.
  const fs::path before = fs::current_path();
  fs::current_path(mDir.Path());
  for (size_t run = 1; run <= 2; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    Engine engine(1);
    EXPECT_EQ(Storage::FindSaveFile(engine), nullptr) << "finding makes nothing";
    EXPECT_FALSE(Preferences::Current().HasKey("count")) << "nothing from the run before";
    EXPECT_EQ(Storage::FindSaveFile(engine), &SaveFile::Current());
    int failures = 0;
    SaveFile::Current().DelSaveFailed.Add([&](const std::string&) { ++failures; });
    for (int i = 1; i <= 3; ++i) {
      Preferences::Current().SetInt("count", i);
      EXPECT_FALSE(SaveFile::Current().Save("Progress", Record(i)));
    }
    // Keeping nothing is what such a run is for (a bare test's engine), not a disk in trouble.
    EXPECT_EQ(failures, 0);
    EXPECT_FALSE(SaveFile::Current().IsFailing());
    EXPECT_EQ(Preferences::Current().GetInt("count"), 3) << "kept for the run";
    EXPECT_EQ(&Preferences::Current(), &Storage::PreferencesOf(engine));
    EXPECT_EQ(&SaveFile::Current(), &Storage::SaveFileOf(engine));
    EXPECT_FALSE(SaveFile::Current().KeyExists("Progress"));
    json loaded;
    EXPECT_EQ(SaveFile::Current().Load("Progress", loaded), SaveFile::LoadStatus::Missing);
    EXPECT_EQ(InMemoryLines(), run);
  }
  fs::current_path(before);
  EXPECT_EQ(ListTree(mDir.Path()), std::vector<std::string>{});
}

// Opening twice would leave whoever holds the first stores with a dangling one; the first
// stay, whether they were opened or made in memory by an early read.
TEST_F(StorageTest, AnEnginesStoresAreOpenedOnlyOnce) {
  for (bool openedFirst : {true, false}) {
    SCOPED_TRACE(openedFirst ? "opened first" : "read first");
    TempDir first;
    TempDir second;
    mLog.Clear();
    Engine engine(1);
    if (openedFirst) {
      ASSERT_TRUE(Storage::Open(engine, first.Path()));
    }
    Preferences& prefs = Preferences::Current();
    SaveFile& save = SaveFile::Current();

    EXPECT_FALSE(Storage::Open(engine, second.Path()));
    ASSERT_EQ(mLog.At(LogLevel::Error).size(), openedFirst ? 1u : 2u);
    EXPECT_NE(mLog.At(LogLevel::Error).back().find(second.Path().string()), std::string::npos);
    EXPECT_EQ(&Preferences::Current(), &prefs);
    EXPECT_EQ(&SaveFile::Current(), &save);
    Preferences::Current().SetInt("after", 1);
    EXPECT_EQ(StoredInt(first.Path(), "after"), openedFirst ? 1 : -1);
    EXPECT_EQ(ListTree(second.Path()), std::vector<std::string>{});
  }
}

// A test may build an engine inside another: the inner one reaches its own stores, in memory or
// on a directory of its own, and the outer one's files never see its writes.
TEST_F(StorageTest, ANestedEngineNeverSharesTheOuterEnginesStores) {
  for (bool nestedOpens : {false, true}) {
    SCOPED_TRACE(nestedOpens ? "nested opens its own" : "nested opens none");
    TempDir outerDir;
    TempDir nestedDir;
    Engine outer(1);
    ASSERT_TRUE(Storage::Open(outer, outerDir.Path()));
    Preferences::Current().SetInt("outer", 1);
    ASSERT_TRUE(SaveFile::Current().Save("Outer", Record(1)));
    const std::vector<std::string> outerFiles = ListTree(outerDir.Path());
    const std::string outerPrefs = ReadBytes(outerDir.Path() / "prefs.json");
    {
      Engine nested(2);
      if (nestedOpens) {
        ASSERT_TRUE(Storage::Open(nested, nestedDir.Path()));
      }
      EXPECT_NE(&Preferences::Current(), &Storage::PreferencesOf(outer));
      EXPECT_NE(&SaveFile::Current(), &Storage::SaveFileOf(outer));
      EXPECT_FALSE(Preferences::Current().HasKey("outer"));
      EXPECT_FALSE(SaveFile::Current().KeyExists("Outer"));
      Preferences::Current().SetInt("nested", 2);
      Preferences::Current().SetInt("outer", 9);
      EXPECT_EQ(SaveFile::Current().Save("Nested", Record(2)), nestedOpens);
    }
    EXPECT_EQ(&Preferences::Current(), &Storage::PreferencesOf(outer));
    EXPECT_EQ(Preferences::Current().GetInt("outer"), 1);
    EXPECT_FALSE(Preferences::Current().HasKey("nested"));
    EXPECT_EQ(ListTree(outerDir.Path()), outerFiles);
    EXPECT_EQ(ReadBytes(outerDir.Path() / "prefs.json"), outerPrefs);
    if (nestedOpens) {
      EXPECT_EQ(StoredInt(nestedDir.Path(), "nested"), 2);
      EXPECT_TRUE(HasRecord(nestedDir.Path(), "Nested"));
    }
  }
}

// Saves from its destruction hook, as a manager's Dispose does while the world is torn down.
class SavesOnTheWayOut : public Component {
 protected:
  void OnDestroyed() override {
    Preferences::Current().SetInt("hook", 1);
    SaveFile::Current().Save("FromHook", Record(1));
  }
};

// Something of the run's home, made after the stores, that saves from its destructor.
struct SavesWhenTheHomeGoes {
  bool armed = false;
  ~SavesWhenTheHomeGoes() {
    if (armed) Preferences::Current().SetInt("home", 1);
  }
};

TEST_F(StorageTest, WhatSavesDuringTheEnginesTeardownIsKept) {
  {
    Engine engine(1);
    ASSERT_TRUE(Storage::Open(engine, mDir.Path()));
    GameObject::Create("Keeper")->AddComponent<SavesOnTheWayOut>();
    engine.Get<SavesWhenTheHomeGoes>().armed = true;
    engine.Tick(1.0 / 60);
  }
  EXPECT_EQ(StoredInt(mDir.Path(), "hook"), 1);
  EXPECT_EQ(StoredInt(mDir.Path(), "home"), 1);
  EXPECT_TRUE(HasRecord(mDir.Path(), "FromHook"));
  EXPECT_EQ(InMemoryLines(), 0u) << "nothing made a new store on the way out";
}

}  // namespace
}  // namespace mf
