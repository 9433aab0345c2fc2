#include "platform/storage/SaveFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "platform/storage/AtomicFile.h"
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

// Nests an object and an array so that a round trip covers more than flat members. The json
// library turns a brace list into an object when each element is a pair that starts with a string,
// which is why "board" becomes an object and {1, 0, 3} an array.
json SampleRecord() {
  return {{"gold", 120}, {"name", "Ada"}, {"board", {{"w", 7}, {"cells", {1, 0, 3}}}}};
}

// GoogleTest builds a new fixture for each test, so the directory and the log start empty and
// nothing carries over between tests.
class SaveFileTest : public ::testing::Test {
 protected:
  fs::path Record(const std::string& pKey) const { return mDir.Path() / "save" / (pKey + ".json"); }
  // Damaged("PlayerData", 2) gives save/PlayerData.json.damaged-2; numbering starts at 1.
  fs::path Damaged(const std::string& pKey, int pN) const {
    return mDir.Path() / "save" / (pKey + ".json.damaged-" + std::to_string(pN));
  }

  TempDir mDir;
  LogCapture mLog;
};

TEST_F(SaveFileTest, SavedRecordIsThereForAnotherSaveFileOnTheSameDirectory) {
  SaveFile save(mDir.Path());
  EXPECT_FALSE(save.KeyExists("PlayerData"));
  ASSERT_TRUE(save.Save("PlayerData", SampleRecord()));
  EXPECT_TRUE(save.KeyExists("PlayerData"));
  EXPECT_TRUE(fs::is_regular_file(Record("PlayerData")));

  // Load through a second object, so the record has to come from the disk and not from state held
  // by the first.
  SaveFile later(mDir.Path());
  EXPECT_TRUE(later.KeyExists("PlayerData"));
  json loaded;
  ASSERT_EQ(later.Load("PlayerData", loaded), SaveFile::LoadStatus::Ok);
  EXPECT_EQ(loaded, SampleRecord());
  EXPECT_TRUE(mLog.Empty());
}

TEST_F(SaveFileTest, SavingAgainReplacesTheRecord) {
  SaveFile save(mDir.Path());
  ASSERT_TRUE(save.Save("Quest", {{"step", 1}, {"extra", true}}));
  // The second value lacks "extra", so a save that merged into the old record would fail the
  // comparison below.
  ASSERT_TRUE(save.Save("Quest", {{"step", 2}}));
  json loaded;
  ASSERT_EQ(SaveFile(mDir.Path()).Load("Quest", loaded), SaveFile::LoadStatus::Ok);
  EXPECT_EQ(loaded, json({{"step", 2}}));
  // The whole directory is compared, so a temporary file or a set-aside copy left by the second
  // save would show up here.
  EXPECT_EQ(ListTree(mDir.Path() / "save"), std::vector<std::string>{"Quest.json"});
}

TEST_F(SaveFileTest, MissingRecordIsQuiet) {
  SaveFile save(mDir.Path());
  // Filled beforehand so that the null check proves Load resets its output even when there is
  // nothing to read.
  json out = {{"left", "over"}};
  EXPECT_EQ(save.Load("Nothing", out), SaveFile::LoadStatus::Missing);
  EXPECT_TRUE(out.is_null());
  EXPECT_TRUE(mLog.Empty());
}

// The two values are built in opposite member order, also inside the nested object. nlohmann::json
// keeps members sorted by name, so both must come out as the same bytes; a container that
// remembers insertion order would break this.
TEST_F(SaveFileTest, SameValueGivesTheSameBytes) {
  json a = json::object();
  a["z"] = 1;
  a["a"] = {{"y", 2.5}, {"b", "x"}};
  json b = json::object();
  b["a"] = {{"b", "x"}, {"y", 2.5}};
  b["z"] = 1;

  SaveFile save(mDir.Path());
  ASSERT_TRUE(save.Save("A", a));
  ASSERT_TRUE(save.Save("B", b));
  const std::string first = ReadBytes(Record("A"));
  EXPECT_EQ(first, ReadBytes(Record("B")));
  ASSERT_TRUE(save.Save("A", a));
  EXPECT_EQ(ReadBytes(Record("A")), first);
}

