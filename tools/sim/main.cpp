// mergefront-sim: the balance simulator. Plays many seeds × levels with the player model, one
// engine per thread, and writes one JSON line per level played, a summary per level, the walls
// and the plots (see README, "Balance").
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <thread>

#include "platform/engine/Log.h"
#include "platform/storage/AtomicFile.h"
#include "tools/sim/SimOptions.h"
#include "tools/sim/SimPlots.h"
#include "tools/sim/SimRunner.h"
#include "tools/sim/SimSummary.h"

namespace {

bool WriteFile(const std::filesystem::path& pPath, const std::string& pText) {
  std::ofstream out(pPath, std::ios::binary | std::ios::trunc);
  out << pText;
  out.close();
  if (!out) {
    std::fprintf(stderr, "mergefront-sim: cannot write %s\n", pPath.string().c_str());
    return false;
  }
  return true;
}

int Compare(const sim::SimOptions& o) {
  std::optional<sim::Summary> runs[2];
  const std::string files[2] = {o.compareA, o.compareB};
  for (int i = 0; i < 2; ++i) {
    std::string text, why, error;
    if (mf::ReadWholeFile(files[i], text, &why) != mf::ReadStatus::Ok) {
      std::fprintf(stderr, "mergefront-sim: --compare: cannot read %s%s%s\n", files[i].c_str(),
                   why.empty() ? "" : ": ", why.c_str());
      return 1;
    }
    runs[i] = sim::SummaryFromJson(text, error);
    if (!runs[i]) {
      std::fprintf(stderr, "mergefront-sim: --compare: %s: %s\n", files[i].c_str(), error.c_str());
      return 1;
    }
  }
  std::cout << "A: " << files[0] << " (" << runs[0]->player << ")\nB: " << files[1] << " ("
            << runs[1]->player << ")\n";
  sim::PrintComparison(*runs[0], *runs[1], std::cout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  sim::SimOptions o;
  std::string error;
  if (!sim::ParseSimOptions(argc, argv, o, error)) {
    std::fprintf(stderr, "mergefront-sim: %s\n%s", error.c_str(), sim::SimUsage().c_str());
    return 2;
  }
  if (o.help) {
    std::fputs(sim::SimUsage().c_str(), stdout);
    return 0;
  }
  if (!o.compareA.empty()) return Compare(o);
  // A bad --set stops the run before any engine starts.
  {
    std::vector<std::pair<std::string, std::string>> config, remote;
    if (!sim::SplitSets(o, config, remote, error)) {
      std::fprintf(stderr, "mergefront-sim: %s\n", error.c_str());
      return 2;
    }
  }
  if (!o.outDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(o.outDir, ec);
    if (ec) {
      std::fprintf(stderr, "mergefront-sim: cannot make %s: %s\n", o.outDir.c_str(),
                   ec.message().c_str());
      return 1;
    }
  }
  // Eight engines' logs interleaved say nothing; --verbose shows them.
  mf::Log::SetEchoToStderr(o.verbose);

  std::vector<sim::SimJob> jobs;
  for (app::PlayerPolicy policy : o.players)
    for (int s = 0; s < o.seeds; ++s) jobs.push_back({policy, o.firstSeed + s});
  const int threads =
      std::min<int>(o.threads > 0 ? o.threads : std::max(1u, std::thread::hardware_concurrency()),
                    static_cast<int>(jobs.size()));
  // The runner times itself, for the speed line only; nothing in the game reads it.
  const auto start = std::chrono::steady_clock::now();
  std::vector<sim::SimResult> results = sim::RunJobs(o, jobs, threads);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  for (const sim::SimResult& r : results)
    if (!r.error.empty()) {
      std::fprintf(stderr, "mergefront-sim: %s\n", r.error.c_str());
      return 1;
    }

  std::vector<sim::Summary> summaries;
  size_t played = 0;
  for (app::PlayerPolicy policy : o.players) {
    const std::string player = app::PlayerPolicyName(policy);
    std::vector<sim::SimRecord> records;
    for (size_t j = 0; j < jobs.size(); ++j)
      if (jobs[j].policy == policy)
        records.insert(records.end(), results[j].records.begin(), results[j].records.end());
    played += records.size();
    // Jobs are in seed order and each job's levels in play order: the lines are the same
    // whatever thread played them.
    std::ostringstream lines;
    for (const sim::SimRecord& r : records) lines << sim::ToJsonLine(r) << "\n";
    sim::Summary summary = sim::Summarize(player, records, o.wallThreshold, o.stuckBattles);
    if (o.outDir.empty()) {
      std::cout << lines.str();
    } else {
      const std::filesystem::path dir = o.outDir;
      if (!WriteFile(dir / ("levels-" + player + ".jsonl"), lines.str()) ||
          !WriteFile(dir / ("summary-" + player + ".json"), sim::ToJson(summary)))
        return 1;
      sim::PrintSummary(summary, std::cout);
    }
    summaries.push_back(std::move(summary));
  }
  if (!o.outDir.empty()) {
    for (const auto& [name, svg] : sim::MakePlots(summaries))
      if (!WriteFile(std::filesystem::path(o.outDir) / name, svg)) return 1;
  }
  // The walls, for every run, on standard error when the lines take standard output.
  if (o.outDir.empty())
    for (const sim::Summary& s : summaries) {
      std::ostringstream walls;
      sim::PrintSummary(s, walls);
      const std::string text = walls.str();
      // Only the walls' lines: the table is in the files a run with --out writes.
      std::istringstream in(text);
      for (std::string line; std::getline(in, line);)
        if (line.rfind("walls of ", 0) == 0) std::cerr << line << "\n";
    }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::fprintf(stderr,
               "mergefront-sim: %zu levels in %.1f s on %d threads: %.1f levels/s, %.1f per "
               "thread; peak memory %ld MB\n",
               played, seconds, threads, played / seconds, played / seconds / threads,
               usage.ru_maxrss / 1024);
  return 0;
}
