#include "platform/tween/TweenAnimation.h"

#include <utility>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/tween/TweenCore.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace mf {

// --- Settings.

TweenAnimation& TweenAnimation::SetSettings(TweenAnimationSettings pSettings) {
  // Replaces every setting at once, so earlier single setters are lost. The target is not one of
  // the settings and stays as SetTarget left it.
  mSettings = std::move(pSettings);
  return *this;
}

TweenAnimation& TweenAnimation::SetKind(TweenAnimationKind pKind) {
  mSettings.kind = pKind;
  return *this;
}

TweenAnimation& TweenAnimation::SetEndValue(Vec3 pEnd) {
  mSettings.endVector = pEnd;
  return *this;
}

TweenAnimation& TweenAnimation::SetEndValue(Vec2 pEnd) {
  // The z end becomes 0, which matters for kinds that use all three axes: a LocalMove given (3, 4)
  // ends at (3, 4, 0).
  mSettings.endVector = {pEnd.x, pEnd.y, 0};
  return *this;
}

TweenAnimation& TweenAnimation::SetEndValue(mf::Color pEnd) {
  mSettings.endColor = pEnd;
  return *this;
}

TweenAnimation& TweenAnimation::SetEndValue(float pEnd) {
  mSettings.endFloat = pEnd;
  mSettings.endVector = {pEnd, pEnd, pEnd};
  return *this;
}

TweenAnimation& TweenAnimation::SetDuration(float pSeconds) {
  mSettings.duration = pSeconds;
  return *this;
}

TweenAnimation& TweenAnimation::SetDelay(float pSeconds) {
  mSettings.delay = pSeconds;
  return *this;
}

TweenAnimation& TweenAnimation::SetEase(Ease pEase) {
  mSettings.ease = pEase;
  return *this;
}

TweenAnimation& TweenAnimation::SetLoops(int pLoops, LoopType pType) {
  mSettings.loops = pLoops;
  mSettings.loopType = pType;
  return *this;
}

TweenAnimation& TweenAnimation::SetRelative(bool pRelative) {
  mSettings.relative = pRelative;
  return *this;
}

TweenAnimation& TweenAnimation::SetFrom(bool pFrom) {
  mSettings.from = pFrom;
  return *this;
}

TweenAnimation& TweenAnimation::SetUnscaled(bool pUnscaled) {
  mSettings.unscaled = pUnscaled;
  return *this;
}

TweenAnimation& TweenAnimation::SetId(std::string pId) {
  // PlayAll compares the id at each call, so unlike the tween's own settings a new id counts at
  // once.
  mSettings.id = std::move(pId);
  return *this;
}

TweenAnimation& TweenAnimation::SetAutoPlay(bool pAutoPlay) {
  // Has an effect only until the start hook, the one place that reads it.
  mSettings.autoPlay = pAutoPlay;
  return *this;
}

TweenAnimation& TweenAnimation::SetAutoKill(bool pAutoKill) {
  mSettings.autoKill = pAutoKill;
  return *this;
}

TweenAnimation& TweenAnimation::SetRewindOnDisable(bool pRewind) {
  // Read at each disable and not by Build, so a change also applies to a tween already built.
  mSettings.rewindOnDisable = pRewind;
  return *this;
}

TweenAnimation& TweenAnimation::SetPunch(int pVibrato, float pElasticity) {
  mSettings.vibrato = pVibrato;
  mSettings.elasticity = pElasticity;
  return *this;
}

// Shares the vibrato field with SetPunch; whichever is called last sets it.
TweenAnimation& TweenAnimation::SetShake(int pVibrato, float pRandomness, bool pFadeOut) {
  mSettings.vibrato = pVibrato;
  mSettings.randomness = pRandomness;
  mSettings.fadeOut = pFadeOut;
  return *this;
}

TweenAnimation& TweenAnimation::SetJump(float pPower, int pJumps) {
  mSettings.jumpPower = pPower;
  mSettings.jumps = pJumps;
  return *this;
}

TweenAnimation& TweenAnimation::SetTarget(Component* pTarget) {
  mTarget = pTarget;
  // A weak reference to a destroyed target reads null just as an unset one does. The flag tells
  // them apart, so a lost target gives a warning and the animation does not fall back to its own
  // object.
  mHasTarget = pTarget != nullptr;
  return *this;
}

// --- Operations.

