// The command line: every flag, and bad flags refused with a reason.
#include <gtest/gtest.h>

#include "app/Options.h"

namespace {

// Checks what app::ParseOptions stores for good command lines and which reason it gives for bad
// ones, without starting the game. Parse puts a program name in front, as argv[0] of a real start,
// and works on its own copy of the arguments, so the case tables stay unchanged. The tests use a
// new Options for each command line, so a field that no flag touched shows its default.
bool Parse(std::vector<const char*> pArgs, app::Options& o, std::string& err) {
  pArgs.insert(pArgs.begin(), "mergefront");
  return app::ParseOptions(static_cast<int>(pArgs.size()), pArgs.data(), o, err);
}

TEST(OptionsTest, EveryFlagIsRead) {
  app::Options o;
  std::string err;
  // Both ways of giving a value are covered: as the next argument ("--seed 42") and joined with an
  // equals sign ("--frames=30").
  ASSERT_TRUE(
      Parse({"--headless", "--data-dir", "/tmp/x", "--seed", "42", "--lang", "zh", "--frames=30"},
            o, err))
      << err;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.dataDir, "/tmp/x");
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.lang, "zh");
  EXPECT_EQ(o.frames, 30);
  app::Options s;
  ASSERT_TRUE(Parse({"--script", "run.txt"}, s, err));
  EXPECT_EQ(s.script, "run.txt");
  EXPECT_FALSE(s.headless) << "a script runs in the desktop backend unless told otherwise";
  app::Options h;
  ASSERT_TRUE(Parse({"--script", "run.txt", "--headless"}, h, err));
  EXPECT_TRUE(h.headless);
  app::Options d;
  ASSERT_TRUE(Parse({"--screenshot", "shot.png", "--frames", "3"}, d, err));
  EXPECT_EQ(d.screenshot, "shot.png");
  EXPECT_FALSE(d.headless);
}

