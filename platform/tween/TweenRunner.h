#pragma once
// The engine's tween runner: it owns every top-level tween and sequence of one engine and moves
// them once a frame, in the tweens phase (after the late update). Reach it through
// Engine::Installed<TweenRunner>(); game code uses Tweens (Tweens.h) and the handles.
//
// Frame semantics. A tween made in frame N before the tweens phase (in an update hook, a timer,
// a pointer hook) takes its start in that phase: it reads its start values, runs OnStart when
// it has no delay, and stays on its start. From frame N + 1 on it moves by each frame's delta.
// One made in the tweens phase (by a callback) or after it (routines, destruction hooks, scene
// builders) takes its start in frame N + 1 and moves by that frame's delta at once. Either way it
// moves by the delta of every frame that begins after it was made, so a tween of d seconds
// made at game time T ends in the frame whose time reaches T + d. Callbacks that start, kill or
// complete tweens (themselves included) and destroy objects are safe: nothing is removed from
// the runner's list during the pass, and a tween whose target is gone ends before it writes.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/tween/Tween.h"

namespace mf {

class Engine;
class Object;
class TimeState;

namespace tween_detail {
class TweenCore;
}

class TweenRunner {
 public:
  TweenRunner() = default;
  ~TweenRunner();
  TweenRunner(const TweenRunner&) = delete;
  TweenRunner& operator=(const TweenRunner&) = delete;

  // The tween module's install: pEngine's runner, moved at FramePhase::Tweens.
  static void Install(Engine& pEngine);

  // One frame: scaled tweens move by the frame's game time, unscaled ones by its real time.
  void Update(const TimeState& pTime);

  // Takes a new top-level tween; it starts at the next update (see above).
  void Add(const std::shared_ptr<tween_detail::TweenCore>& pTween);

  // Kill by target: every tween (also inside sequences) whose target object, owner or written
  // component is pTarget, of any property or of pProperty only. Returns how many ended.
  int Kill(const Object* pTarget, std::optional<TweenProperty> pProperty, bool pComplete);
  int KillAll(bool pComplete);
  bool IsTweening(const Object* pTarget, bool pPlayingOnly) const;
  // Top-level tweens and sequences that are active, playing and not complete (a sequence
  // counts once, its children not at all).
  int PlayingCount() const;
  // Top-level tweens and sequences not killed whose target and owner still exist, playing or
  // paused: what the runner would still move.
  int LiveCount() const;

 private:
  const TimeState* mTime = nullptr;
  std::vector<std::shared_ptr<tween_detail::TweenCore>> mTweens;
  // Made since the last update (or during it): they join at the start of the next one.
  std::vector<std::shared_ptr<tween_detail::TweenCore>> mPending;
};

}  // namespace mf
