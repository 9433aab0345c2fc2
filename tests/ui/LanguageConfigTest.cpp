// Localized texts: the language picked from the system, lookups, placeholders, the reader's
// errors, the two widgets, and the shipped asset against every key the game asks for.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content/Content.h"
#include "core/GameConfig.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/GameFixture.h"
#include "tests/support/TestSupport.h"
#include "ui/LangImage.h"
#include "ui/LangText.h"
#include "ui/LanguageConfig.h"

namespace {

using Lang = LanguageConfig::LanguageType;

// Binary mode keeps the bytes as they are in the file, so offsets and line ends reach the parser
// unchanged. A file that cannot be opened gives an empty string.
std::string ReadText(const std::filesystem::path& pPath) {
  std::ifstream in(pPath, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string ShippedPath() { return content::ContentDir() + "/Config/LanguageConfig.json"; }

// Builds one entry with its texts in the order given. A language left out of pTexts has no entry
// at all, which is how the tests make a missing translation.
LanguageConfig::LanguageItem Item(const std::string& pKey,
                                  std::vector<std::pair<Lang, std::string>> pTexts) {
  LanguageConfig::LanguageItem item;
  item.Key = pKey;
  for (auto& [lang, text] : pTexts) item.LangStrs.push_back({lang, text});
  return item;
}

// An engine whose texts asset is the one a test builds.
class LanguageTest : public mf::test::EngineTest {
 protected:
  // The base SetUp comes first because it creates the engine that the registration and the system
  // language below rely on.
  void SetUp() override {
    EngineTest::SetUp();
    mCfg = std::make_shared<LanguageConfig>();
    // Each entry serves one case: all three languages, a ~ line break, a missing translation, a
    // key given twice, and a placeholder used more than once.
    mCfg->Items = {
        Item("Hello",
             {{Lang::English, "Hello"}, {Lang::Chinese, "你好"}, {Lang::Japanese, "こんにちは"}}),
        Item("Two", {{Lang::English, "first~second"}, {Lang::Chinese, "上~下"}}),
        Item("OnlyEnglish", {{Lang::English, "English only"}}),
        Item("Dup", {{Lang::English, "first one"}}),
        Item("Dup", {{Lang::English, "second one"}}),
        Item("Sell", {{Lang::English, "Sell for {0} at level {1}, {0}!"}}),
    };
    // The factory holds its own shared pointer and hands out this same object on every load, so it
    // does not depend on the fixture's this pointer.
    auto cfg = mCfg;
    mf::Resources::Register("Config/LanguageConfig", [cfg] { return cfg; });
    // Drops any instance kept from before, so the first lookup of the test fetches the object
    // registered above.
    LanguageConfig::Unload();
    mf::Application::SetSystemLanguage("en");
  }
  // The very object the lookups read: a test that changes a field here, such as IsDebug, changes
  // the next lookup without reloading.
  std::shared_ptr<LanguageConfig> mCfg;
};

// Runs every system name under two defaults. With one default alone, a name that was recognised
// could not be told from one that merely fell back to the same language.
TEST_F(LanguageTest, TheSystemLanguagePicksChineseJapaneseOrTheDefault) {
  struct Case {
    const char* system;
    // English here means "not recognised": even "en" has no rule of its own and follows the
    // default.
    Lang withEnglishDefault;
  };
  const Case cases[] = {
      {"en", Lang::English},
      {"fr_FR.UTF-8", Lang::English},
      {"zh", Lang::Chinese},
      {"zh_CN.UTF-8", Lang::Chinese},
      {"zh_TW", Lang::Chinese},
      {"zh-Hant", Lang::Chinese},
      {"Chinese", Lang::Chinese},
      {"ChineseSimplified", Lang::Chinese},
      {"ChineseTraditional", Lang::Chinese},
      {"ja", Lang::Japanese},
      {"ja_JP", Lang::Japanese},
      {"ja_JP.UTF-8", Lang::Japanese},
      {"Japanese", Lang::Japanese},
      {"zha", Lang::English},  // another language whose code starts with the same letters
      {"", Lang::English},
  };
  for (const Case& c : cases) {
    mf::Application::SetSystemLanguage(c.system);
    mCfg->DefaultLang = Lang::English;
    EXPECT_EQ(mCfg->LangType(), c.withEnglishDefault) << c.system;
    // Only the unrecognised ones follow the default.
    mCfg->DefaultLang = Lang::Japanese;
    // For "en" the expectation moves from English to Japanese with the default, while "zh" stays
    // Chinese and "ja" stays Japanese.
    const Lang expected =
        c.withEnglishDefault == Lang::English ? Lang::Japanese : c.withEnglishDefault;
    EXPECT_EQ(mCfg->LangType(), expected) << c.system;
  }
}

// Goes from a system language without texts, through the debug override under two systems, back to
// the system's choice. The Chinese system set while the override is on shows only once IsDebug is
// off again.
TEST_F(LanguageTest, FrenchGetsTheDefaultAndTheDebugLanguageOverridesEverySystem) {
  mf::Application::SetSystemLanguage("fr");
  EXPECT_EQ(LanguageConfig::GetText("Hello"), "Hello");
  mCfg->IsDebug = true;
  mCfg->DebugLang = Lang::Japanese;
  EXPECT_EQ(LanguageConfig::GetText("Hello"), "こんにちは");
  mf::Application::SetSystemLanguage("zh_CN.UTF-8");
  EXPECT_EQ(LanguageConfig::GetText("Hello"), "こんにちは");
  mCfg->IsDebug = false;
  // Looked up again each time: the system's language counts from the next lookup.
  EXPECT_EQ(LanguageConfig::GetText("Hello"), "你好");
}

// The ~ in a stored text becomes a newline during the lookup, so "first~second" comes out on two
// lines. A failed lookup never falls back to another language: it returns the key, which makes the
// gap visible on screen.
TEST_F(LanguageTest, LookupsBreakLinesAndShowWhatIsMissing) {
  EXPECT_EQ(LanguageConfig::GetText("Two"), "first\nsecond");
  mf::Application::SetSystemLanguage("zh");
  EXPECT_EQ(LanguageConfig::GetText("Two"), "上\n下");
  // No Chinese text for this key: the key shows.
  EXPECT_EQ(LanguageConfig::GetText("OnlyEnglish"), "OnlyEnglish");
  // No such key at all (exact and case-sensitive): the key shows.
  EXPECT_EQ(LanguageConfig::GetText("NoSuchKey"), "NoSuchKey");
  // Differs from the stored key "Hello" only in case, so a lookup that ignored case would return
  // the English text instead.
  EXPECT_EQ(LanguageConfig::GetText("hello"), "hello");
  mf::Application::SetSystemLanguage("en");
  EXPECT_EQ(LanguageConfig::GetText("Dup"), "first one") << "the first of two items wins";
}

// The stored text is "Sell for {0} at level {1}, {0}!", so the first argument has to be put in
// twice. Arguments are ready-made strings; "1.5K" goes in as it is.
TEST_F(LanguageTest, FormatFillsPositionalPlaceholders) {
  EXPECT_EQ(LanguageConfig::Format("Sell", {"1.5K", "7"}), "Sell for 1.5K at level 7, 1.5K!");
  // A placeholder without its argument stays as written rather than vanishing.
  EXPECT_EQ(LanguageConfig::Format("Sell", {"300"}), "Sell for 300 at level {1}, 300!");
  // A missing key is shown as the key, placeholders and all.
  EXPECT_EQ(LanguageConfig::Format("Cost {0}", {"5"}), "Cost 5");
  // Doubled braces stand for literal ones: "{{0}}" becomes "{0}" and is not filled, while the
  // plain "{0}" after it becomes "x".
  EXPECT_EQ(LanguageConfig::Format("{{0}} {0}", {"x"}), "{0} x");
}

// A plain TEST without the fixture, so no engine is created here: the lookup has to cope with that
// and still return the key.
TEST(LanguageNoEngineTest, WithoutAnEngineTheKeyShows) {
  EXPECT_EQ(LanguageConfig::GetText("ArmyFull"), "ArmyFull");
}

// Separates adding the component from its start: the text is chosen on the first frame in which
// the object is active, in the language set by then.
TEST_F(LanguageTest, LangTextPutsItsTextWhenItStarts) {
  mf::GameObject* go = mf::GameObject::CreateWith<mf::RectTransform>("Label");
  // Must come before the components are added and the frame runs, or the label would start in that
  // first frame and lose the scene's text.
  go->SetActive(false);
  auto* text = go->AddComponent<mf::Text>();
  text->SetText("from the scene");
  LangText::Add(text, "Hello");
  mf::Application::SetSystemLanguage("ja");
  Frames(1);
  EXPECT_EQ(text->GetText(), "from the scene") << "an inactive widget has not started";
  go->SetActive(true);
  Frames(1);
  EXPECT_EQ(text->GetText(), "こんにちは");
  // Taken once: a later change of language leaves the widget as it is.
  mf::Application::SetSystemLanguage("en");
  Frames(1);
  EXPECT_EQ(text->GetText(), "こんにちは");
}

// The beginning of a PNG file: the signature and the header chunk with the picture's size.
void WritePngHeader(const std::filesystem::path& pPath, uint32_t pWidth, uint32_t pHeight) {
  // The eight signature bytes, then the header chunk's length and name. The length 13 counts two
  // sizes of four bytes and the five bytes added last.
  std::string bytes = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n',
                       0,      0,   0,   13,  'I',  'H',  'D',    'R'};
  // PNG stores numbers with the highest byte first: 300 is 0x12c, written as 00 00 01 2c.
  for (uint32_t v : {pWidth, pHeight})
    for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((v >> shift) & 0xff);
  // The length is passed because the literal holds zero bytes; taken as a C string it would end
  // after the second byte.
  bytes += std::string("\x08\x06\x00\x00\x00", 5);
  mf::test::WriteBytes(pPath, bytes);
}

// Three widgets share the same language list: one fits its size to the picture, one does not, and
// one starts in a language the list lacks.
TEST_F(LanguageTest, LangImageTakesTheLastMatchAndKeepsTheSceneSPictureWithoutOne) {
  mf::test::TempDir dir;
  // Only the header is written, so the size expected below has to come from the header's width and
  // height, not from decoded pixels.
  WritePngHeader(dir.Path() / "title_ja.png", 300, 120);
  auto scenePicture = std::make_shared<mf::Sprite>(mf::Sprite::Kind::Rounded);
  auto english = std::make_shared<mf::Sprite>(mf::Sprite::Kind::Solid);
  auto japanese1 = std::make_shared<mf::Sprite>(mf::Sprite::Kind::Circle);
  auto japanese2 =
      std::make_shared<mf::Sprite>(mf::Sprite::Kind::File, (dir.Path() / "title_ja.png").string());

  // Each widget starts at 50 by 50 with the scene's picture, so a changed size or sprite can only
  // come from LangImage.
  auto make = [&](bool pFit) {
    mf::GameObject* go = mf::GameObject::CreateWith<mf::RectTransform>("Title");
    static_cast<mf::RectTransform&>(go->GetTransform()).SetSizeDelta({50, 50});
    auto* image = go->AddComponent<mf::Image>();
    image->SetSprite(scenePicture);
    auto* lang = go->AddComponent<LangImage>();
    lang->FitSize = pFit;
    // Japanese appears twice with different pictures to show that the later one wins, the opposite
    // of the text lookup, where the first of two items is taken. Chinese is left out for the third
    // widget.
    lang->mLangSprites = {
        {Lang::English, english}, {Lang::Japanese, japanese1}, {Lang::Japanese, japanese2}};
    return image;
  };
  mf::Application::SetSystemLanguage("ja");
  mf::Image* fitted = make(true);
  mf::Image* plain = make(false);
  Frames(1);
  // The first two widgets have already started in Japanese and keep their pictures; only the
  // widget made next starts under Chinese.
  mf::Application::SetSystemLanguage("zh");
  mf::Image* none = make(true);
  Frames(1);
  EXPECT_EQ(fitted->GetSprite(), japanese2);
  // The size written into the file's header replaces the 50 by 50 set at creation.
  EXPECT_EQ(static_cast<mf::RectTransform&>(fitted->GetTransform()).RectSize(),
            (mf::Vec2{300, 120}));
  EXPECT_EQ(plain->GetSprite(), japanese2);
  // Same picture as the fitted widget, but with FitSize off the rectangle is left alone.
  EXPECT_EQ(static_cast<mf::RectTransform&>(plain->GetTransform()).RectSize(), (mf::Vec2{50, 50}));
  // Started while the system says Chinese, for which there is no picture.
  EXPECT_EQ(none->GetSprite(), scenePicture);
  // FitSize is on here, yet the rectangle stays at 50 by 50.
  EXPECT_EQ(static_cast<mf::RectTransform&>(none->GetTransform()).RectSize(), (mf::Vec2{50, 50}))
      << "a picture drawn by the renderer has no size of its own";
}

// --- The reader.

TEST(LanguageConfigParseTest, BrokenAssetsNameTheFieldAndWhy) {
  struct Case {
    // A std::string rather than a C string, because one row contains a NUL byte. That row has 13
    // characters of JSON and then the NUL, 14 bytes in all, hence the offset 13.
    std::string text;
    std::string error;
  };
  // A valid entry placed ahead of a broken one, so the message has to say Items[1] and not just
  // the first index.
  const std::string item = R"({"Key": "A", "LangStrs": [{"LangType": "English", "LString": "a"}]})";
  // The expected paths name an item by index alone until its key has been read, as in
  // Items[0].Key, and by index and key afterwards, as in Items[0] (A).LangStrs.
  const Case cases[] = {
      {"[]", "t.json: the asset must be a JSON object"},
      {"{}", "t.json: field Items is missing"},
      {R"({"Items": 3})", "t.json: field Items must be a list of texts"},
      {R"({"Items": [], "DefualtLang": "English"})",
       "t.json: field DefualtLang is not a field of the texts asset"},
      {R"({"Items": [], "DefaultLang": "French"})",
       "t.json: field DefaultLang is \"French\", not one of Chinese, English, Japanese"},
      {R"({"Items": [], "DebugLang": 2})", "t.json: field DebugLang must be a language name"},
      {R"({"Items": [], "IsDebug": "yes"})", "t.json: field IsDebug must be true or false"},
      {R"({"Items": [)" + item + R"(, 7]})", "t.json: field Items[1] must be an object"},
      {R"({"Items": [{"LangStrs": []}]})", "t.json: field Items[0].Key is missing"},
      {R"({"Items": [{"Key": "", "LangStrs": []}]})",
       "t.json: field Items[0].Key must be a text that is not empty"},
      {R"({"Items": [{"Key": "A"}]})", "t.json: field Items[0] (A).LangStrs is missing"},
      {R"({"Items": [{"Key": "A", "LangStrs": [], "Text": "x"}]})",
       "t.json: field Items[0] (A).Text is not a field of the texts asset"},
      {R"({"Items": [{"Key": "A", "LangStrs": [{"LangType": "Klingon", "LString": "x"}]}]})",
       "t.json: field Items[0] (A).LangStrs[0].LangType is \"Klingon\", not one of Chinese, "
       "English, Japanese"},
      {R"({"Items": [{"Key": "A", "LangStrs": [{"LangType": "English"}]}]})",
       "t.json: field Items[0] (A).LangStrs[0].LString is missing"},
      {R"({"Items": [{"Key": "A", "LangStrs": [{"LangType": "English", "LString": 5}]}]})",
       "t.json: field Items[0] (A).LangStrs[0].LString must be a text"},
      {R"({"Items": [)", "t.json: not valid JSON (it ends too soon)"},
      {std::string("{\"Items\": []}\0", 14), "t.json: contains a NUL byte at offset 13"},
      {"{\"Items\": [{\"Key\": \"\xff\"}]}", "t.json: not valid JSON (at byte"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(LanguageConfig::Parse(c.text, "t.json", error), nullptr) << c.text;
    // Tests for a prefix: rfind from position 0 returns 0 only when the message begins with the
    // expected text. The last row needs this, as its expected text stops before the byte number.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << "\n  gave: " << error;
  }
}

// Parsing keeps the asset as written: a repeated key and an item without texts are both accepted,
// and ~ is not turned into a newline until lookup.
TEST(LanguageConfigParseTest, SettingsMayBeLeftOutAndDuplicateKeysAreKept) {
  std::string error;
  auto cfg = LanguageConfig::Parse(
      R"({"DefaultLang": "Japanese", "IsDebug": true, "DebugLang": "Chinese", "Items": [
          {"Key": "A", "LangStrs": [{"LangType": "Japanese", "LString": "あ~い"}]},
          {"Key": "A", "LangStrs": []}]})",
      "t.json", error);
  ASSERT_NE(cfg, nullptr) << error;
  EXPECT_EQ(cfg->DefaultLang, Lang::Japanese);
  EXPECT_TRUE(cfg->IsDebug);
  EXPECT_EQ(cfg->DebugLang, Lang::Chinese);
  ASSERT_EQ(cfg->Items.size(), 2u);
  EXPECT_EQ(cfg->Items[0].LangStrs[0].LString, "あ~い") << "the asset keeps the ~ as written";
  // Items is the one field that has to be there, and it may be empty; the settings then take the
  // defaults checked below.
  auto bare = LanguageConfig::Parse(R"({"Items": []})", "t.json", error);
  ASSERT_NE(bare, nullptr) << error;
  EXPECT_FALSE(bare->IsDebug);
  EXPECT_EQ(bare->DefaultLang, Lang::English);
}

