/*
 * Answers name lookups on a finished controller and builds one from names. The builder's chained
 * calls only record what was asked, noting the first misplaced modifier instead of failing on the
 * spot. Build then checks everything and turns names into indices: triggers first, then layers
 * with their states, then transitions, which refer to both. The first fault ends it with null, so
 * a half-built controller never gets out.
 */
#include "platform/anim/AnimatorController.h"

#include <cmath>

#include "platform/engine/Log.h"

namespace mf {

int AnimatorController::FindTrigger(const std::string& pName) const {
  auto it = mTriggerIndex.find(pName);
  return it == mTriggerIndex.end() ? -1 : it->second;
}

int AnimatorController::FindState(const std::string& pFullPath) const {
  auto it = mStateIndex.find(pFullPath);
  return it == mStateIndex.end() ? -1 : it->second;
}

int AnimatorController::FindLayer(const std::string& pName) const {
  for (size_t i = 0; i < mLayers.size(); ++i)
    if (mLayers[i].name == pName) return static_cast<int>(i);
  return -1;
}

// A result of 0 can also mean a clip that was given length 0.
float AnimatorController::ClipLength(const std::string& pClipName) const {
  for (const Clip& c : mClips)
    if (c.name == pClipName) return c.length;
  return 0;
}

void AnimatorController::WarnUnknownTrigger(const std::string& pName,
                                            const std::string& pObjectName) const {
  // insert reports false for a name already there. The set belongs to the shared controller, so
  // the line names only the first object that asked, whichever animators ask later.
  if (!mWarnedTriggers.insert(pName).second) return;
  const std::string controller = Path().empty() ? "an unnamed controller" : "\"" + Path() + "\"";
  Log::Warning("animator: no trigger \"" + pName + "\" in " + controller + " (asked on \"" +
               pObjectName + "\"); ignored, and not reported again for this controller");
}

// --- the builder ---

AnimatorControllerBuilder::PendingLayer& AnimatorControllerBuilder::CurrentLayer() {
  // Anything added before the first Layer call lands in this made-up layer, which then stays in
  // front as layer 0. The returned reference holds only until another layer is added, since the
  // vector may move.
  if (mLayers.empty()) mLayers.push_back({"Base Layer", {}, {}, {}});
  return mLayers.back();
}

// Always opens a new layer; naming an earlier one again does not return to it, and Build refuses
// the repeat.
AnimatorControllerBuilder& AnimatorControllerBuilder::Layer(const std::string& pName) {
  mLayers.push_back({pName, {}, {}, {}});
  return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::State(const std::string& pName,
                                                            const std::string& pClip,
                                                            float pLength) {
  CurrentLayer().states.push_back({pName, pClip, pLength, false, 1.0f});
  return *this;
}

void AnimatorControllerBuilder::Misuse(const std::string& pWhat) {
  // Later misuses are dropped, so Build reports the earliest one in the chain.
  if (mFirstMisuse.empty()) mFirstMisuse = pWhat;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Loop() {
  // Looks at mLayers directly, since CurrentLayer would create a layer just to find it empty.
  // Right after a Layer call the new layer has no state, so the previous layer's last state is out
  // of reach.
  if (mLayers.empty() || mLayers.back().states.empty())
    Misuse("Loop() before any state of its layer");
  else
    mLayers.back().states.back().loop = true;
  return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::StateSpeed(float pSpeed) {
  if (mLayers.empty() || mLayers.back().states.empty())
    Misuse("StateSpeed() before any state of its layer");
  else
    mLayers.back().states.back().speed = pSpeed;
  return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::DefaultState(const std::string& pName) {
  // Only the name is kept, so the state may be added afterwards; a second call replaces the first.
  CurrentLayer().defaultState = pName;
  return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Trigger(const std::string& pName) {
  mTriggers.push_back(pName);
  return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Transition(
    const std::string& pFrom, const std::string& pTo, std::vector<std::string> pTriggers) {
  // States and triggers named here may still be added later in the chain, as names are resolved
  // only in Build.
  CurrentLayer().transitions.push_back({pFrom, pTo, std::move(pTriggers), std::nullopt, true});
  return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::AnyStateTransition(
    const std::string& pTo, std::vector<std::string> pTriggers) {
  // An empty from is what marks any state; Build files such a transition with its layer instead of
  // with a state.
  CurrentLayer().transitions.push_back(
      {std::nullopt, pTo, std::move(pTriggers), std::nullopt, true});
  return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::ExitTime(float pNormalizedTime) {
  if (mLayers.empty() || mLayers.back().transitions.empty())
    Misuse("ExitTime() before any transition of its layer");
  else
    mLayers.back().transitions.back().exitTime = pNormalizedTime;
  return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::NoSelfTransition() {
  if (mLayers.empty() || mLayers.back().transitions.empty())
    Misuse("NoSelfTransition() before any transition of its layer");
  else
    mLayers.back().transitions.back().canTransitionToSelf = false;
  return *this;
}

namespace {
// The comparison alone turns away NaN but would let infinity through.
bool FiniteAndNotNegative(float pValue) { return std::isfinite(pValue) && pValue >= 0; }
}  // namespace

// Leaves the builder as it was, so each successful call gives a separate controller. *pError is
// written only on failure.
std::shared_ptr<AnimatorController> AnimatorControllerBuilder::Build(std::string* pError) const {
  auto fail = [pError](const std::string& pWhy) -> std::shared_ptr<AnimatorController> {
    Log::Error("animator controller: " + pWhy);
    if (pError) *pError = pWhy;
    return nullptr;
  };
  if (!mFirstMisuse.empty()) return fail(mFirstMisuse);
  auto c = std::make_shared<AnimatorController>();
  for (const std::string& t : mTriggers) {
    if (t.empty()) return fail("a trigger has an empty name");
    // The index is the size before the push, so map and list agree: the first trigger gets 0, the
    // second 1.
    if (!c->mTriggerIndex.emplace(t, static_cast<int>(c->mTriggers.size())).second)
      return fail("trigger \"" + t + "\" is given twice");
    c->mTriggers.push_back(t);
  }
  if (mLayers.empty()) return fail("no layer and no state");
  for (const PendingLayer& pl : mLayers) {
    // Matches the position in the builder's mLayers, because each layer is either pushed below or
    // ends the build. The transition loop relies on this when it uses li.
    const int layerIndex = static_cast<int>(c->mLayers.size());
    if (c->FindLayer(pl.name) >= 0) return fail("layer \"" + pl.name + "\" is given twice");
    if (pl.states.empty()) return fail("layer \"" + pl.name + "\" has no state");
    AnimatorController::Layer layer;
    layer.name = pl.name;
    for (const PendingState& ps : pl.states) {
      const std::string where = "state \"" + pl.name + "." + ps.name + "\"";
      if (ps.name.empty()) return fail("a state of layer \"" + pl.name + "\" has an empty name");
      if (!FiniteAndNotNegative(ps.length))
        return fail(where + ": clip length must be finite and not negative");
      if (!FiniteAndNotNegative(ps.speed))
        return fail(where + ": speed must be finite and not negative");
      AnimatorController::State s;
      s.name = ps.name;
      s.fullPath = pl.name + "." + ps.name;
      s.clip = ps.clip;
      s.clipLength = ps.length;
      s.loop = ps.loop;
      s.speed = ps.speed;
      s.layer = layerIndex;
      // States are numbered across all layers: after a first layer with two states (0 and 1), the
      // next layer starts at 2.
      const int index = static_cast<int>(c->mStates.size());
      // Full paths must be unique in the whole controller, so state "B.C" of layer "A" also
      // clashes with state "C" of layer "A.B".
      if (!c->mStateIndex.emplace(s.fullPath, index).second) return fail(where + " is given twice");
      layer.states.push_back(index);
      // States without a clip add no entry, so an index into mClips is not a state index.
      if (!s.clip.empty()) c->mClips.push_back({s.clip, s.clipLength});
      c->mStates.push_back(std::move(s));
    }
    auto stateOf = [&](const std::string& pName) { return c->FindState(pl.name + "." + pName); };
    // front() is valid because a layer without states was refused above.
    layer.defaultState = layer.states.front();
    if (pl.defaultState) {
      layer.defaultState = stateOf(*pl.defaultState);
      if (layer.defaultState < 0)
        return fail("layer \"" + pl.name + "\": default state \"" + *pl.defaultState +
                    "\" is not one of its states");
    }
    c->mLayers.push_back(std::move(layer));
  }
  // Gives every state a list, empty where nothing leaves it, so TransitionsFrom can be asked about
  // any valid state index.
  c->mTransitionsFrom.resize(c->mStates.size());
  for (size_t li = 0; li < mLayers.size(); ++li) {
    const PendingLayer& pl = mLayers[li];
    for (const PendingTransition& pt : pl.transitions) {
      const std::string where = "transition " +
                                (pt.from ? "\"" + *pt.from + "\"" : std::string("from any state")) +
                                " -> \"" + pt.to + "\" in layer \"" + pl.name + "\"";
      AnimatorController::Transition t;
      if (pt.from) {
        // The layer's name goes in front, so a state found only in another layer counts as
        // missing.
        t.from = c->FindState(pl.name + "." + *pt.from);
        if (t.from < 0) return fail(where + ": no state \"" + *pt.from + "\" in its layer");
      }
      t.to = c->FindState(pl.name + "." + pt.to);
      if (t.to < 0) return fail(where + ": no state \"" + pt.to + "\" in its layer");
      for (const std::string& name : pt.triggers) {
        int trigger = c->FindTrigger(name);
        if (trigger < 0) return fail(where + ": no trigger \"" + name + "\"");
        t.triggers.push_back(trigger);
      }
      if (pt.exitTime && !FiniteAndNotNegative(*pt.exitTime))
        return fail(where + ": exit time must be finite and not negative");
      // Without triggers, only a transition from a named state with an exit time passes. An
      // any-state one is refused even with an exit time, and the animator's trigger-less step
      // never looks at those.
      if (t.triggers.empty() && (!pt.from || !pt.exitTime))
        return fail(where + ": needs a trigger" + std::string(pt.from ? " or an exit time" : "") +
                    ", or it would fire every frame");
      t.exitTime = pt.exitTime;
      t.canTransitionToSelf = pt.canTransitionToSelf;
      const int index = static_cast<int>(c->mTransitions.size());
      // Each list grows in the order the transitions were added, and that order is their priority,
      // since the animator takes the first that fits.
      if (pt.from)
        c->mTransitionsFrom[t.from].push_back(index);
      else
        c->mLayers[li].anyStateTransitions.push_back(index);
      c->mTransitions.push_back(std::move(t));
    }
  }
  return c;
}

}  // namespace mf
