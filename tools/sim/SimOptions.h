#pragma once
// The simulator's command line.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/Autoplayer.h"

namespace sim {

struct SimOptions {
  std::vector<app::PlayerPolicy> players = {app::PlayerPolicy::Sensible};
  bool watchAds = true;
  bool doubleSpeed = false;
  int seeds = 8;  // seeds 1..seeds (from firstSeed)
  uint64_t firstSeed = 1;
  int levels = 100;  // levels played per seed at most (each battle is one)
  int upTo = 0;      // a seed stops once it has passed this level (0: plays every level)
  int threads = 0;   // 0: every core
  // Configuration fields and remote parameters set for the run (name, value).
  std::vector<std::pair<std::string, std::string>> sets;
  std::string outDir;  // empty: the level lines on standard output, no files
  double wallThreshold = 0.5;
  int stuckBattles = 10;
  // --compare A B: two summaries compared, nothing played.
  std::string compareA, compareB;
  bool verbose = false;  // the game's log on standard error
  bool help = false;
};

// Parses argv; false with a one-line reason for a bad flag or value.
bool ParseSimOptions(int argc, const char* const* argv, SimOptions& pOut, std::string& pError);
std::string SimUsage();

}  // namespace sim
