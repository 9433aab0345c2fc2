#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace mf {

namespace {
const std::string gNoName;
// A normalised time the clock reaches within rounding (60 frames of 1/60 s reach 1).
constexpr double kEpsilon = 1e-6;
}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> pController) {
  SetController(std::move(pController));
}

// The speed is not reset: it belongs to the animator and outlives a change of controller.
void Animator::SetController(std::shared_ptr<const AnimatorController> pController) {
  mController = std::move(pController);
  mLayers.clear();
  mTriggerSet.clear();
  mSetOrder.clear();
  if (!mController) return;
  for (const AnimatorController::Layer& l : mController->Layers())
    mLayers.push_back({l.defaultState, 0.0});
  mTriggerSet.assign(mController->Triggers().size(), 0);
  // Each trigger is in the order at most once: the pass never allocates.
  mSetOrder.reserve(mController->Triggers().size());
  // Needs no clear above, since Advance overwrites the whole list before reading it.
  mTurns.reserve(mController->Triggers().size());
}

void Animator::SetTrigger(const std::string& pName) {
  if (!mController) return;
  const int t = mController->FindTrigger(pName);
  if (t < 0) {
    mController->WarnUnknownTrigger(pName, GetGameObject().Name());
    return;
  }
  if (mTriggerSet[t]) return;
  mTriggerSet[t] = 1;
  mSetOrder.push_back(t);
}

void Animator::ResetTrigger(const std::string& pName) {
  if (!mController) return;
  const int t = mController->FindTrigger(pName);
  if (t < 0) {
    mController->WarnUnknownTrigger(pName, GetGameObject().Name());
    return;
  }
  ClearTrigger(t);
}

bool Animator::IsTriggerSet(const std::string& pName) const {
  if (!mController) return false;
  const int t = mController->FindTrigger(pName);
  return t >= 0 && mTriggerSet[t];
}

// Keeps the flag and the order in step. The early return matters: a transition may list one
// trigger twice, and erasing at end() when the find fails would be undefined.
void Animator::ClearTrigger(int pTrigger) {
  if (!mTriggerSet[pTrigger]) return;
  mTriggerSet[pTrigger] = 0;
  mSetOrder.erase(std::find(mSetOrder.begin(), mSetOrder.end(), pTrigger));
}

bool Animator::HasState(const std::string& pFullPath) const {
  return mController && mController->FindState(pFullPath) >= 0;
}

void Animator::SetSpeed(float pSpeed) {
  // std::max(0.0f, NaN) gives 0, so without this test a NaN would silently freeze the animator;
  // here the old speed stays.
  if (std::isnan(pSpeed)) {
    Log::Warning("animator on \"" + GetGameObject().Name() + "\": speed NaN ignored");
    return;
  }
  mSpeed = std::max(0.0f, pSpeed);
}

const AnimatorController::State* Animator::StateOf(int pLayer) const {
  // Without a controller mLayers is empty, so this return also keeps the null mController below
  // from being read.
  if (pLayer < 0 || static_cast<size_t>(pLayer) >= mLayers.size()) return nullptr;
  const int s = mLayers[pLayer].state;
  return s < 0 ? nullptr : &mController->States()[s];
}

const std::string& Animator::CurrentStateName(int pLayer) const {
  const auto* s = StateOf(pLayer);
  return s ? s->name : gNoName;
}

const std::string& Animator::CurrentStateFullPath(int pLayer) const {
  const auto* s = StateOf(pLayer);
  return s ? s->fullPath : gNoName;
}

const std::string& Animator::CurrentClipName(int pLayer) const {
  const auto* s = StateOf(pLayer);
  return s ? s->clip : gNoName;
}

float Animator::CurrentClipLength(int pLayer) const {
  const auto* s = StateOf(pLayer);
  return s ? s->clipLength : 0.0f;
}

// Not capped for a one-shot: its seconds go on growing past the clip's end, and only
// NormalizedTime stops at 1.
float Animator::StateTime(int pLayer) const {
  return StateOf(pLayer) ? static_cast<float>(mLayers[pLayer].time) : 0.0f;
}

namespace {
// Normalised time without the one-shot's stop at 1: exit times past 1 still come.
double RawNormalizedTime(const AnimatorController::State& pState, double pTime) {
  // A 2 s clip at 3 s reads 1.5, looping or not. A state of length 0 reads 1 from its first
  // moment, so an exit time of up to 1 has come at once.
  return pState.clipLength > 0 ? pTime / pState.clipLength : 1.0;
}
}  // namespace

float Animator::NormalizedTime(int pLayer) const {
  const auto* s = StateOf(pLayer);
  if (!s) return 0.0f;
  double n = RawNormalizedTime(*s, mLayers[pLayer].time);
  if (!s->loop) n = std::min(n, 1.0);
  return static_cast<float>(n);
}

