#include "platform/tween/Tween.h"

#include <limits>
#include <string>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/tween/SequenceCore.h"
#include "platform/tween/TweenCore.h"
#include "platform/tween/TweenRunner.h"

namespace mf {

using tween_detail::SequenceCore;
using tween_detail::TweenCore;

Tween tween_detail::MakeHandle(const std::shared_ptr<TweenCore>& pCore) { return Tween(pCore); }

namespace {

void Warn(const char* pWhat, const char* pWhy) {
  Log::Warning(std::string("Tween::") + pWhat + ": " + pWhy + "; nothing changed");
}

// The controls a sequence keeps for itself.
bool DrivenBySequence(const TweenCore& pCore, const char* pWhat) {
  // Returns true when the call must be dropped, with the warning already logged. The sequence sets
  // its children's time itself, so outside control would pull a child away from mCursor.
  if (!pCore.IsNested()) return false;
  Warn(pWhat, "the tween is driven by its sequence");
  return true;
}

}  // namespace

// --- Settings.

Tween& Tween::SetEase(Ease pEase) {
  // The core reports no refusal here, so there is nothing to warn about. Tweeners look the ease up
  // at each Render rather than storing a curve at the start.
  if (auto core = Lock()) core->SetEase(pEase);
  return *this;
}

Tween& Tween::SetDelay(float pSeconds) {
  // Refused inside a sequence because the timeline was laid out from the child's Span when it was
  // added. The same holds for SetLoops.
  if (auto core = Lock())
    if (!core->SetDelay(pSeconds)) Warn("SetDelay", "the tween has started or is in a sequence");
  return *this;
}

Tween& Tween::SetLoops(int pLoops, LoopType pType) {
  if (auto core = Lock())
    if (!core->SetLoops(pLoops, pType))
      Warn("SetLoops", "the tween has started or is in a sequence");
  return *this;
}

Tween& Tween::SetRelative(bool pRelative) {
  // On a property tween from 2 with a given value of 3, the end is 5 when relative and 3
  // otherwise.
  if (auto core = Lock())
    if (!core->SetRelative(pRelative))
      Warn("SetRelative", "the tween has started or has no relative form");
  return *this;
}

Tween& Tween::From(bool pRelative) {
  // Property tweens take the current value as their end and write the start to the target at once,
  // not at the first frame. At 10 with a given 4, the tween runs from 4 to 10, or from 14 to 10
  // when relative. Both ends are then settled, and Capture does not read the target again.
  if (auto core = Lock())
    if (!core->MakeFrom(pRelative))
      Warn("From", "the tween has started, its target is gone, or it has no from form");
  return *this;
}

Tween& Tween::SetUpdate(bool pUnscaled) {
  if (auto core = Lock()) core->SetUnscaled(pUnscaled);
  return *this;
}

Tween& Tween::SetAutoKill(bool pAutoKill) {
  if (auto core = Lock()) core->SetAutoKill(pAutoKill);
  return *this;
}

Tween& Tween::OnStart(Callback pCallback) {
  // There is one slot for each event, so a second call replaces the first callback. This is true
  // of all the setters below.
  if (auto core = Lock()) core->GetCallbacks().onStart = std::move(pCallback);
  return *this;
}

Tween& Tween::OnUpdate(Callback pCallback) {
  if (auto core = Lock()) core->GetCallbacks().onUpdate = std::move(pCallback);
  return *this;
}

Tween& Tween::OnStepComplete(Callback pCallback) {
  if (auto core = Lock()) core->GetCallbacks().onStepComplete = std::move(pCallback);
  return *this;
}

Tween& Tween::OnComplete(Callback pCallback) {
  if (auto core = Lock()) core->GetCallbacks().onComplete = std::move(pCallback);
  return *this;
}

Tween& Tween::OnKill(Callback pCallback) {
  if (auto core = Lock()) core->GetCallbacks().onKill = std::move(pCallback);
  return *this;
}

// --- Controls. Each holds the core for the length of the call: a callback it runs may end the
// tween, and the runner frees ended tweens only in its own pass.

void Tween::Play() {
  if (auto core = Lock(); core && !DrivenBySequence(*core, "Play")) core->Play();
}

void Tween::Pause() {
  if (auto core = Lock(); core && !DrivenBySequence(*core, "Pause")) core->Pause();
}

void Tween::Restart() {
  if (auto core = Lock(); core && !DrivenBySequence(*core, "Restart")) core->Restart();
}

void Tween::Complete() {
  if (auto core = Lock(); core && !DrivenBySequence(*core, "Complete")) core->Complete();
}

void Tween::Kill(bool pComplete) {
  // Allowed on a nested tween, unlike the other controls: the sequence skips killed children, and
  // the time they took stays in its timeline.
  if (auto core = Lock()) core->Kill(pComplete);
}

void Tween::Goto(float pSeconds, bool pAndPlay) {
  if (auto core = Lock(); core && !DrivenBySequence(*core, "Goto")) core->Goto(pSeconds, pAndPlay);
}

// --- State.

bool Tween::IsActive() const {
  auto core = Lock();
  // A killed core can still be locked until the runner frees it, so the flag has to be checked as
  // well.
  return core && !core->IsKilled();
}

bool Tween::IsPlaying() const {
  auto core = Lock();
  return core && core->IsPlaying();
}

bool Tween::IsComplete() const {
  auto core = Lock();
  return core && core->IsComplete();
}

float Tween::Elapsed() const {
  auto core = Lock();
  return core ? static_cast<float>(core->Elapsed()) : 0.0f;
}

float Tween::Duration(bool pIncludeLoops) const {
  auto core = Lock();
  if (!core) return 0.0f;
  return static_cast<float>(pIncludeLoops ? core->PlayTotal() : core->Duration());
}

int Tween::Loops() const {
  auto core = Lock();
  return core ? core->Loops() : 0;
}

Ease Tween::GetEase() const {
  auto core = Lock();
  // A handle without a core also answers OutQuad, so this value alone does not show that the tween
  // exists.
  return core ? core->GetEase() : Ease::OutQuad;
}

bool Tween::operator==(const Tween& pOther) const {
  // Compares ownership instead of locking, so copies of a handle stay equal after their tween is
  // freed. Two empty handles are equal too.
  return !mCore.owner_before(pOther.mCore) && !pOther.mCore.owner_before(mCore);
}

// --- Sequences.

namespace {

SequenceCore* AsSequence(const std::shared_ptr<TweenCore>& pCore) {
  return pCore ? pCore->AsSequence() : nullptr;
}

void Refused(const char* pWhat, const char* pWhy) {
  Log::Warning(std::string("Sequence::") + pWhat + ": " + pWhy + "; nothing added");
}

}  // namespace

Sequence Sequence::Create() {
  TweenRunner& runner = Engine::Current().Installed<TweenRunner>();
  auto core = std::make_shared<SequenceCore>(runner, nullptr, false);
  runner.Add(core);
  return Sequence(core);
}

Sequence Sequence::Create(Ref<Object> pOwner) {
  TweenRunner& runner = Engine::Current().Installed<TweenRunner>();
  auto core = std::make_shared<SequenceCore>(runner, std::move(pOwner), true);
  runner.Add(core);
  return Sequence(core);
}

namespace {

void AddTween(const std::shared_ptr<TweenCore>& pSelf, SequenceCore::Place pPlace, double pSeconds,
              const std::shared_ptr<TweenCore>& pChild, const char* pWhat) {
  // The raw pointer is valid only while pSelf is held; callers pass a locked pointer that lasts
  // for the whole call. A null pChild is left to SequenceCore, which refuses it with a reason of
  // its own.
  SequenceCore* sequence = AsSequence(pSelf);
  if (sequence == nullptr) return Refused(pWhat, "the sequence has ended");
  const char* why = nullptr;
  if (!sequence->AddTween(pPlace, pSeconds, pChild, why)) Refused(pWhat, why);
}

}  // namespace

// Set the child's delay and loops before this call, since they are refused once it is nested.
Sequence& Sequence::Append(const Tween& pTween) {
  AddTween(Lock(), SequenceCore::Place::Append, 0, pTween.Lock(), "Append");
  return *this;
}

Sequence& Sequence::Join(const Tween& pTween) {
  AddTween(Lock(), SequenceCore::Place::Join, 0, pTween.Lock(), "Join");
  return *this;
}

// Counts from the start of the timeline as it is now; a later PrependInterval moves the child
// along. Inserted at 1 s and followed by a 0.5 s prepend, it starts at 1.5 s.
Sequence& Sequence::Insert(float pSeconds, const Tween& pTween) {
  AddTween(Lock(), SequenceCore::Place::Insert, pSeconds, pTween.Lock(), "Insert");
  return *this;
}

Sequence& Sequence::AppendInterval(float pSeconds) {
  const auto self = Lock();
  SequenceCore* sequence = AsSequence(self);
  // Preset for the case where there is no sequence and AddInterval is never called; otherwise
  // AddInterval overwrites it.
  const char* why = "the sequence has ended";
  if (sequence == nullptr || !sequence->AddInterval(false, pSeconds, why))
    Refused("AppendInterval", why);
  return *this;
}

Sequence& Sequence::PrependInterval(float pSeconds) {
  const auto self = Lock();
  SequenceCore* sequence = AsSequence(self);
  const char* why = "the sequence has ended";
  if (sequence == nullptr || !sequence->AddInterval(true, pSeconds, why))
    Refused("PrependInterval", why);
  return *this;
}

// The callback sits at the current end and adds no length. A tween appended next gets the same
// start time but comes later in the order, so the callback runs before that tween reads its start
// values.
Sequence& Sequence::AppendCallback(Callback pCallback) {
  const auto self = Lock();
  SequenceCore* sequence = AsSequence(self);
  const char* why = "the sequence has ended";
  if (sequence == nullptr ||
      !sequence->AddCallback(SequenceCore::Place::Append, 0, std::move(pCallback), why))
    Refused("AppendCallback", why);
  return *this;
}

// A time past the end lengthens the sequence: at 3 s in a 2 s sequence, the duration becomes 3 s.
// Negative times count as 0.
Sequence& Sequence::InsertCallback(float pSeconds, Callback pCallback) {
  const auto self = Lock();
  SequenceCore* sequence = AsSequence(self);
  const char* why = "the sequence has ended";
  if (sequence == nullptr ||
      !sequence->AddCallback(SequenceCore::Place::Insert, pSeconds, std::move(pCallback), why))
    Refused("InsertCallback", why);
  return *this;
}

}  // namespace mf
