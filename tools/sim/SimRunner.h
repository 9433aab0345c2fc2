#pragma once
// Plays the simulator's seeds: one engine per seed and policy, each on a thread of its own with
// its own temporary data directory, so that seeds never share a save and the results do not
// depend on how many threads ran them.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/sim/SimOptions.h"
#include "tools/sim/SimRecord.h"

namespace sim {

struct SimJob {
  app::PlayerPolicy policy = app::PlayerPolicy::Sensible;
  uint64_t seed = 1;
};

struct SimResult {
  std::vector<SimRecord> records;
  std::string error;  // empty: every level was played
};

// pOptions.sets split in two: the configuration fields and the remote parameters; false, with
// the reason, for a name that is neither.
bool SplitSets(const SimOptions& pOptions,
               std::vector<std::pair<std::string, std::string>>& pConfig,
               std::vector<std::pair<std::string, std::string>>& pRemote, std::string& pError);

// One seed's levels, on the calling thread's own engine.
SimResult PlaySeed(const SimOptions& pOptions, const SimJob& pJob);

// Every job on pThreads threads; the results in the jobs' order.
std::vector<SimResult> RunJobs(const SimOptions& pOptions, const std::vector<SimJob>& pJobs,
                               int pThreads);

}  // namespace sim