void TweenAnimation::Play() {
  // An explicit control replaces auto-play. Left set, the flag would let the start hook play
  // again, for instance after a Pause.
  mAutoPlayDue = false;
  if (!IsActiveAndEnabled()) {
    // Only noted here; OnEnable picks it up, or OnStart if the start hook has not run yet.
    mPlayOnEnable = true;
    return;
  }
  mPlayOnEnable = false;
  PlayNow();
}

void TweenAnimation::PlayNow() {
  // No active tween means none was built yet or the last one has ended, so the current settings
  // are read anew. A complete tween gets past this test only when auto-kill is off.
  if (!HasTween()) {
    Build();
  } else if (mTween.IsComplete()) {
    mTween.Restart();
  } else {
    mTween.Play();
  }
}

void TweenAnimation::Pause() {
  mAutoPlayDue = false;
  // Also withdraws a Play asked for while switched off, so the next enable leaves the tween
  // paused.
  mPlayOnEnable = false;
  mTween.Pause();
}

void TweenAnimation::Restart() {
  mAutoPlayDue = false;
  if (!IsActiveAndEnabled()) {
    // Back to the start now; it plays from there once switched on.
    mTween.Restart();
    // Restart leaves the tween playing, so the pause has to come second. Without a tween both
    // calls do nothing, and the next enable builds one.
    mTween.Pause();
    mPlayOnEnable = true;
    return;
  }
  mPlayOnEnable = false;
  if (HasTween()) {
    mTween.Restart();
  } else {
    Build();
  }
}

void TweenAnimation::Complete() {
  mAutoPlayDue = false;
  mPlayOnEnable = false;
  mTween.Complete();
}

void TweenAnimation::Rewind() {
  mAutoPlayDue = false;
  mPlayOnEnable = false;
  mTween.Restart();
  // Must follow Restart, which sets the tween playing.
  mTween.Pause();
}

void TweenAnimation::Kill() {
  mAutoPlayDue = false;
  mPlayOnEnable = false;
  mTween.Kill();
  // Drops the handle as well, so GetTween returns an empty one until the next build.
  mTween = {};
}

// --- Hooks.

void TweenAnimation::OnEnable() {
  if (!mStartRan) {
    // Content sets the settings right after AddComponent, which enables it: the start hook
    // decides on auto-play and builds the tween, before this frame's tweens phase (or the next
    // frame's, when enabled after it), dated back to this enable.
    mEnableFrame = GetEngine().GetTime().frameCount;
    return;
  }
  // After the start hook only a waiting request plays here: a Play or Restart made while off, or a
  // tween that the disable interrupted. Auto-play has no part in it.
  if (!mPlayOnEnable) return;
  mPlayOnEnable = false;
  PlayNow();
}

void TweenAnimation::OnStart() {
  mStartRan = true;
  // The setting is read here and not at the enable, so SetAutoPlay(false) right after AddComponent
  // still counts.
  const bool autoPlay = mAutoPlayDue && mSettings.autoPlay;
  mAutoPlayDue = false;
  if (!autoPlay && !mPlayOnEnable) return;
  mPlayOnEnable = false;
  // A tween can exist before the start hook: Play while enabled, then a disable and an enable.
  // OnDisable noted that it was playing, OnEnable left the request for this hook, and it resumes
  // with its own start frame.
  if (HasTween()) {
    PlayNow();
    return;
  }
  if (!Build()) return;
  // Made at the start hook, it would take its start in this frame's tweens phase and move one
  // frame later than a tween made where the component was enabled; date it back to the enable.
  if (auto core = mTween.Lock()) core->SetCreatedFrame(mEnableFrame);
}

void TweenAnimation::OnDisable() {
  // A destroyed animation leaves its target where it is; its tween ends with it.
  if (IsDestroyPending() || !HasTween()) return;
  // Read before the pause, after which IsPlaying would be false and the next enable would not
  // resume. The early return above leaves the flag alone, so a request still waiting for its first
  // build survives a disable.
  mPlayOnEnable = mTween.IsPlaying();
  mTween.Pause();
  // Applies to a paused or kept complete tween too; it goes back to its start and stays there,
  // since mPlayOnEnable is false for it.
  if (mSettings.rewindOnDisable) {
    mTween.Restart();
    mTween.Pause();
  }
}

// --- Building.

