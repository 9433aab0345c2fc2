#pragma once
// An animator controller: the states a model can be in (each plays one clip), the triggers that
// move it between them, and the layer each state belongs to. It is an asset, shared by every
// animator that plays it, and never changes once built; content makes one with
// AnimatorControllerBuilder.
//
// Switches are instant: a transition ends the old state and starts the new one at time 0 in the
// same moment, with no blending (nothing of ours needs a cross-fade, and a renderer can still
// ease between poses on its own).
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Resources.h"

namespace mf {

class AnimatorController : public Asset {
 public:
  static constexpr int kAnyState = -1;

  struct State {
    std::string name;      // "TriggerRun"
    std::string fullPath;  // the layer's name, ".", the name: "Base Layer.TriggerRun"
    std::string clip;      // the clip it plays ("" for none)
    float clipLength = 0;  // seconds
    bool loop = false;
    float speed = 1;  // multiplies the animator's speed while in this state
    int layer = 0;
  };
  struct Transition {
    int from = kAnyState;  // a state index, or kAnyState
    int to = 0;
    std::vector<int> triggers;        // all must be set; the transition consumes them
    std::optional<float> exitTime;    // normalised time of the state it leaves
    bool canTransitionToSelf = true;  // any-state transitions only: may restart the current state
  };
  struct Layer {
    std::string name;
    int defaultState = 0;
    std::vector<int> states;
    std::vector<int> anyStateTransitions;  // indices into Transitions(), in order
  };
  struct Clip {
    std::string name;
    float length = 0;
  };

  const std::vector<Layer>& Layers() const { return mLayers; }
  const std::vector<State>& States() const { return mStates; }
  const std::vector<Transition>& Transitions() const { return mTransitions; }
  // The transitions out of a state, in the order they were added.
  const std::vector<int>& TransitionsFrom(int pState) const { return mTransitionsFrom[pState]; }
  const std::vector<std::string>& Triggers() const { return mTriggers; }

  // -1 when missing.
  int FindTrigger(const std::string& pName) const;
  int FindState(const std::string& pFullPath) const;
  int FindLayer(const std::string& pName) const;

  // The clip of every state, in state order (a clip two states play is listed twice).
  const std::vector<Clip>& Clips() const { return mClips; }
  // The length of the first clip of that name; 0 when there is none.
  float ClipLength(const std::string& pClipName) const;

  // Logs one warning per name for the whole life of the controller: battles ask for triggers
  // thousands of times, and one line says all there is to say.
  void WarnUnknownTrigger(const std::string& pName, const std::string& pObjectName) const;

 private:
  friend class AnimatorControllerBuilder;
  std::vector<Layer> mLayers;
  std::vector<State> mStates;
  std::vector<Transition> mTransitions;
  std::vector<std::vector<int>> mTransitionsFrom;
  std::vector<std::string> mTriggers;
  std::vector<Clip> mClips;
  std::unordered_map<std::string, int> mTriggerIndex;
  std::unordered_map<std::string, int> mStateIndex;
  mutable std::set<std::string> mWarnedTriggers;
};

// Builds a controller by names:
//   auto controller = AnimatorControllerBuilder()
//       .Trigger("TriggerRun")
//       .State("Idle", "Idle", 1.0f).Loop()
//       .State("Run", "Run", 0.8f).Loop()
//       .Transition("Idle", "Run", {"TriggerRun"})
//       .Build();
// States go into the layer named last (a first "Base Layer" is made when none is named);
// transitions and default states name states of that same layer. The first state of a layer is
// its default unless DefaultState names another. Loop and StateSpeed change the state added
// last, ExitTime and NoSelfTransition the transition added last.
class AnimatorControllerBuilder {
 public:
  AnimatorControllerBuilder& Layer(const std::string& pName);
  // A state that plays the clip pClip of pLength seconds (none: a state without a clip).
  AnimatorControllerBuilder& State(const std::string& pName, const std::string& pClip = "",
                                   float pLength = 0);
  AnimatorControllerBuilder& Loop();
  AnimatorControllerBuilder& StateSpeed(float pSpeed);
  AnimatorControllerBuilder& DefaultState(const std::string& pName);
  AnimatorControllerBuilder& Trigger(const std::string& pName);
  // Fires when every one of pTriggers is set (and the exit time has come, when it has one).
  AnimatorControllerBuilder& Transition(const std::string& pFrom, const std::string& pTo,
                                        std::vector<std::string> pTriggers);
  AnimatorControllerBuilder& AnyStateTransition(const std::string& pTo,
                                                std::vector<std::string> pTriggers);
  // Only once the state it leaves has reached this normalised time (1: the end of its clip).
  AnimatorControllerBuilder& ExitTime(float pNormalizedTime);
  // An any-state transition that does not restart the state it leads to when already there.
  AnimatorControllerBuilder& NoSelfTransition();

  // The controller, or null with the first fault (a state, trigger or layer that is missing or
  // given twice, a length, speed or exit time that is negative or not finite, a transition that
  // needs neither a trigger nor an exit time and so would fire every frame, a modifier with
  // nothing before it to change) written to *pError when given, and logged.
  std::shared_ptr<AnimatorController> Build(std::string* pError = nullptr) const;

 private:
  struct PendingState {
    std::string name;
    std::string clip;
    float length = 0;
    bool loop = false;
    float speed = 1;
  };
  struct PendingTransition {
    std::optional<std::string> from;  // none: any state
    std::string to;
    std::vector<std::string> triggers;
    std::optional<float> exitTime;
    bool canTransitionToSelf = true;
  };
  struct PendingLayer {
    std::string name;
    std::optional<std::string> defaultState;
    std::vector<PendingState> states;
    std::vector<PendingTransition> transitions;
  };
  PendingLayer& CurrentLayer();
  void Misuse(const std::string& pWhat);

  std::vector<PendingLayer> mLayers;
  std::vector<std::string> mTriggers;
  std::string mFirstMisuse;
};

}  // namespace mf