// --- The shipped asset.

// Every literal key the game's code asks for: GetText("..."), Format("...", ...), the keys the
// builders give LangText (LangText::Add(..., "..."), Key = "..." and the label helpers).
std::set<std::string> KeysInSource() {
  // Each pattern captures a literal without backslashes. Those using [^;] cannot run past the end
  // of a statement, so a call without a literal key does not pick up one from a later statement.
  // For MakeLabel("Title", parent, "Sound") the last pattern skips "Title" and captures "Sound".
  const std::regex patterns[] = {
      std::regex(R"(GetText\(\s*"([^"\\]+)\")"),
      std::regex(R"(\bFormat\(\s*"([^"\\]+)\")"),
      std::regex(R"(LangText::Add\([^;]*?,\s*"([^"\\]+)\"\s*\))"),
      std::regex(R"(\bKey\s*=\s*"([^"\\]+)\")"),
      // The builders' label helpers: Localize(text, "Key"), and MakeLabel / MakeLabelButton,
      // whose first text is the object's name and whose next one is the key.
      std::regex(R"(\bLocalize\([^;]*?,\s*"([^"\\]+)\"\s*\))"),
      std::regex(R"(\bMakeLabel(?:Button)?\(\s*"[^"]*"[^;"]*?,\s*"([^"\\]+)\")"),
  };
  std::set<std::string> keys;
  for (const char* folder : {"ui", "board", "flow", "content"}) {
    const std::filesystem::path root = std::filesystem::path(MF_SOURCE_DIR) / folder;
    // A folder that does not exist is passed over, since the directory iterator would throw on it.
    if (!std::filesystem::exists(root)) continue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
      const std::string ext = entry.path().extension().string();
      if (ext != ".cpp" && ext != ".h") continue;
      const std::string text = ReadText(entry.path());
      for (const std::regex& re : patterns)
        for (auto it = std::sregex_iterator(text.begin(), text.end(), re);
             it != std::sregex_iterator(); ++it)
          keys.insert((*it)[1].str());
    }
  }
  return keys;
}

// "{0}", "{1}", ... of a text.
std::set<std::string> Placeholders(const std::string& pText) {
  std::set<std::string> out;
  static const std::regex re(R"(\{\d+\})");
  for (auto it = std::sregex_iterator(pText.begin(), pText.end(), re); it != std::sregex_iterator();
       ++it)
    out.insert(it->str());
  return out;
}

// Runs on GameTest, which registers the game's real content, where LanguageTest puts in an asset
// of its own.
class ShippedTextsTest : public mf::test::GameTest {};

// First checks every item of the asset on its own, then gathers the keys the game needs from the
// source scan, a fixed list and the cards, and looks each one up.
TEST_F(ShippedTextsTest, EveryKeyTheGameAsksForHasAllThreeLanguages) {
  std::string error;
  auto cfg = LanguageConfig::Parse(ReadText(ShippedPath()), ShippedPath(), error);
  ASSERT_NE(cfg, nullptr) << error;
  EXPECT_EQ(cfg->DefaultLang, Lang::English);
  EXPECT_FALSE(cfg->IsDebug);

  // The pointers refer to elements of cfg->Items, so cfg has to stay alive and its list unchanged
  // while the map is in use.
  std::map<std::string, const LanguageConfig::LanguageItem*> byKey;
  for (const auto& item : cfg->Items) {
    // emplace keeps the first item and reports false for a repeated key, the same choice the
    // lookup makes.
    EXPECT_TRUE(byKey.emplace(item.Key, &item).second)
        << item.Key << " is given twice: the second would never show";
    std::set<Lang> langs;
    for (const auto& s : item.LangStrs) {
      EXPECT_TRUE(langs.insert(s.LangType).second) << item.Key << ": a language twice";
      EXPECT_FALSE(s.LString.empty()) << item.Key;
    }
    // The set holds distinct languages, so a size of 3 means that none is missing, even if one was
    // given twice.
    EXPECT_EQ(langs.size(), 3u) << item.Key << " lacks a language";
    // Every translation fills the same placeholders as the English one.
    const std::string english = item.GetString(Lang::English);
    for (Lang l : {Lang::Chinese, Lang::Japanese})
      EXPECT_EQ(Placeholders(item.GetString(l)), Placeholders(english)) << item.Key;
  }

  std::set<std::string> wanted = KeysInSource();
  // The scan must really see the code: keys that code of this tree asks for.
  for (const char* known : {"NoAdsTip", "Settings", "Sound", "Vibrate", "Privacy", "Yes", "No"})
    EXPECT_TRUE(wanted.count(known)) << "the source scan missed " << known;
  // The keys the game's texts are known by, whether or not their callers have landed yet.
  for (const char* k : {"ArmyEmpty", "ArmyFull", "Caution", "SellUnit", "Sell", "Level", "NoAdsTip",
                        "Start", "Book", "Humans", "Monsters", "NewCard", "Locked", "Free",
                        "Damage", "Hp", "AutoMerge", "Close"})
    wanted.insert(k);
  const GameConfig* game = GameConfig::Instance();
  ASSERT_NE(game, nullptr);
  // A card's CardID also has to be a text key. These come from the configuration, not from
  // literals in the code, so the scan cannot find them.
  for (const CardData& card : game->CardList) wanted.insert(card.CardID);
  // Guards the loop above: with an empty card list it would add nothing and the test would pass
  // without checking a single card.
  EXPECT_GE(game->CardList.size(), 20u);

  // Present is enough: every item was checked for all three languages above.
  for (const std::string& key : wanted)
    EXPECT_TRUE(byKey.count(key)) << "the texts asset has no key " << key;
  // The comparison above only shows that the translations agree with the English text; it would
  // also hold if all three had lost a placeholder. Here the exact set is fixed: two for SellUnit,
  // one for Level.
  EXPECT_EQ(Placeholders(byKey.at("SellUnit")->GetString(Lang::English)),
            (std::set<std::string>{"{0}", "{1}"}));
  EXPECT_EQ(Placeholders(byKey.at("Level")->GetString(Lang::English)),
            (std::set<std::string>{"{0}"}));
}

// The other test parses the file directly; this one goes through Instance() and the registered
// resource, as a lookup in the game does.
TEST_F(ShippedTextsTest, ItLoadsThroughTheResourcesTree) {
  // Without this an instance loaded earlier could answer, and the load itself would go untested.
  LanguageConfig::Unload();
  mf::Application::SetSystemLanguage("ja_JP.UTF-8");
  ASSERT_NE(LanguageConfig::Instance(), nullptr);
  EXPECT_EQ(LanguageConfig::GetText("Human_02"), "弓兵");
  mf::Application::SetSystemLanguage("en");
  EXPECT_EQ(LanguageConfig::Format("Level", {"12"}), "Level 12");
}

// The content pointed at a scratch copy of the shipped configuration.
class ScratchContent {
 public:
  ScratchContent() {
    std::filesystem::create_directories(Dir());
    // The sounds are checked after the texts; they are not under test here.
    for (const char* other : {"GameConfig.json", "AudioConfig.json"})
      std::filesystem::copy_file(content::ContentDir() + "/Config/" + other, Dir() / other);
    ::setenv("MF_CONTENT_DIR", mDir.Path().c_str(), 1);
  }
  ~ScratchContent() {
    ::unsetenv("MF_CONTENT_DIR");
    content::RegisterContent();
    GameConfig::Unload();
    LanguageConfig::Unload();
  }
  std::filesystem::path Dir() const { return mDir.Path() / "Config"; }
  std::string File() const { return (Dir() / "LanguageConfig.json").string(); }

 private:
  // Members are destroyed after the destructor's body, so the directory is removed only once the
  // content no longer points at it.
  mf::test::TempDir mDir;
};

// Takes one scratch directory through three states: no texts file, a file with an unknown
// language, and the shipped text. The first two must make LoadConfiguration fail with the file's
// full path in the message.
TEST_F(ShippedTextsTest, ABrokenTextsAssetStopsTheStartNamingFileAndField) {
  // Read before ScratchContent exists, because ShippedPath() follows ContentDir(), which the
  // scratch copy redirects.
  const std::string good = ReadText(ShippedPath());
  ScratchContent scratch;
  // The fixture registered the shipped content in its SetUp; registering again after the variable
  // is set makes the scratch directory count.
  content::RegisterContent();
  std::string error;
  EXPECT_FALSE(content::LoadConfiguration(error));
  EXPECT_EQ(error, scratch.File() + ": there is no such file");

  mf::test::WriteBytes(scratch.File(),
                       R"({"Items": [{"Key": "Sell", "LangStrs": [{"LangType": "Elvish",)"
                       R"( "LString": "x"}]}]})");
  // Cleared so that the message checked next can only come from this call.
  error.clear();
  EXPECT_FALSE(content::LoadConfiguration(error));
  EXPECT_EQ(error, scratch.File() +
                       ": field Items[0] (Sell).LangStrs[0].LangType is \"Elvish\", not one of "
                       "Chinese, English, Japanese");

  mf::test::WriteBytes(scratch.File(), good);
  error.clear();
  ASSERT_TRUE(content::LoadConfiguration(error)) << error;
  const LanguageConfig* checked = LanguageConfig::Instance();
  ASSERT_NE(checked, nullptr);
  // What the check saw is what the game reads, even when the file changes afterwards.
  mf::test::WriteBytes(scratch.File(), "not json");
  // Makes the next Instance() fetch the asset again. The file is no longer JSON by now, so a fetch
  // that parsed it afresh could not give the same items.
  LanguageConfig::Unload();
  ASSERT_NE(LanguageConfig::Instance(), nullptr);
  EXPECT_EQ(LanguageConfig::Instance()->Items.size(), checked->Items.size());
}

}  // namespace