namespace {

const char* KindName(TweenAnimationKind pKind) {
  switch (pKind) {
    case TweenAnimationKind::Move: return "Move";
    case TweenAnimationKind::LocalMove: return "LocalMove";
    case TweenAnimationKind::AnchorPos: return "AnchorPos";
    case TweenAnimationKind::Rotate: return "Rotate";
    case TweenAnimationKind::LocalRotate: return "LocalRotate";
    case TweenAnimationKind::Scale: return "Scale";
    case TweenAnimationKind::Color: return "Color";
    case TweenAnimationKind::Fade: return "Fade";
    case TweenAnimationKind::PunchPosition: return "PunchPosition";
    case TweenAnimationKind::PunchAnchorPos: return "PunchAnchorPos";
    case TweenAnimationKind::PunchScale: return "PunchScale";
    case TweenAnimationKind::ShakePosition: return "ShakePosition";
    case TweenAnimationKind::ShakeAnchorPos: return "ShakeAnchorPos";
    case TweenAnimationKind::ShakeScale: return "ShakeScale";
    case TweenAnimationKind::JumpAnchorPos: return "JumpAnchorPos";
  }
  // Reached only by a value outside the enum, as every kind has its case.
  return "?";
}

// True for punches and shakes, which end where they began, so "relative" and "from" mean nothing
// to them. A jump has an end of its own and is handled apart in Build. A new kind counts as no
// shape unless it is added here.
bool IsShape(TweenAnimationKind pKind) {
  switch (pKind) {
    case TweenAnimationKind::PunchPosition:
    case TweenAnimationKind::PunchAnchorPos:
    case TweenAnimationKind::PunchScale:
    case TweenAnimationKind::ShakePosition:
    case TweenAnimationKind::ShakeAnchorPos:
    case TweenAnimationKind::ShakeScale: return true;
    default: return false;
  }
}

Vec2 Flat(Vec3 pValue) { return {pValue.x, pValue.y}; }

}  // namespace

// Picks the factory for the kind and returns an empty handle, after a warning, when the thing to
// animate is gone or of the wrong sort. Build takes the empty handle as failure.
Tween TweenAnimation::MakeTween() {
  const TweenAnimationSettings& s = mSettings;
  Component* base = mHasTarget ? mTarget.Get() : &GetTransform();
  // Names the object that carries the animation, even when the target sits on another one.
  const std::string where =
      "TweenAnimation on \"" + GetGameObject().Name() + "\" (" + KindName(s.kind) + "): ";
  if (base == nullptr) {
    Log::Warning(where + "its target is gone; nothing played");
    return {};
  }
  GameObject& object = base->GetGameObject();
  // Any component can serve as the target: the transform kinds use the transform of its object.
  Transform* transform = &base->GetTransform();
  auto* rect = dynamic_cast<RectTransform*>(transform);
  auto needRect = [&]() {
    if (rect == nullptr) Log::Warning(where + "needs a rect transform; nothing played");
    return rect != nullptr;
  };
  const float d = s.duration;
  switch (s.kind) {
    case TweenAnimationKind::Move: return Tweens::Move(transform, s.endVector, d);
    case TweenAnimationKind::LocalMove: return Tweens::LocalMove(transform, s.endVector, d);
    case TweenAnimationKind::AnchorPos:
      return needRect() ? Tweens::AnchorPos(rect, Flat(s.endVector), d) : Tween{};
    case TweenAnimationKind::Rotate: return Tweens::Rotate(transform, s.endVector, d);
    case TweenAnimationKind::LocalRotate: return Tweens::LocalRotate(transform, s.endVector, d);
    case TweenAnimationKind::Scale: return Tweens::Scale(transform, s.endVector, d);
    case TweenAnimationKind::Color: {
      auto* graphic = dynamic_cast<Graphic*>(base);
      // A graphic given as the target wins, which lets SetTarget choose among several; otherwise
      // the object is searched.
      if (graphic == nullptr) graphic = object.GetComponent<Graphic>();
      if (graphic == nullptr) {
        Log::Warning(where + "needs a graphic; nothing played");
        return {};
      }
      return Tweens::Color(graphic, s.endColor, d);
    }
    case TweenAnimationKind::Fade: {
      // A fade group fades everything below it, the object's own graphics included, so it
      // comes first when the target does not name one.
      if (auto* group = dynamic_cast<CanvasGroup*>(base)) return Tweens::Fade(group, s.endFloat, d);
      if (auto* graphic = dynamic_cast<Graphic*>(base)) return Tweens::Fade(graphic, s.endFloat, d);
      if (auto* group = object.GetComponent<CanvasGroup>())
        return Tweens::Fade(group, s.endFloat, d);
      if (auto* graphic = object.GetComponent<Graphic>())
        return Tweens::Fade(graphic, s.endFloat, d);
      Log::Warning(where + "needs a fade group or a graphic; nothing played");
      return {};
    }
    case TweenAnimationKind::PunchPosition:
      return Tweens::PunchPosition(transform, s.endVector, d, s.vibrato, s.elasticity);
    case TweenAnimationKind::PunchAnchorPos:
      return needRect()
                 ? Tweens::PunchAnchorPos(rect, Flat(s.endVector), d, s.vibrato, s.elasticity)
                 : Tween{};
    case TweenAnimationKind::PunchScale:
      return Tweens::PunchScale(transform, s.endVector, d, s.vibrato, s.elasticity);
    case TweenAnimationKind::ShakePosition:
      return Tweens::ShakePosition(transform, s.endVector, d, s.vibrato, s.randomness, s.fadeOut);
    case TweenAnimationKind::ShakeAnchorPos:
      return needRect() ? Tweens::ShakeAnchorPos(rect, Flat(s.endVector), d, s.vibrato,
                                                 s.randomness, s.fadeOut)
                        : Tween{};
    case TweenAnimationKind::ShakeScale:
      return Tweens::ShakeScale(transform, s.endVector, d, s.vibrato, s.randomness, s.fadeOut);
    case TweenAnimationKind::JumpAnchorPos:
      return needRect() ? Tweens::JumpAnchorPos(rect, Flat(s.endVector), s.jumpPower, s.jumps, d)
                        : Tween{};
  }
  return {};
}

