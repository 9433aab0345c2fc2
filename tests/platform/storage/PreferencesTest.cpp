#include "platform/storage/Preferences.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "platform/storage/AtomicFile.h"
#include "tests/support/TestSupport.h"

namespace mf {
namespace {

using test::ListTree;
using test::LogCapture;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;
namespace fs = std::filesystem;

class PreferencesTest : public ::testing::Test {
 protected:
  fs::path File() const { return mDir.Path() / "prefs.json"; }
  // The name a damaged prefs.json gets when it is set aside; numbers start at 1.
  fs::path Damaged(int pN) const {
    return mDir.Path() / ("prefs.json.damaged-" + std::to_string(pN));
  }

  TempDir mDir;
  LogCapture mLog;
};

TEST_F(PreferencesTest, EverySetIsOnDiskWithoutAnExplicitSave) {
  {
    Preferences prefs(mDir.Path());
    ASSERT_TRUE(prefs.Open());
    prefs.SetInt("level", 12);
    prefs.SetFloat("volume", 0.8f);
    // The last three bytes are one UTF-8 character, so text beyond ASCII is covered.
    prefs.SetString("name", "Ada \xE2\x9C\x93");
  }
  Preferences reopened(mDir.Path());
  ASSERT_TRUE(reopened.Open());
  EXPECT_EQ(reopened.GetInt("level"), 12);
  // Compared exactly: the decimal text in the file has to lead back to the same float.
  EXPECT_EQ(reopened.GetFloat("volume"), 0.8f);
  EXPECT_EQ(reopened.GetString("name"), "Ada \xE2\x9C\x93");
  EXPECT_TRUE(mLog.Empty());
}

TEST_F(PreferencesTest, ExtremeNumbersSurviveAReloadExactly) {
  const int ints[] = {0, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
  // Covers values that have no exact decimal form, a negative zero, and both ends of the range
  // down to the smallest denormal.
  const float floats[] = {0.1f,
                          -0.0f,
                          1.0f / 3.0f,
                          16777216.0f,
                          std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::lowest(),
                          std::numeric_limits<float>::min(),
                          std::numeric_limits<float>::denorm_min()};
  {
    Preferences prefs(mDir.Path());
    prefs.Open();
    for (int i : ints) {
      prefs.SetInt("i" + std::to_string(i), i);
    }
    for (size_t n = 0; n < std::size(floats); ++n) {
      // Keyed by index, because std::to_string prints six decimals and the two smallest values
      // would both become "0.000000".
      prefs.SetFloat("f" + std::to_string(n), floats[n]);
    }
  }
  Preferences reopened(mDir.Path());
  ASSERT_TRUE(reopened.Open());
  for (int i : ints) {
    // The default 7 is not among the stored values, so a lost key cannot pass for a stored one.
    EXPECT_EQ(reopened.GetInt("i" + std::to_string(i), 7), i);
  }
  for (size_t n = 0; n < std::size(floats); ++n) {
    float got = reopened.GetFloat("f" + std::to_string(n), 7.0f);
    EXPECT_EQ(got, floats[n]) << "float #" << n;
    // -0.0f equals 0.0f, so the comparison above would miss a lost sign.
    EXPECT_EQ(std::signbit(got), std::signbit(floats[n])) << "float #" << n;
  }
}

TEST_F(PreferencesTest, NegativeZeroReplacesZero) {
  Preferences prefs(mDir.Path());
  prefs.Open();
  prefs.SetFloat("offset", 0.0f);
  // The two zeros compare equal, so a setter that skipped unchanged values with == would drop this
  // write.
  prefs.SetFloat("offset", -0.0f);
  // The first store is still alive, so the value must have been written by the setter and not by a
  // destructor.
  Preferences reopened(mDir.Path());
  ASSERT_TRUE(reopened.Open());
  EXPECT_TRUE(std::signbit(reopened.GetFloat("offset", 1.0f)));
}

TEST_F(PreferencesTest, FloatsAreStoredAsAPersonWouldWriteThem) {
  Preferences prefs(mDir.Path());
  prefs.Open();
  prefs.SetFloat("volume", 0.8f);
  // Widened to double, 0.8f is about 0.800000012; the file must hold the short form. The line
  // break follows at once because this is the only member.
  EXPECT_NE(ReadBytes(File()).find("\"volume\": 0.8\n"), std::string::npos) << ReadBytes(File());
}

TEST_F(PreferencesTest, SettingAnotherTypeReplacesTheValue) {
  Preferences prefs(mDir.Path());
  prefs.Open();
  prefs.SetInt("k", 3);
  // A key has one type at a time, so this must also remove the int; otherwise GetInt below would
  // return 3 and not its default.
  prefs.SetString("k", "three");

  EXPECT_EQ(prefs.GetInt("k", -5), -5);
  EXPECT_EQ(prefs.GetString("k"), "three");

  Preferences reopened(mDir.Path());
  // Also shows that the int is gone from the file, since a key found in two sections counts as
  // damage and Open would return false.
  ASSERT_TRUE(reopened.Open());
  EXPECT_EQ(reopened.GetInt("k", -5), -5);
  EXPECT_EQ(reopened.GetFloat("k", 2.5f), 2.5f);
  EXPECT_EQ(reopened.GetString("k"), "three");
}

TEST_F(PreferencesTest, DefaultsForMissingKeysAndOtherTypes) {
  Preferences prefs(mDir.Path());
  prefs.Open();
  prefs.SetFloat("f", 1.5f);

  EXPECT_FALSE(prefs.HasKey("missing"));
  EXPECT_EQ(prefs.GetInt("missing", 42), 42);
  EXPECT_EQ(prefs.GetInt("missing"), 0);
  EXPECT_EQ(prefs.GetString("missing", "dflt"), "dflt");
  EXPECT_TRUE(prefs.HasKey("f"));
  // Nothing is converted between types: the stored 1.5 gives the default 42, not 1.
  EXPECT_EQ(prefs.GetInt("f", 42), 42);
  EXPECT_EQ(prefs.GetString("f", "dflt"), "dflt");
}

// A counter counts from 0 where the key holds no integer, stops at the largest int instead of
// wrapping round, and every count is on disk.
TEST_F(PreferencesTest, CountersCountFromZeroAndStayAtTheLargestInt) {
  constexpr int kIntMax = std::numeric_limits<int>::max();
  {
    Preferences prefs(mDir.Path());
    ASSERT_TRUE(prefs.Open());
    prefs.SetInt("near", kIntMax - 1);
    prefs.SetInt("top", kIntMax);
    prefs.SetInt("low", std::numeric_limits<int>::min());
    prefs.SetString("text", "five");
    EXPECT_EQ(prefs.IncrementInt("missing"), 1);
    EXPECT_EQ(prefs.IncrementInt("missing"), 2);
    EXPECT_EQ(prefs.IncrementInt("near"), kIntMax);
    EXPECT_EQ(prefs.IncrementInt("near"), kIntMax);
    EXPECT_EQ(prefs.IncrementInt("top"), kIntMax);
    EXPECT_EQ(prefs.IncrementInt("low"), std::numeric_limits<int>::min() + 1);
    EXPECT_EQ(prefs.IncrementInt("text"), 1) << "a text is no count: it starts again";
  }
  Preferences reopened(mDir.Path());
  ASSERT_TRUE(reopened.Open());
  EXPECT_EQ(reopened.GetInt("missing"), 2);
  EXPECT_EQ(reopened.GetInt("near"), kIntMax);
  EXPECT_EQ(reopened.GetInt("top"), kIntMax);
  EXPECT_EQ(reopened.GetInt("text"), 1);
}

TEST_F(PreferencesTest, DeletedKeysStayDeleted) {
  {
    Preferences prefs(mDir.Path());
    prefs.Open();
    prefs.SetInt("a", 1);
    prefs.SetInt("b", 2);
    prefs.SetString("c", "3");
    prefs.DeleteKey("a");
    EXPECT_FALSE(prefs.HasKey("a"));
    // Deleting a key that does not exist is allowed and changes nothing.
    prefs.DeleteKey("never-there");
  }
  {
    Preferences prefs(mDir.Path());
    ASSERT_TRUE(prefs.Open());
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_EQ(prefs.GetInt("b"), 2);
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("b"));
  }
  // A third store shows that DeleteAll reached the disk and did not just empty the memory of the
  // second.
  Preferences prefs(mDir.Path());
  ASSERT_TRUE(prefs.Open());
  EXPECT_FALSE(prefs.HasKey("b"));
  EXPECT_FALSE(prefs.HasKey("c"));
}

TEST_F(PreferencesTest, ChangingBeforeOpenKeepsWhatWasStored) {
  {
    Preferences prefs(mDir.Path());
    prefs.Open();
    prefs.SetInt("old", 1);
  }
  {
    Preferences prefs(mDir.Path());
    // Open was not called, so the store has to load the file before it writes; otherwise "old"
    // would be lost.
    prefs.SetInt("new", 2);
  }
  Preferences prefs(mDir.Path());
  ASSERT_TRUE(prefs.Open());
  EXPECT_EQ(prefs.GetInt("old"), 1);
  EXPECT_EQ(prefs.GetInt("new"), 2);
}

TEST_F(PreferencesTest, FirstRunIsQuietAndWritesNothing) {
  // This directory does not exist. A missing file is not damage, so Open returns true, and looking
  // up a key must not create anything.
  Preferences prefs(mDir.Path() / "not-yet");
  EXPECT_TRUE(prefs.Open());
  EXPECT_FALSE(prefs.HasKey("anything"));
  EXPECT_TRUE(mLog.Empty());
  EXPECT_TRUE(ListTree(mDir.Path()).empty());
}

TEST_F(PreferencesTest, SameValuesGiveTheSameBytesWhateverTheOrder) {
  TempDir other;
  Preferences a(mDir.Path());
  a.Open();
  a.SetString("s", "x");
  a.SetFloat("f", 0.25f);
  a.SetInt("i", 9);
  Preferences b(other.Path());
  b.Open();
  b.SetInt("i", 9);
  // The other store sets "s" once, as a string. Here it is an int first, so a trace of the earlier
  // type would make the files differ.
  b.SetInt("s", 0);
  b.SetFloat("f", 0.25f);
  b.SetString("s", "x");
  EXPECT_EQ(ReadBytes(File()), ReadBytes(other.Path() / "prefs.json"));
}

TEST_F(PreferencesTest, ValuesJsonCannotHoldAreRefusedAndLeaveTheStoreWritable) {
  Preferences prefs(mDir.Path());
  prefs.Open();
  prefs.SetFloat("f", 1.0f);
  // The key already holds 1.0, which a refused value must leave in place.
  prefs.SetFloat("f", std::numeric_limits<float>::quiet_NaN());
  prefs.SetFloat("g", std::numeric_limits<float>::infinity());
  prefs.SetString("bad", "\xFF\xFE not UTF-8");
  // The key is checked like a value: \xC3 starts a two-byte UTF-8 character that never ends.
  prefs.SetInt("bad\xC3", 1);
  // Had one of the refused values stayed in memory, writing the whole store here would fail, so
  // finding "ok" later proves they were dropped.
  prefs.SetInt("ok", 1);

  // Four refused calls give one line each. The two levels are added up because the test does not
  // care which one is used.
  EXPECT_EQ(mLog.At(LogLevel::Warning).size() + mLog.At(LogLevel::Error).size(), 4u);
  Preferences reopened(mDir.Path());
  ASSERT_TRUE(reopened.Open());
  EXPECT_EQ(reopened.GetFloat("f"), 1.0f);
  EXPECT_FALSE(reopened.HasKey("g"));
  EXPECT_FALSE(reopened.HasKey("bad"));
  EXPECT_EQ(reopened.GetInt("ok"), 1);
}

struct PreferencesDamageCase {
  const char* name;
  // A string with its own length, since some cases contain NUL bytes.
  std::string bytes;
};

void PrintTo(const PreferencesDamageCase& pCase, std::ostream* pOut) { *pOut << pCase.name; }

class PreferencesDamageTest : public PreferencesTest,
                              public ::testing::WithParamInterface<PreferencesDamageCase> {
 protected:
  // Opens a store over the damaged file and checks it was handled: kept as copy `pN`, one
  // warning naming the copy, and an empty store.
  void ExpectSetAsideAs(int pN) {
    // The test calls this twice, and the count of one warning below is meant per call.
    mLog.Clear();
    Preferences prefs(mDir.Path());
    EXPECT_FALSE(prefs.Open());
    EXPECT_FALSE(fs::exists(File()));
    EXPECT_EQ(ReadBytes(Damaged(pN)), GetParam().bytes);
    const auto warnings = mLog.At(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(Damaged(pN).string()), std::string::npos) << warnings[0];
    EXPECT_TRUE(mLog.At(LogLevel::Error).empty());
    // The cases with readable entries use the key "a", so this shows that nothing is salvaged from
    // a damaged file.
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_EQ(prefs.GetInt("a", 42), 42);
    EXPECT_EQ(prefs.GetString("a", "dflt"), "dflt");

    // The store carries on with a fresh file and leaves the copy alone.
    prefs.SetInt("fresh", pN);
    EXPECT_EQ(ReadBytes(Damaged(pN)), GetParam().bytes);
    Preferences reopened(mDir.Path());
    EXPECT_TRUE(reopened.Open());
    EXPECT_EQ(reopened.GetInt("fresh"), pN);
  }
};

TEST_P(PreferencesDamageTest, DamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
  WriteBytes(File(), GetParam().bytes);
  ExpectSetAsideAs(1);
  // The first round left a fresh, valid prefs.json, which this replaces with the damaged bytes
  // again. Copy 1 still exists, so the second copy has to take number 2 and leave the first alone.
  WriteBytes(File(), GetParam().bytes);
  ExpectSetAsideAs(2);
  EXPECT_EQ(ReadBytes(Damaged(1)), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, PreferencesDamageTest,
    ::testing::Values(
        PreferencesDamageCase{"Empty", ""},
        PreferencesDamageCase{"Truncated", "{\"ints\": {\"a\": 1, \"b\""},
        PreferencesDamageCase{"NotJson", "volume=3\n"},
        PreferencesDamageCase{"Binary", std::string("\0\x01\x89PNG", 6)},
        PreferencesDamageCase{"Array", "[{\"ints\": {\"a\": 1}}]"},
        PreferencesDamageCase{"Number", "17"},
        PreferencesDamageCase{"SectionNotAnObject", "{\"ints\": [1, 2]}"},
        PreferencesDamageCase{"TextInInts", "{\"ints\": {\"a\": \"1\"}}"},
        PreferencesDamageCase{"FractionInInts", "{\"ints\": {\"a\": 1.5}}"},
        PreferencesDamageCase{"IntTooBig", "{\"ints\": {\"a\": 2147483648}}"},
        PreferencesDamageCase{"IntTooSmall", "{\"ints\": {\"a\": -2147483649}}"},
        PreferencesDamageCase{"BoolInFloats", "{\"floats\": {\"a\": true}}"},
        PreferencesDamageCase{"FloatTooBig", "{\"floats\": {\"a\": 1e300}}"},
        PreferencesDamageCase{"FloatJustTooBig", "{\"floats\": {\"a\": 3.4028237e38}}"},
        PreferencesDamageCase{"NullInFloats", "{\"floats\": {\"a\": null}}"},
        PreferencesDamageCase{"NumberInStrings", "{\"strings\": {\"a\": 1}}"},
        PreferencesDamageCase{"KeyInTwoSections",
                              "{\"ints\": {\"a\": 1}, \"strings\": {\"a\": \"x\"}}"},
        // The parser stops at a NUL byte, so what follows it would otherwise be ignored.
        PreferencesDamageCase{"NulAfterTheDocument",
                              std::string("{\"ints\": {\"a\": 1}}") + '\0' + "{\"x\""},
        PreferencesDamageCase{"NulInsideTheDocument",
                              std::string("{\"ints\": {\"a\"") + '\0' + ": 1}}"},
        PreferencesDamageCase{"BytesAfterTheDocument", "{\"ints\": {\"a\": 1}} {}"},
        PreferencesDamageCase{"KeyTwiceInASection", "{\"ints\": {\"a\": 1, \"a\": 2}}"},
        PreferencesDamageCase{"SectionTwice", "{\"ints\": {\"a\": 1}, \"ints\": {}}"},
        PreferencesDamageCase{"NestedTooDeep",
                              "{\"x\": " + std::string(200, '[') + std::string(200, ']') + "}"}),
    [](const auto& pInfo) { return std::string(pInfo.param.name); });

// A newer version of the game may add members and sections; this one keeps them as they were
// when it rewrites the file, so going back and forth between versions loses nothing.
TEST_F(PreferencesTest, UnknownMembersAndSectionsSurviveARewrite) {
  // Here "bools", "schema" and "texts" are unknown to the store, while "floats", "ints" and
  // "strings" are its own sections.
  WriteBytes(File(),
             R"({"bools": {"tutorial": true}, "floats": {"v": 0.5}, "ints": {"a": 1},)"
             R"( "schema": 3, "strings": {}, "texts": {"motto": "hi", "list": [1, 2.5, null]}})");
  {
    Preferences prefs(mDir.Path());
    ASSERT_TRUE(prefs.Open());
    // Unknown sections are kept in the file but not offered as keys.
    EXPECT_FALSE(prefs.HasKey("tutorial"));
    prefs.SetInt("b", 2);
    prefs.DeleteKey("a");
  }
  Preferences reopened(mDir.Path());
  ASSERT_TRUE(reopened.Open());
  EXPECT_EQ(reopened.GetInt("b"), 2);
  EXPECT_FALSE(reopened.HasKey("a"));
  EXPECT_EQ(reopened.GetFloat("v"), 0.5f);
  const std::string bytes = ReadBytes(File());
  // These pieces are in the indented layout, unlike the single-line input, so finding them shows
  // that the file was rewritten with the unknown parts in it.
  for (const char* kept : {"\"bools\": {\n    \"tutorial\": true\n  }", "\"schema\": 3",
                           "\"motto\": \"hi\"", "2.5,", "null"}) {
    EXPECT_NE(bytes.find(kept), std::string::npos) << kept << " in\n" << bytes;
  }
  // DeleteAll forgets what this version stores, not what it cannot read.
  reopened.DeleteAll();
  EXPECT_NE(ReadBytes(File()).find("\"schema\": 3"), std::string::npos) << ReadBytes(File());
  EXPECT_TRUE(mLog.Empty());
}

TEST_F(PreferencesTest, DamagedFileThatCannotBeSetAsideIsNeverOverwritten) {
  const std::string damage = "{\"ints\": {\"a\": ";
  WriteBytes(File(), damage);
  // Uses up each copy number, so the damaged file cannot be moved and stays in place.
  for (int n = 1; n <= kMaxSetAsideCopies; ++n) {
    WriteBytes(Damaged(n), "earlier");
  }

  Preferences prefs(mDir.Path());
  EXPECT_FALSE(prefs.Open());
  // Changes the value in memory, but the write is refused, because it would replace a damaged file
  // of which no copy exists. Save below is refused for the same reason.
  prefs.SetInt("a", 1);
  EXPECT_FALSE(prefs.Save());

  EXPECT_EQ(ReadBytes(File()), damage);
  EXPECT_EQ(prefs.GetInt("a"), 1);  // kept for the rest of the run
  // One line for the failed set-aside, one for each refused write.
  EXPECT_EQ(mLog.At(LogLevel::Error).size(), 3u);
}

}  // namespace
}  // namespace mf
