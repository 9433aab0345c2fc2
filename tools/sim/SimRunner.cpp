#include "tools/sim/SimRunner.h"

#include <unistd.h>
#include <algorithm>

#include <atomic>
#include <charconv>
#include <optional>
#include <sstream>
#include <thread>

#include "app/Autoplayer.h"
#include "app/GameSession.h"
#include "app/SaveFailureExit.h"
#include "app/ScratchDataDir.h"
#include "content/Content.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine/Engine.h"
#include "platform/modules/StandardModules.h"
#include "sdk/ZebParams.h"

namespace sim {

namespace {

// The remote parameter's local default, or none; pAll gathers every name for the message.
std::optional<ParamValue> RemoteDefault(const std::string& pName, std::string& pAll) {
  std::optional<ParamValue> found;
  for (const ParamTable* table : {&ZebParams::Table(), &QirvoInnerParams::Table()})
    for (const auto& entry : *table) {
      if (entry.first == pName) found = entry.second;
      pAll += (pAll.empty() ? "" : ", ") + entry.first;
    }
  return found;
}

bool IsInt32(const std::string& pText) {
  int value = 0;
  auto [p, ec] = std::from_chars(pText.data(), pText.data() + pText.size(), value);
  return !pText.empty() && ec == std::errc() && p == pText.data() + pText.size();
}

// Where the seeds' data directories go: in memory (/dev/shm) where the system has it, since a
// seed saves after every move and nothing of it outlives the run; else the temporary folder.
std::filesystem::path ScratchBase() {
  std::error_code ec;
  const std::filesystem::path shm = "/dev/shm";
  if (std::filesystem::is_directory(shm, ec) && ::access(shm.c_str(), W_OK) == 0) return shm;
  return {};
}

}  // namespace

bool SplitSets(const SimOptions& pOptions,
               std::vector<std::pair<std::string, std::string>>& pConfig,
               std::vector<std::pair<std::string, std::string>>& pRemote, std::string& pError) {
  const std::vector<std::string> fields = content::GameConfigFields();
  for (const auto& set : pOptions.sets) {
    std::string remote;
    if (std::find(fields.begin(), fields.end(), set.first) != fields.end()) {
      pConfig.push_back(set);
    } else if (auto fallback = RemoteDefault(set.first, remote)) {
      // The game reads an integer parameter as one: other text would read as its default.
      if (std::holds_alternative<int>(*fallback) && !IsInt32(set.second)) {
        pError = "--set " + set.first + ": the remote parameter is an integer (default " +
                 ParamValueToString(*fallback) + "), got \"" + set.second + "\"";
        return false;
      }
      // The driver's line is split at spaces: a value with one would be cut.
      if (set.second.empty() || set.second.find_first_of(" \t") != std::string::npos) {
        pError = "--set " + set.first + ": a remote parameter's value is one word, got \"" +
                 set.second + "\"";
        return false;
      }
      pRemote.push_back(set);
    } else {
      std::string config;
      for (const std::string& f : fields) config += (config.empty() ? "" : ", ") + f;
      pError = "--set: \"" + set.first + "\" is neither a configuration field (" + config +
               ") nor a remote parameter (" + remote + ")";
      return false;
    }
  }
  return true;
}

SimResult PlaySeed(const SimOptions& pOptions, const SimJob& pJob) {
  SimResult result;
  std::vector<std::pair<std::string, std::string>> config, remote;
  if (!SplitSets(pOptions, config, remote, result.error)) return result;
  // Declared before the engine, so that it goes after the engine's stores.
  app::ScratchDataDir dir;
  if (!dir.Create("mergefront-sim-", result.error, ScratchBase())) return result;
  const std::string player = app::PlayerPolicyName(pJob.policy);
  const std::string where = "seed " + std::to_string(pJob.seed) + " (" + player + "): ";
  // Outlives the engine, so that a save failing in its teardown still counts.
  std::optional<app::SaveFailureExit> saveFailure;
  std::ostringstream saveErr;
  mf::Engine engine(pJob.seed);
  mf::InstallStandardModules(engine);
  app::GameSessionSettings session;
  session.dataDir = dir.Path();
  session.configSets = config;
  app::OpenGameSession(engine, session);
  // A seed whose progress cannot be saved proves nothing: its first failed save ends it.
  saveFailure.emplace(engine, saveErr);
  mf::HeadlessBackend backend(engine);
  if (!app::StartGameSession(session, result.error)) {
    result.error = where + result.error;
    return result;
  }
  app::PlayerSettings settings;
  settings.policy = pJob.policy;
  settings.watchAds = pOptions.watchAds;
  settings.doubleSpeed = pOptions.doubleSpeed;
  std::ostringstream driverErr;
  app::Autoplayer autoplayer(backend, settings, driverErr);
  // The start-up's first frames start the remote-configuration service.
  if (!remote.empty())
    if (auto e = autoplayer.Run("frames 2"); !e.empty()) {
      result.error = where + e;
      return result;
    }
  for (const auto& [key, value] : remote)
    if (auto e = autoplayer.Run("remote " + key + " " + value); !e.empty()) {
      result.error = where + "--set " + key + "=" + value + ": " + driverErr.str();
      return result;
    }
  result.records.reserve(pOptions.levels);
  for (int i = 0; i < pOptions.levels; ++i) {
    SimRecord record;
    record.seed = pJob.seed;
    record.player = player;
    record.index = i;
    if (auto e = autoplayer.PlayLevel(record.level); !e.empty() || saveFailure->Failed()) {
      result.error = where + "level " + std::to_string(i + 1) +
                     " played: " + (saveFailure->Failed() ? saveErr.str() : e);
      return result;
    }
    const bool done = pOptions.upTo > 0 && record.level.win && record.level.level >= pOptions.upTo;
    result.records.push_back(std::move(record));
    if (done) break;
  }
  return result;
}

std::vector<SimResult> RunJobs(const SimOptions& pOptions, const std::vector<SimJob>& pJobs,
                               int pThreads) {
  std::vector<SimResult> results(pJobs.size());
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i = next++; i < pJobs.size(); i = next++) results[i] = PlaySeed(pOptions, pJobs[i]);
  };
  const int threads = std::max(1, std::min<int>(pThreads, static_cast<int>(pJobs.size())));
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t) pool.emplace_back(work);
  for (std::thread& t : pool) t.join();
  return results;
}

}  // namespace sim
