#pragma once
// A run that nobody plays (headless, a script, the autoplay) has nobody to read the tip that the
// progress cannot be saved, and a run whose saves fail proves nothing about the game: the first
// save that fails ends it, with the reason on standard error and a non-zero exit code.
#include <iosfwd>
#include <memory>

namespace mf {
class Engine;
}

namespace app {

class SaveFailureExit {
 public:
  // The exit code of a run whose progress could not be saved: a trouble with the data
  // directory, like one that cannot be opened.
  static constexpr int kExitCode = 1;

  // Listens to the save file of pEngine (opened already) for the rest of that engine's life:
  // the first failure writes one line to pErr and asks the run to quit with kExitCode, unless
  // it is quitting already (a signal's code stands).
  SaveFailureExit(mf::Engine& pEngine, std::ostream& pErr);

  // A save failed during the run, its engine's teardown included: the run's exit code is
  // kExitCode even if everything else went well.
  bool Failed() const;

 private:
  struct State;
  std::shared_ptr<State> mState;
};

}  // namespace app