TEST_F(SaveFileTest, OnlyObjectsAndValidTextAreSaved) {
  SaveFile save(mDir.Path());
  EXPECT_FALSE(save.Save("R", json::array({1, 2})));
  EXPECT_FALSE(save.Save("R", 5));
  EXPECT_FALSE(save.Save("R", json()));
  // The bytes 0xFF and 0xFE never occur in UTF-8, so this string has no valid JSON text.
  EXPECT_FALSE(save.Save("R", {{"name", "\xFF\xFE"}}));
  // JSON has no form for these; written anyway they would come back as null and make the whole
  // record damaged at the next start.
  EXPECT_FALSE(save.Save("R", {{"speed", std::numeric_limits<double>::infinity()}}));
  // The NaN sits inside an array inside the object, so looking at the top-level numbers alone
  // would miss it.
  EXPECT_FALSE(save.Save("R", {{"list", {1.0, std::nan("")}}}));
  EXPECT_FALSE(save.KeyExists("R"));
  // One error for each of the six refused saves; KeyExists adds none.
  EXPECT_EQ(mLog.At(LogLevel::Error).size(), 6u);
}

TEST_F(SaveFileTest, LeftoverTemporaryFilesAreNotRecords) {
  // Shaped like the remains of an interrupted write. It must neither count as the record nor cause
  // a warning, and a later save must work beside it.
  WriteBytes(mDir.Path() / "save" / ".PlayerData.json.tmp-4242-7", "{\"gold\": 1");
  SaveFile save(mDir.Path());
  json out;
  EXPECT_FALSE(save.KeyExists("PlayerData"));
  EXPECT_EQ(save.Load("PlayerData", out), SaveFile::LoadStatus::Missing);
  ASSERT_TRUE(save.Save("PlayerData", SampleRecord()));
  EXPECT_EQ(save.Load("PlayerData", out), SaveFile::LoadStatus::Ok);
  EXPECT_TRUE(mLog.Empty());
}

// The limit is inclusive: kMaxKeyLength characters work here, and the key suite below shows that
// one more is refused.
TEST_F(SaveFileTest, KeysUpToTheLongestAllowedWork) {
  const std::string key(SaveFile::kMaxKeyLength, 'k');
  SaveFile save(mDir.Path());
  ASSERT_TRUE(save.Save(key, SampleRecord()));
  json out;
  EXPECT_EQ(save.Load(key, out), SaveFile::LoadStatus::Ok);
  EXPECT_EQ(out, SampleRecord());
}

struct KeyCase {
  const char* name;
  std::string key;
};

void PrintTo(const KeyCase& pCase, std::ostream* pOut) { *pOut << pCase.name; }

class SaveFileKeyTest : public SaveFileTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(SaveFileKeyTest, InvalidKeyIsRefusedAndNothingIsWritten) {
  const fs::path dataDir = mDir.Path() / "data";
  SaveFile save(dataDir);
  const std::string key = GetParam().key;

  EXPECT_FALSE(save.Save(key, SampleRecord()));
  EXPECT_FALSE(save.KeyExists(key));
  json out;
  EXPECT_EQ(save.Load(key, out), SaveFile::LoadStatus::Missing);
  save.SetAsideDamaged(key, "test");

  EXPECT_EQ(mLog.At(LogLevel::Error).size(), 4u);
  EXPECT_TRUE(ListTree(mDir.Path()).empty());
  EXPECT_FALSE(fs::exists(fs::temp_directory_path() / "escaped.json"));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SaveFileKeyTest,
    ::testing::Values(KeyCase{"Empty", ""}, KeyCase{"UpAndAcross", "../x"},
                      KeyCase{"TwoUp", "../../escaped"}, KeyCase{"Slash", "a/b"},
                      KeyCase{"Dot", "a.b"}, KeyCase{"DotDot", ".."}, KeyCase{"Space", "a b"},
                      KeyCase{"Dash", "a-b"}, KeyCase{"Backslash", "x\\y"},
                      KeyCase{"NulByte", std::string("a\0b", 3)},
                      KeyCase{"NotAscii", "caf\xC3\xA9"},
                      KeyCase{"OneOverTheLongest", std::string(SaveFile::kMaxKeyLength + 1, 'k')},
                      // An absolute key would replace the whole directory in a path join.
                      KeyCase{"Absolute", (fs::temp_directory_path() / "escaped").string()}),
    [](const ::testing::TestParamInfo<KeyCase>& pInfo) { return std::string(pInfo.param.name); });