TEST(OptionsTest, BadFlagsAreRefusedWithAReason) {
  struct Case {
    std::vector<const char*> args;
    const char* reason;
  };
  const Case cases[] = {
      {{"--bogus"}, "unknown option \"--bogus\""},
      {{"--seed"}, "--seed needs a number"},
      {{"--seed", "-3"}, "--seed needs a non-negative integer"},
      {{"--frames", "ten"}, "--frames needs a non-negative integer"},
      {{"--lang", "fr"}, "--lang must be en, zh or ja"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--headless", "--screenshot", "a.png"}, "--screenshot needs the desktop mode"},
      {{"--script", "a.txt", "--screenshot", "a.png"},
       "--screenshot does not go with --script; use the script's screenshot command"},
      {{"--data-dir="}, "--data-dir needs a directory"},
      {{"stray"}, "unknown option \"stray\""},
      // A value that is one of our flags is a forgotten value, never a name.
      {{"--data-dir", "--frames", "3"}, "--data-dir needs a directory, not the option --frames"},
      {{"--script", "--headless"}, "--script needs a file name, not the option --headless"},
      {{"--screenshot", "--frames=3"}, "--screenshot needs a file name, not the option --frames"},
      {{"--data-dir=--seed"}, "--data-dir needs a directory, not the option --seed"},
      {{"--script", "-h"}, "--script needs a file name, not the option -h"},
      {{"--seed", "--lang", "en"}, "--seed needs a number, not the option --lang"},
      {{"--lang", "--help"}, "--lang needs en, zh or ja, not the option --help"},
      {{"--frames", "--version"}, "--frames needs a number, not the option --version"},
      {{"--autoplay", "0"}, "--autoplay needs a number of levels from 1 up, got \"0\""},
      {{"--autoplay", "-2"}, "--autoplay needs a number of levels from 1 up"},
      {{"--autoplay", "many"}, "--autoplay needs a number of levels from 1 up"},
      {{"--autoplay"}, "--autoplay needs a number of levels"},
      {{"--autoplay", "2", "--script", "a.txt"}, "--autoplay does not go with --script"},
      {{"--autoplay", "2", "--frames", "9"}, "--autoplay does not go with --frames"},
      {{"--autoplay", "2", "--screenshot", "a.png"}, "--autoplay does not go with --screenshot"},
      // A run with nothing to do would run for ever with nobody to play it.
      {{"--headless"},
       "--headless alone has nothing to do: give it --script FILE, "
       "--autoplay N or --frames N"},
      {{"--headless", "--seed", "3", "--data-dir", "d"}, "--headless alone has nothing to do"},
      // As the script's screenshot command: nothing has been drawn before the first frame.
      {{"--screenshot", "a.png", "--frames", "0"},
       "--screenshot with --frames 0: nothing has been drawn yet"},
      {{"--keep-data"}, "--keep-data goes with --autoplay without --data-dir"},
      {{"--autoplay", "2", "--data-dir", "d", "--keep-data"},
       "--keep-data goes with --autoplay without --data-dir (a --data-dir is always kept)"},
      {{"--autoplay", "2", "--player", "clever"},
       "--player must be simple or sensible, got \"clever\""},
      {{"--autoplay", "2", "--ads", "sometimes"}, "--ads must be always or never"},
      {{"--autoplay", "2", "--x2=on"}, "--x2 takes no value"},
      // The player's flags mean nothing without the autoplay.
      {{"--headless", "--frames", "3", "--player", "sensible"}, "--player goes with --autoplay"},
      {{"--script", "a.txt", "--x2"}, "--x2 goes with --autoplay"},
      {{"--ads", "never"}, "--ads goes with --autoplay"},
      // What the user typed is quoted, never passed to the terminal as it is.
      {{"--seed", "\x1b[2J"}, "got \"\\x1B[2J\""},
      {{"--\x1b]0;title\x07"}, "unknown option \"--\\x1B]0;title\\x07\""},
  };
  for (const Case& c : cases) {
    app::Options o;
    std::string err;
    EXPECT_FALSE(Parse(c.args, o, err)) << c.reason;
    EXPECT_NE(err.find(c.reason), std::string::npos) << "got: " << err;
  }
}

TEST(OptionsTest, TheAutoplaysPlayerIsSimpleWithAdsUnlessToldOtherwise) {
  app::Options o;
  std::string err;
  ASSERT_TRUE(Parse({"--autoplay", "3"}, o, err)) << err;
  EXPECT_EQ(o.player, "simple");
  EXPECT_TRUE(o.watchAds);
  EXPECT_FALSE(o.doubleSpeed);
  app::Options s;
  ASSERT_TRUE(Parse({"--autoplay", "3", "--player=sensible", "--ads", "never", "--x2"}, s, err))
      << err;
  EXPECT_EQ(s.player, "sensible");
  EXPECT_FALSE(s.watchAds);
  EXPECT_TRUE(s.doubleSpeed);
}

TEST(OptionsTest, AutoplayPlaysHeadless) {
  app::Options o;
  std::string err;
  ASSERT_TRUE(Parse({"--autoplay", "3", "--seed", "5"}, o, err)) << err;
  EXPECT_EQ(o.autoplay, 3);
  EXPECT_TRUE(o.headless);
  EXPECT_FALSE(o.keepData);
  app::Options keep;
  ASSERT_TRUE(Parse({"--autoplay", "3", "--keep-data"}, keep, err)) << err;
  EXPECT_TRUE(keep.keepData);
  // A headless run that knows when to stop, and the flags that print and stop.
  app::Options frames;
  ASSERT_TRUE(Parse({"--headless", "--frames", "0"}, frames, err)) << err;
  EXPECT_EQ(frames.autoplay, 0);
  for (const char* flag : {"--help", "--version"}) {
    app::Options o2;
    EXPECT_TRUE(Parse({"--headless", flag}, o2, err)) << flag << ": " << err;
  }
}

TEST(OptionsTest, ValuesThatOnlyLookLikeFlagsAreTaken) {
  app::Options o;
  std::string err;
  // Only an argument that matches a known flag is refused as a value. "./--frames" does not begin
  // with the flag, and "-x.txt" starts with a dash but is no flag, unlike the "-h" refused above.
  ASSERT_TRUE(Parse({"--data-dir", "./--frames", "--script=-x.txt"}, o, err)) << err;
  EXPECT_EQ(o.dataDir, "./--frames");
  EXPECT_EQ(o.script, "-x.txt");
}

}  // namespace
