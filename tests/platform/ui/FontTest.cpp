// The game's font: finding it, measuring and rasterising text, and decoding UTF-8.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <unistd.h>
#include <ostream>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include "platform/ui/Font.h"

namespace mf {
namespace {

// Reports a missing font with the loader's own message but cannot stop the test, since ASSERT
// needs a void function. It may return null, so each caller asserts the pointer again before using
// it.
std::shared_ptr<Font> RequireFont() {
  auto font = Font::Default();
  EXPECT_NE(font, nullptr) << Font::LastError();
  return font;
}

// The process id keeps parallel runs apart, and a directory left by an earlier run is cleared
// first. The caller removes the directory at the end of its test.
std::filesystem::path TempDir(const std::string& pName) {
  auto dir = std::filesystem::temp_directory_path() /
             ("mf_font_test_" + pName + "_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

TEST(FontTest, DefaultFontHasLatinAndChineseGlyphs) {
  auto font = RequireFont();
  ASSERT_NE(font, nullptr);
  EXPECT_TRUE(font->HasGlyph('A'));
  EXPECT_TRUE(font->HasGlyph(0x4E2D)) << font->Path() << " has no 中";
  // A private-use code point no text font maps: HasGlyph must be able to say no.
  EXPECT_FALSE(font->HasGlyph(0x10FFFD));
  EXPECT_TRUE(Font::LastError().empty());
  // Compares pointers: a second call must hand out the same object, not an equal font loaded
  // again.
  EXPECT_EQ(Font::Default(), font) << "the default font is loaded once and shared";
}

TEST(FontTest, WidthGrowsWithLengthAndSize) {
  auto font = RequireFont();
  ASSERT_NE(font, nullptr);
  const std::vector<std::string> texts = {"a", "ab", "abc", "abc def", "abc def 123"};
  // Each text extends the one before it, and starting from 0 also requires the first width to be
  // positive.
  float previous = 0;
  for (const auto& t : texts) {
    float w = font->MeasureWidth(t, 40);
    EXPECT_GT(w, previous) << '"' << t << '"';
    previous = w;
  }
  float small = font->MeasureWidth("Merge", 20), big = font->MeasureWidth("Merge", 40);
  EXPECT_GT(small, 0);
  EXPECT_NEAR(big / small, 2.0f, 0.05f) << "widths scale with the pixel height";
  EXPECT_EQ(font->MeasureWidth("", 40), 0.0f);
}

TEST(FontTest, ChineseTextMeasuresWiderThanNothing) {
  auto font = RequireFont();
  ASSERT_NE(font, nullptr);
  float one = font->MeasureWidth("中", 40), three = font->MeasureWidth("中文字", 40);
  EXPECT_GT(one, 0);
  // Han characters are full-width: roughly one em each, and the same for every character.
  EXPECT_NEAR(three, 3 * one, 0.5f);
  EXPECT_GT(one, font->MeasureWidth("i", 40));
}

TEST(FontTest, LineBreaksMeasureTheWidestLine) {
  auto font = RequireFont();
  ASSERT_NE(font, nullptr);
  float longLine = font->MeasureWidth("wide line here", 30);
  // The result is the width of the widest line, not a sum over the lines, and the break itself
  // adds nothing.
  EXPECT_FLOAT_EQ(font->MeasureWidth("short\nwide line here\nmid", 30), longLine);
  EXPECT_LT(font->MeasureWidth("wide\nline", 30), longLine);
}

TEST(FontTest, VerticalMetricsSpanThePixelHeight) {
  auto font = RequireFont();
  ASSERT_NE(font, nullptr);
  EXPECT_GT(font->Ascent(50), 0);
  EXPECT_LT(font->Descent(50), 0);
  EXPECT_GE(font->LineGap(50), 0);
  // Descent is negative, below the baseline, so subtracting it adds the two parts up to the full
  // pixel height.
  EXPECT_NEAR(font->Ascent(50) - font->Descent(50), 50.0f, 0.01f);
}

TEST(FontTest, RasterizedGlyphsHaveInkAndTheMeasuredAdvance) {
  auto font = RequireFont();
  ASSERT_NE(font, nullptr);
  for (uint32_t cp : {uint32_t{'A'}, uint32_t{0x4E2D}}) {
    Font::GlyphBitmap g = font->Rasterize(cp, 48);
    // ASSERT rather than EXPECT, because the checks below rely on a real bitmap with one alpha
    // byte per pixel.
    ASSERT_GT(g.width, 0) << cp;
    ASSERT_GT(g.height, 0) << cp;
    ASSERT_EQ(g.alpha.size(), static_cast<size_t>(g.width * g.height));
    int ink = 0;
    // The comparison counts as 0 or 1, so this adds up the pixels that are more than half covered.
    // More than a tenth of the box must be inked.
    for (uint8_t a : g.alpha) ink += a > 128;
    EXPECT_GT(ink, g.width * g.height / 10) << "glyph " << cp << " is mostly empty";
    // Offsets count downwards from the baseline, so a top edge above it is negative.
    EXPECT_LT(g.yoff, 0) << "the glyph's top is above the baseline";
    EXPECT_LE(g.height, 48 + 2);
  }
  Font::GlyphBitmap a = font->Rasterize('A', 48);
  EXPECT_FLOAT_EQ(a.advance, font->MeasureWidth("A", 48));
  Font::GlyphBitmap space = font->Rasterize(' ', 48);
  // A space has no bitmap at all but still moves the pen, so an empty bitmap does not mean that
  // the glyph is missing.
  EXPECT_EQ(space.width, 0);
  EXPECT_TRUE(space.alpha.empty());
  EXPECT_GT(space.advance, 0);
}

TEST(FontTest, LoadFileOfAMissingPathFailsClearly) {
  std::string error;
  auto dir = TempDir("missing");
  const std::string path = (dir / "no-such-font.ttf").string();
  EXPECT_EQ(Font::LoadFile(path, &error), nullptr);
  EXPECT_NE(error.find(path), std::string::npos) << error;
  EXPECT_NE(error.find("No such file"), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
  std::filesystem::remove_all(dir);
}

TEST(FontTest, LoadFileOfSomethingElseFailsClearly) {
  auto dir = TempDir("notafont");
  const std::string path = (dir / "notes.ttf").string();
  // The temporary stream is closed at the end of this statement, so the text is on disk before the
  // load reads it.
  std::ofstream(path) << "this is not a font, only some text long enough to look at";
  std::string error;
  EXPECT_EQ(Font::LoadFile(path, &error), nullptr);
  EXPECT_NE(error.find(path), std::string::npos) << error;
  EXPECT_NE(error.find("not a TrueType"), std::string::npos) << error;
  std::filesystem::remove_all(dir);
}

// $MF_FONT may name anything: a FIFO must not hang the start (it would wait for a writer that
// never comes), a directory or a device must fail at once, naming the path.
TEST(FontTest, LoadFileOfSomethingThatIsNotARegularFileFailsAtOnce) {
  auto dir = TempDir("notafile");
  const std::string fifo = (dir / "font.ttf").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::pair<std::string, std::string> cases[] = {
      {fifo, "not a regular file"},
      {dir.string(), "is a directory"},
      {"/dev/zero", "not a regular file"},
  };
  for (const auto& c : cases) {
    const std::string& path = c.first;
    const std::string& problem = c.second;
    SCOPED_TRACE(path);
    auto load = std::async(std::launch::async, [&] {
      std::string error;
      bool loaded = Font::LoadFile(path, &error) != nullptr;
      return std::make_pair(loaded, error);
    });
    if (load.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
      // Let a reader stuck in the FIFO go, so that the test can end.
      int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) ::close(fd);
      ADD_FAILURE() << "the load did not end";
      load.wait();
      continue;
    }
    auto [loaded, error] = load.get();
    EXPECT_FALSE(loaded);
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_NE(error.find(problem), std::string::npos) << error;
  }
  std::filesystem::remove_all(dir);
}

TEST(FontTest, LoadFirstNamesEveryPathTriedWhenNoneLoads) {
  auto dir = TempDir("none");
  const std::string a = (dir / "first.ttc").string(), b = (dir / "second.ttf").string();
  std::string error;
  // Neither file is ever created, so both candidates fail and the one message has to name them
  // both.
  EXPECT_EQ(Font::LoadFirst({a, b}, &error), nullptr);
  EXPECT_NE(error.find(a), std::string::npos) << error;
  EXPECT_NE(error.find(b), std::string::npos) << error;
  EXPECT_NE(error.find("MF_FONT"), std::string::npos) << "says how to fix it: " << error;
  EXPECT_EQ(error.find('\n'), std::string::npos);

  // The first path that loads wins, even after ones that do not.
  auto font = RequireFont();
  ASSERT_NE(font, nullptr);
  auto found = Font::LoadFirst({a, font->Path(), b}, &error);
  ASSERT_NE(found, nullptr) << error;
  EXPECT_EQ(found->Path(), font->Path());
  // The string still held the message of the failed call above, so success must clear it, even
  // though the first path failed again here.
  EXPECT_TRUE(error.empty());
  std::filesystem::remove_all(dir);
}

TEST(FontTest, CandidatesStartWithTheEnvironmentOverrideAndEndLatinOnly) {
  const char* before = std::getenv("MF_FONT");
  // Copied at once, because the pointer from getenv may no longer be valid after the setenv below.
  const std::string saved = before ? before : "";
  ::setenv("MF_FONT", "/opt/fonts/custom.ttf", 1);
  auto paths = Font::CandidatePaths();
  ::unsetenv("MF_FONT");
  auto without = Font::CandidatePaths();
  // Restored before the first ASSERT, which would leave the function on failure and let the
  // changed variable leak into later tests. If it was not set before, it stays unset.
  if (before) ::setenv("MF_FONT", saved.c_str(), 1);
  ASSERT_GE(paths.size(), 3u);
  EXPECT_EQ(paths.front(), "/opt/fonts/custom.ttf");
  EXPECT_EQ(paths[1], "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
  EXPECT_EQ(paths.back(), "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  EXPECT_EQ(without.front(), "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
}

// One row of the decoding table. The name also becomes part of the test's name, so it may hold
// only letters and digits.
struct Utf8Case {
  const char* name;
  std::string bytes;
  std::vector<uint32_t> expected;
};
// Test output names the case rather than dumping its bytes.
void PrintTo(const Utf8Case& pCase, std::ostream* pOut) { *pOut << pCase.name; }

class DecodeUtf8Test : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(DecodeUtf8Test, Decodes) {
  EXPECT_EQ(Font::DecodeUtf8(GetParam().bytes), GetParam().expected);
}

// In a valid sequence the payload bits are joined: C3 A9 gives 3 * 64 + 0x29 = 0xE9. Bad input
// never fails but yields U+FFFD, and decoding goes on after it. A sequence cut short counts once,
// so E4 B8 before z gives one U+FFFD and the z is kept. In overlong forms, surrogates and values
// beyond 0x10FFFF the second byte is already not allowed after the lead, so each byte is replaced
// on its own: ED A0 80 gives three.
INSTANTIATE_TEST_SUITE_P(
    Table, DecodeUtf8Test,
    ::testing::Values(
        Utf8Case{"Empty", "", {}}, Utf8Case{"Ascii", "Hi!\n", {'H', 'i', '!', '\n'}},
        Utf8Case{"TwoByte", "\xC3\xA9\xC2\xA0", {0xE9, 0xA0}},
        Utf8Case{"ThreeByte", "\xE4\xB8\xAD\xE6\x96\x87", {0x4E2D, 0x6587}},
        Utf8Case{"ThreeByteKana", "\xE3\x81\x82", {0x3042}},
        Utf8Case{"FourByte", "\xF0\x9F\x98\x80", {0x1F600}},
        Utf8Case{"HighestCodePoint", "\xF4\x8F\xBF\xBF", {0x10FFFF}},
        Utf8Case{
            "Mixed", "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80z", {'a', 0xE9, 0x4E2D, 0x1F600, 'z'}},
        Utf8Case{"StrayContinuation", "a\x80z", {'a', 0xFFFD, 'z'}},
        Utf8Case{"InvalidLeadBytes", "\xFF\xFE", {0xFFFD, 0xFFFD}},
        Utf8Case{"TruncatedAtEnd", "ab\xE4\xB8", {'a', 'b', 0xFFFD}},
        Utf8Case{"TruncatedBeforeAscii", "\xE4\xB8z", {0xFFFD, 'z'}},
        Utf8Case{"OverlongSlash", "\xC0\xAF", {0xFFFD, 0xFFFD}},
        Utf8Case{"OverlongThreeByte", "\xE0\x80\xAF", {0xFFFD, 0xFFFD, 0xFFFD}},
        Utf8Case{"Surrogate", "\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},
        Utf8Case{"BeyondUnicode", "\xF4\x90\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}}),
    [](const ::testing::TestParamInfo<Utf8Case>& pInfo) { return std::string(pInfo.param.name); });

}  // namespace
}  // namespace mf