bool Animator::Play(const std::string& pFullPath) {
  if (!mController) return false;
  const int s = mController->FindState(pFullPath);
  if (s < 0) return false;
  // The path decides the layer. Playing the state that is already current restarts it.
  LayerState& l = mLayers[mController->States()[s].layer];
  l.state = s;
  l.time = 0;
  return true;
}

void Animator::OnEnable() {
  GetEngine().Installed<AnimatorSystem>().animators.Add(this, mRegistrySlot);
}

void Animator::OnDisable() {
  GetEngine().Installed<AnimatorSystem>().animators.Remove(mRegistrySlot);
}

bool Animator::ConditionsHold(const AnimatorController::Transition& pTransition,
                              const LayerState& pLayer) const {
  for (int t : pTransition.triggers)
    if (!mTriggerSet[t]) return false;
  // With a 0.8 s clip and an exit time of 0.75, a clock at 0.4 s reads 0.5 and fails; the
  // condition holds from 0.6 s on.
  if (pTransition.exitTime) {
    const auto& s = mController->States()[pLayer.state];
    if (RawNormalizedTime(s, pLayer.time) + kEpsilon < *pTransition.exitTime) return false;
  }
  return true;
}

// Any-state transitions come before those of the current state, and within each list the first
// added wins. The trigger whose turn it is must be among the transition's own, and all its other
// triggers must be set as well.
int Animator::FindTriggeredTransition(int pLayer, int pTrigger) const {
  const LayerState& l = mLayers[pLayer];
  const auto& all = mController->Transitions();
  auto takes = [&](int pIndex) {
    const auto& t = all[pIndex];
    return std::find(t.triggers.begin(), t.triggers.end(), pTrigger) != t.triggers.end() &&
           ConditionsHold(t, l);
  };
  for (int i : mController->Layers()[pLayer].anyStateTransitions)
    if (takes(i) && (all[i].canTransitionToSelf || all[i].to != l.state)) return i;
  for (int i : mController->TransitionsFrom(l.state))
    if (takes(i)) return i;
  return -1;
}

// Consumes all the transition's triggers, not just the one whose turn it was. The new state starts
// at exactly 0; time played past the exit point is dropped.
void Animator::Fire(int pLayer, int pTransition) {
  const auto& t = mController->Transitions()[pTransition];
  for (int trigger : t.triggers) ClearTrigger(trigger);
  mLayers[pLayer].state = t.to;
  mLayers[pLayer].time = 0;
}

void Animator::Advance(float pGameSeconds) {
  if (!mController) return;
  const auto& states = mController->States();
  // Three factors: 0.5 game seconds at animator speed 2 in a state of speed 1.5 add 1.5 clip
  // seconds.
  for (LayerState& l : mLayers) l.time += pGameSeconds * mSpeed * states[l.state].speed;
  // Each trigger set before this point gets one turn, in the order they were set (a copy of the
  // order, since firings take triggers out of it; its room was reserved with the controller).
  mTurns.assign(mSetOrder.begin(), mSetOrder.end());
  for (int trigger : mTurns) {
    if (!mTriggerSet[trigger]) continue;  // consumed by an earlier firing of this pass
    // The lowest layer that can use the trigger takes it, and the break ends the turn even though
    // a higher layer might have fired too. A trigger no layer can use stays set for a later frame.
    for (size_t layer = 0; layer < mLayers.size(); ++layer) {
      const int t = FindTriggeredTransition(static_cast<int>(layer), trigger);
      if (t < 0) continue;
      Fire(static_cast<int>(layer), t);
      break;
    }
  }
  // Then, once per layer, the first trigger-less transition out of its state whose exit time
  // has come.
  const auto& all = mController->Transitions();
  // A layer that fired above can move again here in the same frame, for instance when its new
  // state has a transition with exit time 0.
  for (size_t layer = 0; layer < mLayers.size(); ++layer) {
    LayerState& l = mLayers[layer];
    // Any-state transitions need no look here, as Build refuses one without a trigger. The break
    // is also needed because Fire changes l.state, and the rest of this list belongs to the state
    // just left.
    for (int i : mController->TransitionsFrom(l.state)) {
      if (!all[i].triggers.empty() || !ConditionsHold(all[i], l)) continue;
      Fire(static_cast<int>(layer), i);
      break;
    }
  }
}

void AnimatorSystem::Install(Engine& pEngine) {
  AnimatorSystem* animators = pEngine.Install<AnimatorSystem>("animation");
  if (!animators) return;
  const TimeState* time = &pEngine.GetTime();
  pEngine.AddSystem(FramePhase::Animators,
                    [animators, time] { animators->Step(time->frameDeltaTime); });
}

void AnimatorSystem::Step(float pGameSeconds) {
  // Advancing runs no game code: nothing joins or leaves the list during the walk.
  for (Animator* a : animators.Items()) a->Advance(pGameSeconds);
}

}  // namespace mf
