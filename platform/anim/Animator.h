#pragma once
// Plays an animator controller on a scene object: one current state per layer, the time played
// in it, and the triggers set on it. The engine's animator pass (FramePhase::Animators, after
// the fixed steps) advances every enabled animator on an active object by the frame's game
// time and consumes the triggers there; docs/architecture.md gives the exact rule.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/engine/Component.h"
#include "platform/engine/OrderedRegistry.h"

namespace mf {

class Animator : public Component {
 public:
  Animator() = default;
  explicit Animator(std::shared_ptr<const AnimatorController> pController);

  // Starts every layer in its default state at time 0 and clears the triggers. Null leaves
  // the animator without states (every query answers empty or 0).
  void SetController(std::shared_ptr<const AnimatorController> pController);
  const std::shared_ptr<const AnimatorController>& Controller() const { return mController; }

  // A trigger stays set until a transition consumes it or ResetTrigger clears it; setting one
  // that is already set keeps its place in the order. A name the controller does not have is
  // ignored, with one warning per name per controller.
  void SetTrigger(const std::string& pName);
  void ResetTrigger(const std::string& pName);
  bool IsTriggerSet(const std::string& pName) const;

  // Whether the controller has a state of this full path ("Base Layer.TriggerRun").
  bool HasState(const std::string& pFullPath) const;

  // Playback speed; multiplies the game time the animator advances by (below 0 counts as 0:
  // nothing of ours plays backwards).
  float Speed() const { return mSpeed; }
  void SetSpeed(float pSpeed);

  // The current state of a layer (0: the first). Empty strings and 0 without a controller or for
  // a layer it does not have.
  const std::string& CurrentStateName(int pLayer = 0) const;
  const std::string& CurrentStateFullPath(int pLayer = 0) const;
  const std::string& CurrentClipName(int pLayer = 0) const;
  float CurrentClipLength(int pLayer = 0) const;
  // Clip seconds played in the current state (game time × speeds).
  float StateTime(int pLayer = 0) const;
  // StateTime ÷ clip length. A looping state grows past 1 (2.5: half-way through its third
  // play); a one-shot stops at 1. A state without clip length reads 1 once entered: it is done.
  float NormalizedTime(int pLayer = 0) const;

  // Switches a layer to a state at once, at time 0, by full path; the triggers stay as they
  // are. False (and nothing changes) for a path the controller does not have.
  bool Play(const std::string& pFullPath);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // The animator pass drives it; the per-frame passes need not visit it.
  uint32_t HookMask() const override { return 0; }

 private:
  friend struct AnimatorSystem;
  struct LayerState {
    int state = -1;
    double time = 0;  // clip seconds in the state
  };
  // One frame of the animator pass.
  void Advance(float pGameSeconds);
  bool ConditionsHold(const AnimatorController::Transition& pTransition,
                      const LayerState& pLayer) const;
  int FindTriggeredTransition(int pLayer, int pTrigger) const;
  void Fire(int pLayer, int pTransition);
  void ClearTrigger(int pTrigger);
  const AnimatorController::State* StateOf(int pLayer) const;

  std::shared_ptr<const AnimatorController> mController;
  std::vector<LayerState> mLayers;
  std::vector<uint8_t> mTriggerSet;  // by trigger index
  std::vector<int> mSetOrder;        // the set triggers, in the order they were set
  std::vector<int> mTurns;           // the pass's copy of mSetOrder
  float mSpeed = 1;
  int mRegistrySlot = -1;
};

// The engine's animators (in its home): every enabled animator on an active object, in the
// order they were enabled.
struct AnimatorSystem {
  OrderedRegistry<Animator> animators;
  // The animation module's install: pEngine's animators, stepped at FramePhase::Animators by
  // the frame's game time.
  static void Install(Engine& pEngine);
  // The animator pass of one frame.
  void Step(float pGameSeconds);
};

}  // namespace mf
