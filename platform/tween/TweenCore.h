#pragma once
// The state of one tween or sequence and the one routine that moves it along its timeline.
// Internal to the tween library: game code holds Tween and Sequence handles (Tween.h).
//
// A timeline is the delay followed by the loops. Every move goes through SeekTimeline: the
// runner's frame step, a sequence driving its children, Complete, Goto and Restart. Moving
// forward with callbacks on is playing (OnStart, OnUpdate, OnStepComplete, OnComplete, and a
// sequence's inserted callbacks, in time order); anything else is a silent seek.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/engine/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace mf {

class TweenRunner;

namespace tween_detail {

class SequenceCore;

// A step that reaches a time within this much counts as reaching it, so frames of 1/60 s in
// single precision end a 0.3 s tween in the frame whose time reaches 0.3 s, not one later.
constexpr double kTimeEpsilon = 1e-6;

class TweenCore {
 public:
  using Callback = Tween::Callback;

  TweenCore(TweenRunner& pRunner, TweenProperty pProperty, double pDuration);
  virtual ~TweenCore() = default;
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;

  // --- What it animates. The target is what kill-by-target finds (a component's object, or
  // the owner given); the component is the written thing, found as well.
  void SetTarget(Ref<Object> pTarget, Ref<Object> pComponent);
  // A second owner besides the target (a tween animation component, whose target may be another
  // object): kill by target finds the tween by the owner and by the owner's object too, and the
  // tween ends silently once the owner is gone, as if its target were.
  void SetOwner(Ref<Object> pOwner, Ref<Object> pOwnerObject);
  bool Matches(const Object* pTarget) const;
  TweenProperty Property() const { return mProperty; }
  // The target (and whatever else it writes) and the owner, if one was set, are still there. A
  // tween whose answer is false is ended silently before it touches anything.
  bool Alive() const { return OwnerAlive() && TargetAlive(); }

  // --- Settings; false (and a warning by the handle) when refused.
  void SetEase(Ease pEase) { mEase = pEase; }
  Ease GetEase() const { return mEase; }
  bool SetDelay(double pSeconds);
  bool SetLoops(int pLoops, LoopType pType);
  bool SetRelative(bool pRelative);
  // Swaps the given end for the current value and puts the target on the given value now.
  bool MakeFrom(bool pRelative);
  void SetUnscaled(bool pUnscaled) { mUnscaled = pUnscaled; }
  bool Unscaled() const { return mUnscaled; }
  void SetAutoKill(bool pAutoKill) { mAutoKill = pAutoKill; }
  // Made when the first callback is set: most tweens have none or one, and the runner's pass
  // reads less memory without five empty functions in every tween.
  struct Callbacks {
    Callback onStart, onUpdate, onStepComplete, onComplete, onKill;
  };
  Callbacks& GetCallbacks();

  // --- Controls (the handle refuses all but Kill on a tween inside a sequence).
  void Play();
  void Pause() { mPlaying = false; }
  void Restart();
  void Complete();
  void Kill(bool pComplete);
  void Goto(double pSeconds, bool pAndPlay);
  // Ends it without callbacks: its target or owner is gone.
  void Expire() { KillNow(false); }
  // Back before its start (and its delay), silently, showing its start values: a sequence
  // going back past where the tween begins.
  void Rewind();

  // --- State.
  bool IsKilled() const { return mKilled; }
  bool IsComplete() const { return mComplete; }
  bool IsPlaying() const;
  bool HasStarted() const { return mCaptured; }
  bool IsNested() const { return mNested; }
  SequenceCore* Parent() const { return mParent; }
  double Elapsed() const;
  double Duration() const { return mDuration; }
  int Loops() const { return mLoops; }
  // One play of all loops (infinity for endless loops), and with the delay.
  double PlayTotal() const;
  double Span() const { return mDelay + PlayTotal(); }
  TweenRunner& Runner() const { return *mRunner; }
  int64_t CreatedFrame() const { return mCreatedFrame; }
  void SetCreatedFrame(int64_t pFrame) { mCreatedFrame = pFrame; }
  virtual SequenceCore* AsSequence() { return nullptr; }

  // --- Moving.
  // The runner's step of a top-level tween by pDelta seconds of its own time.
  void Update(double pDelta);
  // Puts the tween at pTime on its timeline (delay included). pFire: play forward with
  // callbacks; otherwise seek silently in either direction.
  void SeekTimeline(double pTime, bool pFire);

 protected:
  friend class SequenceCore;

  // The target (and whatever else it writes) is still there.
  virtual bool TargetAlive() const = 0;
  // Reads the start values (a sequence fixes its layout); false when the target is gone.
  virtual bool Capture() = 0;
  // Writes the value at the linear fraction pFraction (0..1) of loop pLoop, already turned
  // round for the backward half of a yoyo; false when the target is gone. pFire: a sequence
  // plays its children with callbacks.
  virtual bool Render(int pLoop, double pFraction, bool pFire) = 0;
  // A new loop begins while playing forward (a sequence rewinds its children).
  virtual void BeginLoop() {}
  // After a Restart or a rewind to the very start.
  virtual void ResetPlayState() {}
  // The tween ends (a sequence ends its children first).
  virtual void OnKilled(bool /*pRunCallbacks*/) {}
  // Relative ends and From are for the value tweens; the others refuse them.
  virtual bool SupportsRelative() const { return false; }
  virtual bool ApplyFrom(bool /*pRelative*/) { return false; }

  void KillNow(bool pRunCallbacks);
  // Completes without asking whether a sequence drives it (Kill(true) of a child).
  void CompleteNow();

  Ease mEase = Ease::OutQuad;
  LoopType mLoopType = LoopType::Restart;
  bool mRelative = false;
  double mDuration = 0;  // one loop

 private:
  void Advance(double pPlay, uint32_t pGeneration);
  void Jump(double pPlay);
  bool RenderAt(int pLoop, double pFraction, bool pFire, uint32_t pGeneration);
  void Finish(uint32_t pGeneration);
  // Runs a callback; false when it changed the tween (killed, restarted, moved it), so the
  // caller stops.
  bool Fire(Callback Callbacks::*pWhich, uint32_t pGeneration);
  bool EnsureCaptured();
  bool OwnerAlive() const { return !mOwner || mOwner->owner.Get() != nullptr; }

  TweenRunner* mRunner;
  SequenceCore* mParent = nullptr;  // cleared by the parent's destructor
  TweenProperty mProperty;
  Ref<Object> mTarget;
  Ref<Object> mComponent;
  // Made by SetOwner only, like the callbacks: few tweens have an owner of their own.
  struct Owner {
    Ref<Object> owner;
    Ref<Object> object;
  };
  std::unique_ptr<Owner> mOwner;
  int64_t mCreatedFrame = 0;

  double mDelay = 0;
  int mLoops = 1;
  bool mUnscaled = false;
  bool mAutoKill = true;

  double mTimeline = 0;  // delay included
  int mLoop = 0;
  bool mCaptured = false;
  bool mStartFired = false;
  bool mComplete = false;
  bool mKilled = false;
  bool mPlaying = true;
  bool mNested = false;
  // Bumped by every control that moves or ends the tween, so a routine that ran a callback
  // can tell that the callback took over.
  uint32_t mGeneration = 0;
  std::unique_ptr<Callbacks> mCallbacks;
};

}  // namespace tween_detail
}  // namespace mf
