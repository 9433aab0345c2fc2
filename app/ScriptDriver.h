#pragma once
// The automation driver: runs the real game from a script of one command per line ("#" starts a
// comment) and prints what it is asked to, headless or in the desktop backend (which draws
// every frame and can take screenshots). The whole script is checked before the first frame
// runs; a bad line stops the run with its line number.
#include <functional>
#include <iosfwd>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace mf {
class FrameRunner;
}

namespace app {

class ScriptDriver {
 public:
  static constexpr int kBadScriptExit = 2;
  // The longest run a script may ask for, by one command and by all of them together: a day
  // of game time. A script is a test or a tool run; anything longer is a typo or garbage.
  static constexpr double kMaxWaitSeconds = 24.0 * 60 * 60;
  static constexpr long kMaxFrames = 24L * 60 * 60 * 60;

  struct Line {
    int number = 0;
    std::string command;
    std::vector<std::string> args;
  };
  using Args = std::vector<std::string>;
  // A command checks its arguments at parse time and acts at run time; both return "" on
  // success or the reason it failed.
  struct Command {
    std::function<std::string(const Args&)> check;
    std::function<std::string(const Args&)> run;
  };
  // A command as a row of a table: the name a script line starts with, and its check and run
  // as named functions that are handed the driver (to count and run frames through).
  struct CommandRow {
    const char* name;
    std::string (*check)(ScriptDriver& pDriver, const Args& pArgs);
    std::string (*run)(ScriptDriver& pDriver, const Args& pArgs);
  };

  // pBackend runs the frames: a HeadlessBackend, or the desktop's DesktopFrameRunner.
  ScriptDriver(mf::FrameRunner& pBackend, std::ostream& pOut, std::ostream& pErr);
  // Adds or replaces a command.
  void Register(const std::string& pName, Command pCommand);
  // Registers every row of a table, in order; the game's commands and the driver's own come
  // this way (app/GameCommands.cpp, ScriptDriver.cpp).
  void Register(std::span<const CommandRow> pRows);
  // What runs the frames, for commands that run some of their own (counted with PlanFrames)
  // or need to know whether frames are drawn.
  mf::FrameRunner& Backend() { return mBackend; }

  // For a command's check: adds the frames it will run to the script's total; "" or why the
  // script would run too long (more than kMaxFrames in all).
  std::string PlanFrames(long pFrames);

  // Runs pFrames frames of the backend (the game's commands step the game through here).
  void RunFrames(long pFrames);

  // Parses the script text; false (and a message naming the line) on the first bad line.
  // A UTF-8 byte-order mark at the start is skipped. Messages that quote the script's text go
  // through EchoText (app/EchoText.h); commands registered later must do the same.
  bool Parse(const std::string& pText, const std::string& pName);
  // Runs the parsed lines. Returns the process exit code.
  int Run();
  // Reads and parses a script file: 0, or kBadScriptExit with the reason written out.
  int LoadFile(const std::string& pPath);
  // Parse and run a script file.
  int RunFile(const std::string& pPath);

 private:
  // The checks and runs of the driver's own commands (wait, frames, dump, screenshot, quit);
  // the constructor registers their table.
  struct Builtins;
  mf::FrameRunner& mBackend;
  std::ostream& mOut;
  std::ostream& mErr;
  std::map<std::string, Command> mCommands;
  std::vector<Line> mLines;
  std::string mName;
  long mPlannedFrames = 0;
  bool mQuit = false;
};

}  // namespace app
