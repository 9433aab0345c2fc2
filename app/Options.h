#pragma once
// The command line of the mergefront executable.
#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct Options {
  bool headless = false;
  std::string dataDir;  // empty: the user data directory
  std::optional<uint64_t> seed;
  std::string lang;  // empty: from the environment
  long frames = -1;  // -1: until quit
  std::string screenshot;
  std::string script;
  // Marks the tutorial's guides finished before the game starts (the buy buttons show once
  // the first two guides are done).
  bool skipTutorial = false;
  // Levels for the autoplay to play headless (0: no autoplay).
  int autoplay = 0;
  // The autoplay without --data-dir plays on a fresh temporary directory; keep it at the end.
  bool keepData = false;
  // The autoplay's player: its policy ("simple" or "sensible"), whether it watches rewarded
  // ads, whether it presses x2 in the fight.
  std::string player = "simple";
  bool watchAds = true;
  bool doubleSpeed = false;
  bool version = false;
  bool help = false;
};

// Parses argv; false with a one-line reason for a bad flag or value.
bool ParseOptions(int argc, const char* const* argv, Options& pOut, std::string& pError);
std::string Usage();

}  // namespace app