bool TweenAnimation::Build() {
  mTween = MakeTween();
  auto core = mTween.Lock();
  if (!core) {
    // Nothing is kept from a failed build, so HasTween stays false and the next Play tries again.
    mTween = {};
    return false;
  }
  const TweenAnimationSettings& s = mSettings;
  // Before anything else: From writes the target at once, and the tween is this object's from
  // its first write on.
  core->SetOwner(Ref<Object>(this), Ref<Object>(&GetGameObject()));
  // These come in the same call that made the tween, before its first update, because delay and
  // loops are refused once it has started.
  mTween.SetEase(s.ease)
      .SetDelay(s.delay)
      .SetLoops(s.loops, s.loopType)
      .SetUpdate(s.unscaled)
      .SetAutoKill(s.autoKill);
  const bool shape = IsShape(s.kind);
  const bool jump = s.kind == TweenAnimationKind::JumpAnchorPos;
  // Only warns; the branches below do the ignoring. With both flags set on a punch, the message
  // names "from" alone.
  if ((s.relative && shape) || (s.from && (shape || jump))) {
    Log::Warning("TweenAnimation on \"" + GetGameObject().Name() + "\" (" + KindName(s.kind) +
                 "): " + (s.from ? "from" : "relative") + " does not apply to it; ignored");
  }
  // With the target at x 10 and an end of 100, plain runs 10 to 100, relative 10 to 110, from 100
  // to 10, and both together 110 to 10. From takes the relative flag itself, so SetRelative is
  // left to the other branch. A jump with both set drops "from" but still hops by the offset.
  if (s.from && !shape && !jump) {
    mTween.From(s.relative);
  } else if (s.relative && !shape) {
    mTween.SetRelative(true);
  }
  return true;
}

// --- Groups.

namespace {

// Play builds, resumes or restarts tweens and runs no callback, so nothing switches the list
// under the loop.
int PlayEach(GameObject* pObject, const std::string* pId) {
  if (pObject == nullptr) return 0;
  int played = 0;
  for (TweenAnimation* a : pObject->GetComponentsInChildren<TweenAnimation>(false)) {
    if (!a->IsEnabled() || (pId != nullptr && a->Settings().id != *pId)) continue;
    a->Play();
    // Counts the components asked, including one already playing or one whose build found nothing
    // to animate.
    ++played;
  }
  return played;
}

}  // namespace

int TweenAnimation::PlayAll(GameObject* pObject) { return PlayEach(pObject, nullptr); }

int TweenAnimation::PlayAll(GameObject* pObject, const std::string& pId) {
  return PlayEach(pObject, &pId);
}

// Uses the same filter as PlayAll without an id, so it is true exactly when that would return more
// than 0.
bool TweenAnimation::HasAny(const GameObject* pObject) {
  if (pObject == nullptr) return false;
  for (TweenAnimation* a : pObject->GetComponentsInChildren<TweenAnimation>(false))
    if (a->IsEnabled()) return true;
  return false;
}

}  // namespace mf
