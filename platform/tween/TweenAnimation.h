#pragma once
// A tween set up on a scene object and played by name or on demand: the pointing hands and
// highlights of a tutorial step, a pulsing badge, a button's idle wobble. Content builds the
// settings in code; the component turns them into a tween (Tweens.h) when it first plays.
//
// What it animates: its own object (its transform, rect transform, graphic or fade group), or
// the thing set with SetTarget. Either way the tween belongs to the animation's object: kill by
// target finds it by that object (and by the target), and it ends with the component.
//
// Lifetime of the play:
// - Settings are read when the tween is built: at the first play, and again at the first play
//   after the tween has ended (completed with auto-kill on, killed, or its target gone). A
//   change in between applies to the next tween built.
// - Auto-play: when the component is first enabled on an active object, it plays as if Play()
//   had been called right there. The choice and the tween wait for the component's start hook
//   (so settings set right after AddComponent count, auto-play included), and the tween moves
//   exactly as one made at the enable would. A control used before then (Play, Pause, ...)
//   replaces auto-play; later enables never auto-play again.
// - Switched off (the component disabled, or its object deactivated): a playing tween pauses;
//   with rewind-on-disable it also goes back to its start values (before its delay). Switched
//   on again, a tween that was playing plays on: from where it paused, or from its start when
//   rewound. One that was paused or complete stays so. A Play or Restart asked for while
//   switched off waits for the next enable.
// - Destroyed (the component or its object): the tween ends silently with it, leaving the
//   target where it is.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace mf {

class GameObject;

// What the animation tweens. Positions, rotations and scales are of a transform; AnchorPos*
// of a rect transform's anchored position; Color of a graphic; Fade of a fade group or a
// graphic. Punches and shakes are offsets about the start and end on it.
enum class TweenAnimationKind {
  Move,         // world position to endVector
  LocalMove,    // local position to endVector
  AnchorPos,    // anchored position to (endVector.x, endVector.y)
  Rotate,       // world rotation to the Euler angles endVector, the shortest way
  LocalRotate,  // local rotation likewise
  Scale,        // local scale to endVector
  Color,        // graphic colour to endColor
  Fade,         // alpha to endFloat
  PunchPosition,
  PunchAnchorPos,
  PunchScale,  // a swing towards endVector (an offset) and back
  ShakePosition,
  ShakeAnchorPos,
  ShakeScale,    // jolts of up to endVector per axis
  JumpAnchorPos  // hops to (endVector.x, endVector.y)
};

struct TweenAnimationSettings {
  TweenAnimationKind kind = TweenAnimationKind::Move;
  Vec3 endVector;  // positions, angles, scales, punches, shake strengths, jump ends
  Color endColor = Color::White();
  float endFloat = 0;  // the alpha of a fade
  float duration = 1;  // seconds of one loop
  float delay = 0;     // seconds before the first loop
  Ease ease = Ease::OutQuad;
  int loops = 1;  // 0 counts as 1, negative loops for ever
  LoopType loopType = LoopType::Restart;
  bool relative = false;  // the end is an offset from the start (not for punches and shakes)
  // Runs from the end value to where the target stands (not for jumps, punches and shakes);
  // with relative, from the start plus the end value.
  bool from = false;
  bool unscaled = false;  // real time instead of game time
  std::string id;         // for playing a group of them by name (PlayAll)
  bool autoPlay = true;   // play when first enabled
  bool autoKill = true;   // false: keep the finished tween, so Play restarts it
  bool rewindOnDisable = false;
  // Shapes of punches, shakes and jumps (Tweens.h).
  int vibrato = 10;
  float elasticity = 1;
  float randomness = 90;
  bool fadeOut = true;
  float jumpPower = 100;
  int jumps = 1;
};

class TweenAnimation : public Component {
 public:
  TweenAnimation() = default;
  explicit TweenAnimation(TweenAnimationSettings pSettings) : mSettings(std::move(pSettings)) {}

