// The script reader: what it accepts, what it refuses, and how its messages quote the script.
#include <gtest/gtest.h>

#include <climits>
#include <sstream>

#include "app/EchoText.h"
#include "app/ScriptDriver.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine/Engine.h"
#include "platform/modules/StandardModules.h"

namespace {

// Parsing only: nothing here runs a frame.
class ScriptDriverTest : public ::testing::Test {
 protected:
  ScriptDriverTest() { mf::InstallStandardModules(mEngine); }
  bool Parse(const std::string& pText) {
    mErr.str("");
    return mDriver.Parse(pText, "s.txt");
  }
  std::string Error() const { return mErr.str(); }

  mf::Engine mEngine{1};
  mf::HeadlessBackend mBackend{mEngine};
  std::ostringstream mOut, mErr;
  app::ScriptDriver mDriver{mBackend, mOut, mErr};
};

TEST_F(ScriptDriverTest, RunLengthsAreBoundedAtParseTime) {
  struct Case {
    const char* script;
    bool ok;
    const char* message;  // part of the error when refused
  };
  const Case cases[] = {
      // Values that used to overflow the frame count or pass the check and run for years.
      {"wait 1e30\n", false, ":1: wait needs a number of seconds from 0 to 86400"},
      {"wait 1e17\n", false, ":1: wait needs a number of seconds from 0 to 86400"},
      {"wait 86400.01\n", false, "got \"86400.01\""},
      {"wait inf\n", false, ":1: wait needs"},
      {"wait nan\n", false, ":1: wait needs"},
      {"frames 99999999999\n", false, ":1: frames needs a whole number from 0 to 5184000"},
      {"frames 99999999999999999999999\n", false, ":1: frames needs a whole number"},
      {"frames 5184001\n", false, ":1: frames needs"},
      // A day is the most, by one command or by all of them together.
      {"wait 86400\n", true, ""},
      {"frames 5184000\n", true, ""},
      {"wait 0\nframes 0\n", true, ""},
      {"wait 43200\nframes 2592000\n", true, ""},
      {"wait 43200\nframes 2592001\n", false, ":2: the script would run more than a day"},
      {"frames 5184000\nwait 0.02\n", false, ":2: the script would run more than a day"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    EXPECT_EQ(Parse(c.script), c.ok) << Error();
    EXPECT_NE(Error().find(c.message), std::string::npos) << Error();
  }
  // Commands registered later count their frames the same way, and no count overflows.
  mDriver.Register("burst", {[this](const auto&) { return mDriver.PlanFrames(LONG_MAX); },
                             [](const auto&) { return std::string(); }});
  EXPECT_FALSE(Parse("wait 1\nburst\n"));
  EXPECT_NE(Error().find(":2: the script would run more than a day"), std::string::npos) << Error();
  // The total starts again with every script.
  ASSERT_TRUE(Parse("frames 5184000\n")) << Error();
  EXPECT_TRUE(Parse("frames 5184000\n")) << Error();
}

TEST_F(ScriptDriverTest, MessagesQuoteScriptTextSafely) {
  struct Case {
    std::string script;
    std::string message;
  };
  const Case cases[] = {
      {"jump\x1b[2J\n", ":1: unknown command \"jump\\x1B[2J\""},
      {"frames \xff\xfe\n",
       ":1: frames needs a whole number from 0 to 5184000 (a day), got "
       "\"\\xFF\\xFE\""},
      {"wait 1\x07\n", "got \"1\\x07\""},
      {std::string("du\0mp\n", 6), ":1: unknown command \"du\\x00mp\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_FALSE(Parse(c.script));
    EXPECT_NE(Error().find(c.message), std::string::npos) << Error();
  }
  // A token of megabytes is cut, so one bad line cannot flood the terminal.
  EXPECT_FALSE(Parse(std::string(1 << 20, 'x') + "\n"));
  EXPECT_LT(Error().size(), 200u) << Error().substr(0, 300);
  EXPECT_NE(Error().find("xxx...\""), std::string::npos) << Error().substr(0, 300);
}

TEST_F(ScriptDriverTest, AByteOrderMarkAtTheStartIsSkipped) {
  EXPECT_TRUE(
      Parse("\xEF\xBB\xBF"
            "dump\n"))
      << Error();
  EXPECT_TRUE(Parse("\xEF\xBB\xBF# a comment first\nwait 1\n")) << Error();
  // Only at the very start: anywhere else it is text like any other.
  EXPECT_FALSE(
      Parse("dump\n\xEF\xBB\xBF"
            "dump\n"));
  EXPECT_NE(Error().find(":2: unknown command"), std::string::npos) << Error();
}

TEST(EchoTextTest, KeepsTextAndEscapesWhatCouldHarmAMessage) {
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"wait", "wait"},
      {"", ""},
      {"a\"b\\c", "a\\\"b\\\\c"},
      {"line\nbreak\r\ttab", "line\\nbreak\\r\\ttab"},
      {"\x1b[31m", "\\x1B[31m"},
      {"\x7f", "\\x7F"},
      {"金币 5000", "金币 5000"},                    // well-formed UTF-8 is kept
      {"\xc0\xaf", "\\xC0\\xAF"},                    // an overlong "/"
      {"\xed\xa0\x80", "\\xED\\xA0\\x80"},           // a surrogate
      {"\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},  // above U+10FFFF
      {"\xe4\xb8", "\\xE4\\xB8"},                    // cut short
      {"\xc2\x9b"
       "2J",
       "\\u009B2J"},  // C1 control sequence introducer
      {"abc\xe2\x80\xae"
       "txt",
       "abc\\u202Etxt"},  // right-to-left override
  };
  for (const Case& c : cases) EXPECT_EQ(app::EchoText(c.in), c.out) << c.in;

  const std::string longText(500, 'a');
  EXPECT_EQ(app::EchoText(longText), std::string(app::kMaxEchoChars, 'a') + "...");
  // The cut never splits an escape or a character.
  const std::string escapes(100, '\x01');
  std::string cut = app::EchoText(escapes);
  EXPECT_EQ(cut.substr(cut.size() - 7), "\\x01...") << cut;
  std::string wide;
  for (int i = 0; i < 100; ++i) wide += "金";
  cut = app::EchoText(wide);
  EXPECT_EQ(cut.size(), app::kMaxEchoChars * 3 + 3);
}

}  // namespace