struct SaveDamageCase {
  const char* name;
  std::string bytes;
};

void PrintTo(const SaveDamageCase& pCase, std::ostream* pOut) { *pOut << pCase.name; }

class SaveFileDamageTest : public SaveFileTest,
                           public ::testing::WithParamInterface<SaveDamageCase> {
 protected:
  // Expects the damaged record already on disk and copies 1 to pN - 1 already taken. Checks the
  // load, the copy and its warning, then a fresh save and a reload.
  void ExpectSetAsideAs(int pN) {
    // The helper runs twice in one test; without this the warning of the first round would be
    // counted in the second.
    mLog.Clear();
    SaveFile save(mDir.Path());
    json out = {{"left", "over"}};
    EXPECT_EQ(save.Load("PlayerData", out), SaveFile::LoadStatus::Damaged);
    EXPECT_TRUE(out.is_null());
    EXPECT_FALSE(save.KeyExists("PlayerData"));
    EXPECT_EQ(ReadBytes(Damaged("PlayerData", pN)), GetParam().bytes);
    const auto warnings = mLog.At(LogLevel::Warning);
    // Guards the index below. A failed ASSERT leaves just this helper, and the calling test
    // carries on.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(Damaged("PlayerData", pN).string()), std::string::npos)
        << warnings[0];
    EXPECT_TRUE(mLog.At(LogLevel::Error).empty());

    ASSERT_TRUE(save.Save("PlayerData", SampleRecord()));
    // Checked again because the new record must not disturb the copy just made.
    EXPECT_EQ(ReadBytes(Damaged("PlayerData", pN)), GetParam().bytes);
    ASSERT_EQ(SaveFile(mDir.Path()).Load("PlayerData", out), SaveFile::LoadStatus::Ok);
    EXPECT_EQ(out, SampleRecord());
  }
};

TEST_P(SaveFileDamageTest, DamagedRecordIsKeptAsideAndAFreshOneWritten) {
  WriteBytes(Record("PlayerData"), GetParam().bytes);
  ExpectSetAsideAs(1);
  WriteBytes(Record("PlayerData"), GetParam().bytes);
  ExpectSetAsideAs(2);
  // The second round must take a new number and leave the first copy as it was.
  EXPECT_EQ(ReadBytes(Damaged("PlayerData", 1)), GetParam().bytes);
}

