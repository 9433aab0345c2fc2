#pragma once
// Runs the game's executable on a driver script the way tools and scenarios run it (headless,
// seeded, on a data directory), and collects its exit code, output and dump lines. For the test
// binaries that are given the executable's path (MF_MERGEFRONT_PATH).
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/DumpLines.h"
#include "tests/support/RunProcess.h"
#include "tests/support/TestSupport.h"

namespace mf::test {

// Every field has a default, so a test names only what it sets: {.dataDir = dir}.
struct ScriptOptions {
  // Where the game keeps its records; empty: a fresh directory, gone after the run. Give one to
  // start on prepared data or to run again on what a run left.
  std::filesystem::path dataDir = {};
  // More of the command line, after the script.
  std::vector<std::string> extraArgs = {};
  // The run's environment on top of the test's (an empty value unsets the variable).
  std::vector<std::pair<std::string, std::string>> env = {};
  // The largest file the run may write, as on a disk that is nearly full (see RunProcess);
  // negative: no limit.
  long long maxFileBytes = -1;
};

struct ScriptRun {
  int exitCode = -1;  // 128 + signal when it died of one
  std::string out;
  std::string err;
  std::vector<nlohmann::json> dumps;  // the dump lines of out, parsed (see DumpLines)
  std::string script;                 // the script file that ran, as messages name it

  // The last dump line; null when the run printed none.
  nlohmann::json LastDump() const { return dumps.empty() ? nlohmann::json() : dumps.back(); }
};

// Runs the script file at pScriptPath (a scenario, or any path the game should be handed).
inline ScriptRun RunScriptFile(const std::string& pScriptPath, uint64_t pSeed,
                               const ScriptOptions& pOptions = {}) {
  TempDir scratch;
  const std::filesystem::path dataDir =
      pOptions.dataDir.empty() ? scratch.Path() / "data" : pOptions.dataDir;
  std::vector<std::string> args = {"--headless",          "--data-dir", dataDir.string(), "--seed",
                                   std::to_string(pSeed), "--script",   pScriptPath};
  args.insert(args.end(), pOptions.extraArgs.begin(), pOptions.extraArgs.end());
  ProcessResult r = RunProcess(MF_MERGEFRONT_PATH, args, pOptions.env, 60, pOptions.maxFileBytes);
  std::vector<nlohmann::json> dumps = DumpLines(r.out);
  return {r.exitCode, std::move(r.out), std::move(r.err), std::move(dumps), pScriptPath};
}

// Runs pScript, the script's lines ("wait 1\ndump\n"), written to a file of its own.
inline ScriptRun RunScript(const std::string& pScript, uint64_t pSeed,
                           const ScriptOptions& pOptions = {}) {
  TempDir scratch;
  const std::filesystem::path script = scratch.Path() / "script.txt";
  WriteBytes(script, pScript);
  return RunScriptFile(script.string(), pSeed, pOptions);
}

}  // namespace mf::test
