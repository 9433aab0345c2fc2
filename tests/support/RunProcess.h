#pragma once
// Runs a program with arguments and extra environment, and collects its exit code and output.
#include <string>
#include <utility>
#include <vector>

namespace mf::test {

struct ProcessResult {
  int exitCode = -1;  // 128 + signal when it died of one
  std::string out;
  std::string err;
};

// pMaxFileBytes, when not negative, is the largest file the program may write (RLIMIT_FSIZE,
// which binds root too): a write past it fails as on a full disk (EFBIG; the signal it would
// send is ignored).
ProcessResult RunProcess(const std::string& pProgram, const std::vector<std::string>& pArgs,
                         const std::vector<std::pair<std::string, std::string>>& pEnv = {},
                         int pTimeoutSeconds = 60, long long pMaxFileBytes = -1);

// The same, sending pSignal once the program has written its first whole line on standard
// output (it is in its loop by then), as a user's Ctrl-C or kill would.
ProcessResult RunProcessSignalledAfterFirstLine(const std::string& pProgram,
                                                const std::vector<std::string>& pArgs, int pSignal,
                                                int pTimeoutSeconds = 60);

}  // namespace mf::test