TEST_P(SaveFileDamageTest, SavingOverAnUnreadDamagedRecordKeepsItFirst) {
  WriteBytes(Record("PlayerData"), GetParam().bytes);
  SaveFile save(mDir.Path());
  // No Load comes first, so Save has to look at the existing file by itself before replacing it.
  ASSERT_TRUE(save.Save("PlayerData", SampleRecord()));
  EXPECT_EQ(ReadBytes(Damaged("PlayerData", 1)), GetParam().bytes);
  EXPECT_EQ(mLog.At(LogLevel::Warning).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, SaveFileDamageTest,
    ::testing::Values(SaveDamageCase{"Empty", ""},
                      SaveDamageCase{"Truncated", "{\"gold\": 120, \"board\": {\"w\": 7, \"cel"},
                      SaveDamageCase{"NotJson", "gold=120\n"},
                      SaveDamageCase{"Binary", std::string("\0\0\0\x7f", 4)},
                      SaveDamageCase{"Array", "[{\"gold\": 120}]"},
                      SaveDamageCase{"Text", "\"gold\""}, SaveDamageCase{"Null", "null"},
                      SaveDamageCase{"NulAfterTheRecord",
                                     std::string("{\"gold\": 1}") + '\0' + "{\"gold\""},
                      SaveDamageCase{"BytesAfterTheRecord", "{\"gold\": 1}\n{\"gold\": 2}\n"},
                      SaveDamageCase{"MemberTwice", "{\"gold\": 1, \"gold\": 900}"},
                      SaveDamageCase{"MemberTwiceDeeper", "{\"b\": {\"w\": 1, \"w\": 2}}"},
                      SaveDamageCase{"NestedTooDeep", "{\"gold\": " + std::string(300, '[') +
                                                          std::string(300, ']') + "}"}),
    [](const auto& pInfo) { return std::string(pInfo.param.name); });

TEST_F(SaveFileTest, OneDamagedRecordLeavesTheOthersAlone) {
  SaveFile save(mDir.Path());
  ASSERT_TRUE(save.Save("Good", SampleRecord()));
  WriteBytes(Record("Bad"), "{\"half\": ");

  SaveFile later(mDir.Path());
  json out;
  EXPECT_EQ(later.Load("Bad", out), SaveFile::LoadStatus::Damaged);
  EXPECT_EQ(later.Load("Good", out), SaveFile::LoadStatus::Ok);
  EXPECT_EQ(out, SampleRecord());
}

TEST_F(SaveFileTest, ReaderCanSetAsideARecordWithWrongFields) {
  const std::string bytes = "{\"gold\": \"lots\"}";
  WriteBytes(Record("PlayerData"), bytes);
  SaveFile save(mDir.Path());
  json out;
  // Ok although gold is a string: Load checks that the record is sound JSON, while the types of
  // its fields are for the caller to judge and report through SetAsideDamaged.
  ASSERT_EQ(save.Load("PlayerData", out), SaveFile::LoadStatus::Ok);

  save.SetAsideDamaged("PlayerData", "gold is a text, not a number");

  EXPECT_FALSE(save.KeyExists("PlayerData"));
  EXPECT_EQ(ReadBytes(Damaged("PlayerData", 1)), bytes);
  const auto warnings = mLog.At(LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("gold is a text, not a number"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find(Damaged("PlayerData", 1).string()), std::string::npos) << warnings[0];
  ASSERT_TRUE(save.Save("PlayerData", SampleRecord()));
  EXPECT_EQ(ReadBytes(Damaged("PlayerData", 1)), bytes);
}

TEST_F(SaveFileTest, SettingAsideANonexistentRecordIsAnErrorButChangesNothing) {
  SaveFile save(mDir.Path());
  save.SetAsideDamaged("Ghost", "test");
  EXPECT_EQ(mLog.At(LogLevel::Error).size(), 1u);
  // The failed call must not leave the key blocked for writing, unlike a damaged record that could
  // not be moved.
  EXPECT_TRUE(save.Save("Ghost", SampleRecord()));
}

// When the damaged record cannot be moved out of the way (here: every copy slot is taken),
// it must survive the rest of the run untouched, however the game reaches it.
class SaveFileStuckDamageTest : public SaveFileTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SaveFileStuckDamageTest, KeyRefusesWritesForTheRestOfTheRun) {
  const bool loadFirst = GetParam();
  const std::string damage = "{\"gold\": 12";
  WriteBytes(Record("PlayerData"), damage);
  // Takes each slot from 1 up to and including kMaxSetAsideCopies, so no number is free for the
  // new damage.
  for (int n = 1; n <= kMaxSetAsideCopies; ++n) {
    WriteBytes(Damaged("PlayerData", n), "earlier");
  }
  SaveFile save(mDir.Path());
  json out;
  if (loadFirst) {
    EXPECT_EQ(save.Load("PlayerData", out), SaveFile::LoadStatus::Damaged);
  }
  // Drops what the optional Load logged, so the error expected below has to come from the calls
  // after it.
  mLog.Clear();

  EXPECT_FALSE(save.Save("PlayerData", SampleRecord()));
  // Even once there would be room for another copy: the refusal lasts until the game restarts.
  fs::remove(Damaged("PlayerData", 1));
  EXPECT_FALSE(save.Save("PlayerData", SampleRecord()));
  EXPECT_EQ(save.Load("PlayerData", out), SaveFile::LoadStatus::Damaged);

  EXPECT_EQ(ReadBytes(Record("PlayerData")), damage);
  EXPECT_FALSE(mLog.At(LogLevel::Error).empty());
  // The refusal belongs to the one key; others can still be written.
  EXPECT_TRUE(save.Save("Other", SampleRecord()));
}

INSTANTIATE_TEST_SUITE_P(EntryPoints, SaveFileStuckDamageTest, ::testing::Bool(),
                         [](const auto& pInfo) {
                           return std::string(pInfo.param ? "LoadedFirst" : "SavedFirst");
                         });

// A save folder nobody can write into, root included (CI runs the tests as root, and chmod stops
// nothing there): a file where the folder should be.
class SaveFileFailureTest : public SaveFileTest {
 protected:
  void BreakTheFolder() {
    fs::remove_all(mDir.Path() / "save");
    WriteBytes(mDir.Path() / "save", "in the way");
  }
  void MendTheFolder() { fs::remove(mDir.Path() / "save"); }
  json Stored(const std::string& pKey) {
    json out;
    SaveFile(mDir.Path()).Load(pKey, out);
    return out;
  }
};

// A save that does not reach the disk is not forgotten: once the disk takes writes again, the
// next save that works brings every waiting record to the disk as it was given last. Listeners
// hear of each spell of failures once, at its first failure, with the reason.
TEST_F(SaveFileFailureTest, WaitingRecordsFollowTheNextSaveThatWorks) {
  SaveFile save(mDir.Path());
  std::vector<std::string> raised;
  save.DelSaveFailed.Add([&](const std::string& pReason) { raised.push_back(pReason); });
  ASSERT_TRUE(save.Save("Quest", {{"step", 1}}));
  EXPECT_FALSE(save.IsFailing());
  EXPECT_EQ(save.FailureSpells(), 0);

  BreakTheFolder();
  EXPECT_FALSE(save.Save("Quest", {{"step", 2}}));
  EXPECT_FALSE(save.Save("Quest", {{"step", 3}}));
  EXPECT_FALSE(save.Save("Settings", {{"sound", false}}));
  EXPECT_TRUE(save.IsFailing());
  EXPECT_EQ(save.FailureSpells(), 1);
  ASSERT_EQ(raised.size(), 1u) << "one spell of failures, one word of it";
  EXPECT_NE(raised[0].find("Quest"), std::string::npos) << raised[0];
  EXPECT_NE(raised[0].find("is a file, not a directory"), std::string::npos) << raised[0];
  EXPECT_EQ(mLog.At(LogLevel::Error).size(), 3u) << "each failed save is in the log";

  MendTheFolder();
  mLog.Clear();
  ASSERT_TRUE(save.Save("Other", {{"n", 1}}));
  EXPECT_FALSE(save.IsFailing());
  EXPECT_EQ(Stored("Quest"), json({{"step", 3}})) << "the last form given, not an older one";
  EXPECT_EQ(Stored("Settings"), json({{"sound", false}}));
  EXPECT_EQ(Stored("Other"), json({{"n", 1}}));
  ASSERT_EQ(mLog.At(LogLevel::Info).size(), 1u);
  EXPECT_NE(mLog.At(LogLevel::Info)[0].find("saving works again"), std::string::npos);
  EXPECT_TRUE(mLog.At(LogLevel::Error).empty());

  // Failing again later is a new spell, and is heard of again.
  BreakTheFolder();
  EXPECT_FALSE(save.Save("Quest", {{"step", 4}}));
  EXPECT_EQ(raised.size(), 2u);
  EXPECT_EQ(save.FailureSpells(), 2);
  // Its own next save that works ends it too.
  MendTheFolder();
  ASSERT_TRUE(save.Save("Quest", {{"step", 5}}));
  EXPECT_FALSE(save.IsFailing());
  EXPECT_EQ(Stored("Quest"), json({{"step", 5}}));
}

// A record whose damaged file could not be set aside refuses writes for the run: it keeps the
// spell going, while the other records are written.
TEST_F(SaveFileFailureTest, ARecordThatRefusesWritesKeepsTheSpellGoing) {
  WriteBytes(Record("PlayerData"), "{\"gold\": 12");
  for (int n = 1; n <= kMaxSetAsideCopies; ++n) WriteBytes(Damaged("PlayerData", n), "earlier");
  SaveFile save(mDir.Path());
  int raised = 0;
  save.DelSaveFailed.Add([&](const std::string&) { ++raised; });
  EXPECT_FALSE(save.Save("PlayerData", SampleRecord()));
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(save.Save("Other", SampleRecord()));
  EXPECT_TRUE(save.IsFailing()) << "PlayerData is still not on disk";
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(ReadBytes(Record("PlayerData")), "{\"gold\": 12") << "the evidence stays";
}

}  // namespace
}  // namespace mf
