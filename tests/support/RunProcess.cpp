#include "tests/support/RunProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace mf::test {

namespace {

// Runs the program and collects both outputs; with pSignal above 0, sends it once the first
// line of standard output is complete; with pMaxFileBytes not negative, the program may write
// no larger file.
ProcessResult Run(const std::string& pProgram, const std::vector<std::string>& pArgs,
                  const std::vector<std::pair<std::string, std::string>>& pEnv, int pTimeoutSeconds,
                  int pSignal, long long pMaxFileBytes) {
  ProcessResult r;
  int outPipe[2], errPipe[2];
  if (pipe(outPipe) != 0 || pipe(errPipe) != 0) return r;
  pid_t pid = fork();
  if (pid == 0) {
    dup2(outPipe[1], 1);
    dup2(errPipe[1], 2);
    close(outPipe[0]);
    close(errPipe[0]);
    if (pMaxFileBytes >= 0) {
      const rlimit limit{static_cast<rlim_t>(pMaxFileBytes), static_cast<rlim_t>(pMaxFileBytes)};
      setrlimit(RLIMIT_FSIZE, &limit);
      // An ignored signal stays ignored across exec: the write fails instead of killing.
      signal(SIGXFSZ, SIG_IGN);
    }
    for (auto& [k, v] : pEnv) {
      if (v.empty())
        unsetenv(k.c_str());
      else
        setenv(k.c_str(), v.c_str(), 1);
    }
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(pProgram.c_str()));
    for (auto& a : pArgs) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(pProgram.c_str(), argv.data());
    _exit(127);
  }
  close(outPipe[1]);
  close(errPipe[1]);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(pTimeoutSeconds);
  pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
  int open = 2;
  while (open > 0) {
    int left = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                    deadline - std::chrono::steady_clock::now())
                                    .count());
    if (left <= 0) {
      kill(pid, SIGKILL);
      break;
    }
    if (poll(fds, 2, left) <= 0) continue;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
      char buf[4096];
      ssize_t n = read(fds[i].fd, buf, sizeof buf);
      if (n <= 0) {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      } else {
        (i == 0 ? r.out : r.err).append(buf, static_cast<size_t>(n));
        if (i == 0 && pSignal > 0 && r.out.find('\n') != std::string::npos) {
          kill(pid, pSignal);
          pSignal = 0;
        }
      }
    }
  }
  for (auto& f : fds)
    if (f.fd >= 0) close(f.fd);
  int status = 0;
  waitpid(pid, &status, 0);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return r;
}

}  // namespace

ProcessResult RunProcess(const std::string& pProgram, const std::vector<std::string>& pArgs,
                         const std::vector<std::pair<std::string, std::string>>& pEnv,
                         int pTimeoutSeconds, long long pMaxFileBytes) {
  return Run(pProgram, pArgs, pEnv, pTimeoutSeconds, 0, pMaxFileBytes);
}

ProcessResult RunProcessSignalledAfterFirstLine(const std::string& pProgram,
                                                const std::vector<std::string>& pArgs, int pSignal,
                                                int pTimeoutSeconds) {
  return Run(pProgram, pArgs, {}, pTimeoutSeconds, pSignal, -1);
}

}  // namespace mf::test
