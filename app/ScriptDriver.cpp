#include "app/ScriptDriver.h"

#include <charconv>
#include <cmath>
#include <ostream>
#include <sstream>
#include <string_view>

#include "app/EchoText.h"
#include "app/ScreenshotPath.h"
#include "app/StateDump.h"
#include "platform/backend/FrameRunner.h"
#include "platform/engine/Application.h"
#include "platform/engine/CharConv.h"
#include "platform/storage/AtomicFile.h"

namespace app {

namespace {
std::vector<std::string> Tokens(const std::string& pLine) {
  std::vector<std::string> out;
  std::istringstream ss(pLine);
  for (std::string t; ss >> t;) out.push_back(t);
  return out;
}

bool ParseDouble(const std::string& s, double& out) {
  auto [p, ec] = mf::FromChars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

bool ParseLong(const std::string& s, long& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

std::string ExpectArgs(const ScriptDriver::Args& a, size_t n, const char* usage) {
  return a.size() == n ? "" : std::string("usage: ") + usage;
}

// "wait S" as frames of 1/60 s; false for anything but a number of seconds in range. The range
// is checked on the seconds, before any arithmetic, so no value can overflow the frame count.
bool WaitFrames(const std::string& pArg, long& pFrames) {
  double s;
  if (!ParseDouble(pArg, s) || s < 0 || s > ScriptDriver::kMaxWaitSeconds) return false;
  pFrames = std::lround(s / mf::FrameRunner::kFrameSeconds);
  return true;
}

bool FrameCount(const std::string& pArg, long& pFrames) {
  return ParseLong(pArg, pFrames) && pFrames >= 0 && pFrames <= ScriptDriver::kMaxFrames;
}

constexpr const char* kUtf8Bom = "\xEF\xBB\xBF";

}  // namespace

struct ScriptDriver::Builtins {
  static std::string CheckWait(ScriptDriver& pDriver, const Args& pArgs) {
    if (auto e = ExpectArgs(pArgs, 1, "wait SECONDS"); !e.empty()) return e;
    long frames;
    if (!WaitFrames(pArgs[0], frames))
      return "wait needs a number of seconds from 0 to " +
             std::to_string(static_cast<long>(kMaxWaitSeconds)) + " (a day), got \"" +
             EchoText(pArgs[0]) + "\"";
    return pDriver.PlanFrames(frames);
  }

  static std::string RunWait(ScriptDriver& pDriver, const Args& pArgs) {
    long frames = 0;
    WaitFrames(pArgs[0], frames);
    pDriver.mBackend.RunFrames(frames);
    return std::string();
  }

  static std::string CheckFrames(ScriptDriver& pDriver, const Args& pArgs) {
    if (auto e = ExpectArgs(pArgs, 1, "frames N"); !e.empty()) return e;
    long n;
    if (!FrameCount(pArgs[0], n))
      return "frames needs a whole number from 0 to " + std::to_string(kMaxFrames) +
             " (a day), got \"" + EchoText(pArgs[0]) + "\"";
    return pDriver.PlanFrames(n);
  }

  static std::string RunFrames(ScriptDriver& pDriver, const Args& pArgs) {
    long n = 0;
    FrameCount(pArgs[0], n);
    pDriver.mBackend.RunFrames(n);
    return std::string();
  }

  static std::string CheckDump(ScriptDriver&, const Args& pArgs) {
    return ExpectArgs(pArgs, 0, "dump");
  }

  static std::string RunDump(ScriptDriver& pDriver, const Args&) {
    pDriver.mOut << DumpState() << std::endl;
    return std::string();
  }

  // A picture of the frame drawn last, desktop only. Checked at parse time as far as it can be:
  // a headless run, a path into a folder that is not there, or no frame before it.
  static std::string CheckScreenshot(ScriptDriver& pDriver, const Args& pArgs) {
    if (auto e = ExpectArgs(pArgs, 1, "screenshot PATH"); !e.empty()) return e;
    if (!pDriver.mBackend.Renders())
      return std::string(
          "screenshot needs the desktop backend; this run is headless (run the script without "
          "--headless, with SDL_VIDEODRIVER=offscreen where there is no display)");
    if (auto e = ScreenshotPathProblem(pArgs[0]); !e.empty()) return e;
    if (pDriver.mPlannedFrames == 0)
      return std::string(
          "screenshot before any frame: nothing has been drawn yet (wait or frames first)");
    return std::string();
  }

  static std::string RunScreenshot(ScriptDriver& pDriver, const Args& pArgs) {
    // The folder may have gone since the check.
    if (auto e = ScreenshotPathProblem(pArgs[0]); !e.empty()) return e;
    return pDriver.mBackend.SaveScreenshot(pArgs[0]);
  }

  static std::string CheckQuit(ScriptDriver&, const Args& pArgs) {
    return ExpectArgs(pArgs, 0, "quit");
  }

  static std::string RunQuit(ScriptDriver& pDriver, const Args&) {
    pDriver.mQuit = true;
    return std::string();
  }
};

ScriptDriver::ScriptDriver(mf::FrameRunner& pBackend, std::ostream& pOut, std::ostream& pErr)
    : mBackend(pBackend), mOut(pOut), mErr(pErr) {
  constexpr CommandRow kBuiltins[] = {
      {"wait", Builtins::CheckWait, Builtins::RunWait},
      {"frames", Builtins::CheckFrames, Builtins::RunFrames},
      {"dump", Builtins::CheckDump, Builtins::RunDump},
      {"screenshot", Builtins::CheckScreenshot, Builtins::RunScreenshot},
      {"quit", Builtins::CheckQuit, Builtins::RunQuit},
  };
  Register(kBuiltins);
}

void ScriptDriver::RunFrames(long pFrames) { mBackend.RunFrames(pFrames); }

void ScriptDriver::Register(const std::string& pName, Command pCommand) {
  mCommands[pName] = std::move(pCommand);
}

void ScriptDriver::Register(std::span<const CommandRow> pRows) {
  for (const CommandRow& row : pRows)
    Register(row.name,
             {[this, check = row.check](const Args& pArgs) { return check(*this, pArgs); },
              [this, run = row.run](const Args& pArgs) { return run(*this, pArgs); }});
}

std::string ScriptDriver::PlanFrames(long pFrames) {
  // Compared before adding, so no count a later command passes can overflow the total.
  if (pFrames >= 0 && pFrames <= kMaxFrames - mPlannedFrames) {
    mPlannedFrames += pFrames;
    return "";
  }
  return "the script would run more than a day of game time (" + std::to_string(kMaxFrames) +
         " frames) in all";
}

bool ScriptDriver::Parse(const std::string& pText, const std::string& pName) {
  mName = pName;
  mLines.clear();
  mPlannedFrames = 0;
  // Some editors start a UTF-8 file with a byte-order mark; it is not part of the first line.
  std::string_view text = pText;
  if (text.substr(0, 3) == kUtf8Bom) text.remove_prefix(3);
  std::istringstream in{std::string(text)};
  int number = 0;
  for (std::string raw; std::getline(in, raw);) {
    ++number;
    if (auto hash = raw.find('#'); hash != std::string::npos) raw.resize(hash);
    auto tokens = Tokens(raw);
    if (tokens.empty()) continue;
    Line line{number, tokens[0], {tokens.begin() + 1, tokens.end()}};
    auto it = mCommands.find(line.command);
    if (it == mCommands.end()) {
      mErr << mName << ":" << number << ": unknown command \"" << EchoText(line.command) << "\""
           << std::endl;
      return false;
    }
    if (std::string e = it->second.check(line.args); !e.empty()) {
      mErr << mName << ":" << number << ": " << e << std::endl;
      return false;
    }
    mLines.push_back(std::move(line));
  }
  return true;
}

int ScriptDriver::Run() {
  for (const Line& line : mLines) {
    if (mQuit || mf::Application::QuitRequested()) break;
    if (std::string e = mCommands[line.command].run(line.args); !e.empty()) {
      mErr << mName << ":" << line.number << ": " << line.command << " failed: " << e << std::endl;
      // A run that ended under the command (a signal, saves that fail) keeps its own code.
      return mf::Application::QuitRequested() ? mf::Application::ExitCode() : kBadScriptExit;
    }
  }
  // The game, or a signal, may have ended the run before the script did; its code stands.
  return mf::Application::QuitRequested() ? mf::Application::ExitCode() : 0;
}

int ScriptDriver::LoadFile(const std::string& pPath) {
  // A directory, a FIFO or a device where the script should be is refused, not waited on or
  // read for ever.
  std::string text, why;
  switch (mf::ReadWholeFile(pPath, text, &why)) {
    case mf::ReadStatus::Ok: break;
    case mf::ReadStatus::Missing:
      mErr << "mergefront: cannot run the script " << pPath << ": there is no such file"
           << std::endl;
      return kBadScriptExit;
    case mf::ReadStatus::Unreadable:
      mErr << "mergefront: cannot run the script: " << why << std::endl;
      return kBadScriptExit;
  }
  return Parse(text, pPath) ? 0 : kBadScriptExit;
}

int ScriptDriver::RunFile(const std::string& pPath) {
  if (int rc = LoadFile(pPath); rc != 0) return rc;
  return Run();
}

}  // namespace app
