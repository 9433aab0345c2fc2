#include "app/SaveFailureExit.h"

#include <ostream>
#include <string>

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/storage/SaveFile.h"
#include "platform/storage/Storage.h"

namespace app {

// Shared with the listener, which lives as long as the engine's save file: either may go first.
struct SaveFailureExit::State {
  std::ostream* err = nullptr;
  bool failed = false;
};

SaveFailureExit::SaveFailureExit(mf::Engine& pEngine, std::ostream& pErr)
    : mState(std::make_shared<State>()) {
  mState->err = &pErr;
  mf::Storage::SaveFileOf(pEngine).DelSaveFailed.Add(
      [state = mState, engine = &pEngine](const std::string& pReason) {
        if (!state->failed)
          *state->err << "mergefront: the progress cannot be saved, so the run ends: " << pReason
                      << std::endl;
        state->failed = true;
        mf::ApplicationState& app = engine->GetApplication();
        if (!app.quit) {
          app.quit = true;
          app.exitCode = kExitCode;
        }
      });
}

bool SaveFailureExit::Failed() const { return mState->failed; }

}  // namespace app