  // --- Settings (see above for when they are read); each setter returns the component.
  const TweenAnimationSettings& Settings() const { return mSettings; }
  TweenAnimation& SetSettings(TweenAnimationSettings pSettings);
  TweenAnimation& SetKind(TweenAnimationKind pKind);
  TweenAnimation& SetEndValue(Vec3 pEnd);
  TweenAnimation& SetEndValue(Vec2 pEnd);
  TweenAnimation& SetEndValue(mf::Color pEnd);
  // The alpha of a fade, and the same value on every axis of the vector (a uniform scale, an
  // even shake).
  TweenAnimation& SetEndValue(float pEnd);
  TweenAnimation& SetDuration(float pSeconds);
  TweenAnimation& SetDelay(float pSeconds);
  TweenAnimation& SetEase(Ease pEase);
  TweenAnimation& SetLoops(int pLoops, LoopType pType = LoopType::Restart);
  TweenAnimation& SetRelative(bool pRelative);
  TweenAnimation& SetFrom(bool pFrom);
  TweenAnimation& SetUnscaled(bool pUnscaled);
  TweenAnimation& SetId(std::string pId);
  TweenAnimation& SetAutoPlay(bool pAutoPlay);
  TweenAnimation& SetAutoKill(bool pAutoKill);
  TweenAnimation& SetRewindOnDisable(bool pRewind);
  TweenAnimation& SetPunch(int pVibrato, float pElasticity);
  TweenAnimation& SetShake(int pVibrato, float pRandomness, bool pFadeOut);
  TweenAnimation& SetJump(float pPower, int pJumps);
  // Animates pTarget (or, when it is not the right kind of thing, its object's transform,
  // rect transform, graphic or fade group) instead of this object; null goes back to this
  // object. A target that is gone by the time the tween is built builds nothing (a warning).
  TweenAnimation& SetTarget(Component* pTarget);

  // --- Operations.
  // Plays: builds the tween on first use; resumes a paused one; restarts a finished one (kept
  // with auto-kill off). Builds a new one once the last has ended. Nothing for a playing one.
  void Play();
  void Pause();
  // Back to the start values and the start of the delay, playing (builds one if there is none).
  void Restart();
  // To the end values at once (of the current loop for an endless one). Nothing without a tween.
  void Complete();
  // Back to the start values and the start of the delay, paused.
  void Rewind();
  // Ends the tween where it is; the next Play builds a new one.
  void Kill();
  // The tween moves (not waiting for an enable, not paused, not complete).
  bool IsPlaying() const { return mTween.IsPlaying(); }
  // The tween built last (inactive once it has ended; empty before the first).
  Tween GetTween() const { return mTween; }

  // --- The animations of an object and everything below it that can play now (enabled, on an
  // active object), in hierarchy order: Play on each (only those whose id is pId); how many.
  static int PlayAll(GameObject* pObject);
  static int PlayAll(GameObject* pObject, const std::string& pId);
  // pObject or one of its descendants carries one that can play now.
  static bool HasAny(const GameObject* pObject);

 protected:
  void OnEnable() override;
  void OnStart() override;
  uint32_t HookMask() const override { return kHookStart | kHookEvents; }
  void OnDisable() override;

 private:
  // Plays on an enabled component: resume, restart a finished one, or build.
  void PlayNow();
  // Builds and plays the tween from the settings; false (and a warning) when there is nothing
  // to animate.
  bool Build();
  Tween MakeTween();
  bool HasTween() const { return mTween.IsActive(); }

  TweenAnimationSettings mSettings;
  Ref<Component> mTarget;
  bool mHasTarget = false;
  Tween mTween;
  // Play once enabled: asked for while switched off, or playing when a disable paused it.
  bool mPlayOnEnable = false;
  // Auto-play is still to be decided at the start hook: no control has been used before it.
  bool mAutoPlayDue = true;
  bool mStartRan = false;
  // The frame of the enable before the start hook: a tween built there counts as made then.
  int64_t mEnableFrame = 0;
};

}  // namespace mf
