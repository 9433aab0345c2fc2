#pragma once
// Handles to the engine's tweens. A Tween is a weak handle, cheap to copy: the engine's
// TweenRunner owns each tween (a sequence owns the tweens put in it), and once a tween has ended
// (completed, killed, or its target destroyed) its handles read as inactive and every call on
// them does nothing. Make tweens with the functions of Tweens (Tweens.h) and sequences with
// Sequence::Create; they play at once.
#include <functional>
#include <memory>

#include "platform/engine/Ref.h"
#include "platform/tween/Ease.h"

namespace mf {

class Tween;

namespace tween_detail {
class TweenCore;
// A handle to a tween the library has just made (for the library's own factories).
Tween MakeHandle(const std::shared_ptr<TweenCore>& pCore);
}  // namespace tween_detail

// How a tween with loops goes round: Restart jumps back to the start, Yoyo plays every second
// loop backwards, Incremental starts each loop where the last one ended (values that add:
// positions, scales, colours, numbers; the other kinds, and sequences, restart).
enum class LoopType { Restart, Yoyo, Incremental };

// What a tween animates, so that "any animation of its position" can be killed without its
// fade. Fades are Color; jumps, punches and shakes of a position are Position.
enum class TweenProperty {
  Position,
  Rotation,
  Scale,
  Color,
  FieldOfView,
  MaterialFloat,
  Value,
  Sequence
};

class Tween {
 public:
  using Callback = std::function<void()>;
  Tween() = default;

  // Settings; each returns the handle for chaining. Timing (delay, loops) and the start
  // (relative, from) are fixed once the tween has started or been put into a sequence: a later
  // change is refused with a warning.
  Tween& SetEase(Ease pEase);
  // Seconds to wait before the first loop, once (loops repeat without it).
  Tween& SetDelay(float pSeconds);
  // pLoops plays; 0 counts as 1, a negative number loops for ever.
  Tween& SetLoops(int pLoops, LoopType pType = LoopType::Restart);
  // The end is an offset from the start value (read when the tween starts).
  Tween& SetRelative(bool pRelative = true);
  // Runs from the given value to the current one instead, and puts the target on the given value
  // at once (with pRelative, the given value is an offset from the current one).
  Tween& From(bool pRelative = false);
  // True: real time, unaffected by the time scale; false (the default): game time.
  Tween& SetUpdate(bool pUnscaled);
  // False keeps a completed tween (paused at its end) until it is killed, so it can restart.
  Tween& SetAutoKill(bool pAutoKill);

  // Callbacks, all on the main thread inside the tween phase of the frame (or inside the call
  // that caused them: Complete, Kill). OnStart: the tween moves for the first time after its
  // delay (again after each Restart). OnUpdate: every update that moved it. OnStepComplete:
  // each loop's end. OnComplete: the end of the last loop. OnKill: the tween ends for any
  // reason but the loss of its target or owner; a tween whose target is gone runs none of its
  // callbacks any more, because they belong to what is gone.
  Tween& OnStart(Callback pCallback);
  Tween& OnUpdate(Callback pCallback);
  Tween& OnStepComplete(Callback pCallback);
  Tween& OnComplete(Callback pCallback);
  Tween& OnKill(Callback pCallback);

  // Controls. A tween inside a sequence is driven by the sequence only: these are refused on it
  // (with a warning), except Kill, which stops it while the sequence keeps its timing.
  void Play();
  void Pause();
  // Back to the start values and the start of the delay, playing.
  void Restart();
  // Jumps to the end (of the current loop for one that loops for ever), running the callbacks
  // on the way (a sequence's inserted ones included) and OnComplete.
  void Complete();
  // Ends the tween now; with pComplete it completes first.
  void Kill(bool pComplete = false);
  // Puts the tween at pSeconds of play (its delay done, loops counted), running no callbacks;
  // with pAndPlay it plays on from there, otherwise it keeps its play state.
  void Goto(float pSeconds, bool pAndPlay = false);

  // Not ended (a completed tween with auto-kill off is still active).
  bool IsActive() const;
  // Active, not paused, not complete (for a tween in a sequence: while the sequence plays it).
  bool IsPlaying() const;
  bool IsComplete() const;
  // Seconds played since the delay ended, loops included.
  float Elapsed() const;
  // One loop; with pIncludeLoops all of them (infinity for endless loops). No delay.
  float Duration(bool pIncludeLoops = false) const;
  int Loops() const;
  Ease GetEase() const;
  // The same tween (two empty handles are equal too).
  bool operator==(const Tween& pOther) const;

 protected:
  friend class Sequence;
  // Ties the tweens it builds to itself (owner, start frame), which no caller of Tweens can.
  friend class TweenAnimation;
  friend Tween tween_detail::MakeHandle(const std::shared_ptr<tween_detail::TweenCore>& pCore);
  explicit Tween(const std::shared_ptr<tween_detail::TweenCore>& pCore) : mCore(pCore) {}
  std::shared_ptr<tween_detail::TweenCore> Lock() const { return mCore.lock(); }

  std::weak_ptr<tween_detail::TweenCore> mCore;
};

// A timeline of tweens, intervals and callbacks that plays as one tween (loops, ease, controls
// and callbacks of its own). Build it in one go, before its first update: once it has started
// its layout is fixed, and adding is refused with a warning.
class Sequence : public Tween {
 public:
  Sequence() = default;
  // In the current engine. Without an owner it lives until it ends, so its callbacks must touch
  // nothing of a scene; with one it dies silently with its owner (a null or already destroyed
  // owner counts as gone).
  static Sequence Create();
  static Sequence Create(Ref<Object> pOwner);

  // At the end of the timeline.
  Sequence& Append(const Tween& pTween);
  // At the start of the last thing appended, joined or inserted (tween, interval or callback).
  Sequence& Join(const Tween& pTween);
  Sequence& Insert(float pSeconds, const Tween& pTween);
  Sequence& AppendInterval(float pSeconds);
  // Moves everything already in the timeline later by pSeconds.
  Sequence& PrependInterval(float pSeconds);
  Sequence& AppendCallback(Callback pCallback);
  Sequence& InsertCallback(float pSeconds, Callback pCallback);

 private:
  explicit Sequence(const std::shared_ptr<tween_detail::TweenCore>& pCore) : Tween(pCore) {}
};

}  // namespace mf
