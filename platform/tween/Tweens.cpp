#include "platform/tween/Tweens.h"

#include <utility>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/PropertyTweener.h"
#include "platform/tween/ShapedTweener.h"
#include "platform/tween/TweenAccess.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace mf {

using tween_detail::FunctionAccess;
using tween_detail::JumpTweener;
using tween_detail::MaterialAccess;
using tween_detail::MemberAccess;
using tween_detail::PropertyTweener;
using tween_detail::PunchTweener;
using tween_detail::ShakeTweener;
using tween_detail::TweenCore;

namespace {

TweenRunner& RunnerOf(const Component& pComponent) {
  return pComponent.GetEngine().Installed<TweenRunner>();
}
TweenRunner& CurrentRunner() { return Engine::Current().Installed<TweenRunner>(); }

// Logs and returns a default-made handle, with no core made and nothing given to a runner.
// Refuse("Move", "no target") logs "Tweens::Move: no target; no tween made".
Tween Refuse(const char* pWhat, const char* pWhy) {
  Log::Warning(std::string("Tweens::") + pWhat + ": " + pWhy + "; no tween made");
  return {};
}

}  // namespace

namespace {

// Records what the tween animates (the component's object, and the component), hands it to the
// runner and returns its handle.
struct TweenMaker {
  template <class TCore>
  static Tween Add(TweenRunner& pRunner, const std::shared_ptr<TCore>& pCore,
                   Component* pComponent) {
    // A null component leaves the core's target as it is: material and number tweens set theirs
    // from the owner before they come here, and it must not be replaced.
    if (pComponent != nullptr)
      pCore->SetTarget(Ref<Object>(&pComponent->GetGameObject()), Ref<Object>(pComponent));
    // The runner shares ownership from here on, so the tween lives on when the caller drops the
    // handle. It stays pending until the next update, which gives the caller time to set the delay
    // and loops: both are refused once the start values are captured.
    pRunner.Add(pCore);
    return tween_detail::MakeHandle(pCore);
  }
};

// Shared path of the tweens that drive one property of a component. Callers spell out T and V
// because a lambda can't take part in deducing a function pointer's type, and their lambdas must
// capture nothing to convert to one.
template <class T, class V>
Tween Member(const char* pWhat, T* pTarget, TweenProperty pProperty, V (*pGet)(const T&),
             void (*pSet)(T&, V), V pTo, float pSeconds) {
  // Must come before RunnerOf, which dereferences the target.
  if (pTarget == nullptr) return Refuse(pWhat, "no target");
  using Access = MemberAccess<T, V>;
  TweenRunner& runner = RunnerOf(*pTarget);
  // The access holds a Ref, not the bare pointer, because the target may be destroyed while the
  // tween is still in the runner.
  auto core = std::make_shared<PropertyTweener<Access>>(
      runner, pProperty, Access{Ref<T>(pTarget), pGet, pSet}, pTo, pSeconds);
  return TweenMaker::Add(runner, core, pTarget);
}

// One axis of a vector a transform reads and writes whole (its position or local position).
template <Vec3 (Transform::*TGet)() const, void (Transform::*TSet)(Vec3), int TAxis>
float GetAxis(const Transform& pTransform) {
  // TAxis is 0 for x and 1 for y; any other value means z.
  const Vec3 v = (pTransform.*TGet)();
  return TAxis == 0 ? v.x : TAxis == 1 ? v.y : v.z;
}
template <Vec3 (Transform::*TGet)() const, void (Transform::*TSet)(Vec3), int TAxis>
void SetAxis(Transform& pTransform, float pValue) {
  // The vector is read afresh at each write, so only one axis changes and the others keep what
  // another tween or game code gave them. With the position at (1, 2, 3), writing 5 on axis 0 sets
  // (5, 2, 3). A vector kept from the start would undo a MoveY running beside a MoveX.
  Vec3 v = (pTransform.*TGet)();
  (TAxis == 0 ? v.x : TAxis == 1 ? v.y : v.z) = pValue;
  (pTransform.*TSet)(v);
}
// The tag is Position whatever the axis, so a kill by property can't single one out: killing
// Position on a transform ends its MoveX and MoveY alike.
template <Vec3 (Transform::*TGet)() const, void (Transform::*TSet)(Vec3), int TAxis>
Tween AxisMember(const char* pWhat, Transform* pTarget, float pTo, float pSeconds) {
  return Member<Transform, float>(pWhat, pTarget, TweenProperty::Position,
                                  &GetAxis<TGet, TSet, TAxis>, &SetAxis<TGet, TSet, TAxis>, pTo,
                                  pSeconds);
}

}  // namespace

// --- Positions.

Tween Tweens::Move(Transform* pTarget, Vec3 pTo, float pSeconds) {
  return Member<Transform, Vec3>(
      "Move", pTarget, TweenProperty::Position, [](const Transform& t) { return t.Position(); },
      [](Transform& t, Vec3 v) { t.SetPosition(v); }, pTo, pSeconds);
}

Tween Tweens::MoveX(Transform* pTarget, float pTo, float pSeconds) {
  return AxisMember<&Transform::Position, &Transform::SetPosition, 0>("MoveX", pTarget, pTo,
                                                                      pSeconds);
}

Tween Tweens::MoveY(Transform* pTarget, float pTo, float pSeconds) {
  return AxisMember<&Transform::Position, &Transform::SetPosition, 1>("MoveY", pTarget, pTo,
                                                                      pSeconds);
}

Tween Tweens::MoveZ(Transform* pTarget, float pTo, float pSeconds) {
  return AxisMember<&Transform::Position, &Transform::SetPosition, 2>("MoveZ", pTarget, pTo,
                                                                      pSeconds);
}

// Carries the same tag as Move, so a kill of Position ends world and local moves together.
Tween Tweens::LocalMove(Transform* pTarget, Vec3 pTo, float pSeconds) {
  return Member<Transform, Vec3>(
      "LocalMove", pTarget, TweenProperty::Position,
      [](const Transform& t) { return t.LocalPosition(); },
      [](Transform& t, Vec3 v) { t.SetLocalPosition(v); }, pTo, pSeconds);
}

Tween Tweens::LocalMoveX(Transform* pTarget, float pTo, float pSeconds) {
  return AxisMember<&Transform::LocalPosition, &Transform::SetLocalPosition, 0>(
      "LocalMoveX", pTarget, pTo, pSeconds);
}

Tween Tweens::LocalMoveY(Transform* pTarget, float pTo, float pSeconds) {
  return AxisMember<&Transform::LocalPosition, &Transform::SetLocalPosition, 1>(
      "LocalMoveY", pTarget, pTo, pSeconds);
}

Tween Tweens::LocalMoveZ(Transform* pTarget, float pTo, float pSeconds) {
  return AxisMember<&Transform::LocalPosition, &Transform::SetLocalPosition, 2>(
      "LocalMoveZ", pTarget, pTo, pSeconds);
}

Tween Tweens::AnchorPos(RectTransform* pTarget, Vec2 pTo, float pSeconds) {
  return Member<RectTransform, Vec2>(
      "AnchorPos", pTarget, TweenProperty::Position,
      [](const RectTransform& r) { return r.AnchoredPosition(); },
      [](RectTransform& r, Vec2 v) { r.SetAnchoredPosition(v); }, pTo, pSeconds);
}

Tween Tweens::AnchorPosX(RectTransform* pTarget, float pTo, float pSeconds) {
  return Member<RectTransform, float>(
      "AnchorPosX", pTarget, TweenProperty::Position,
      [](const RectTransform& r) { return r.AnchoredPosition().x; },
      [](RectTransform& r, float v) {
        // y is read at the moment of writing, so AnchorPosX and AnchorPosY can run together on one
        // target without undoing each other.
        r.SetAnchoredPosition({v, r.AnchoredPosition().y});
      },
      pTo, pSeconds);
}

Tween Tweens::AnchorPosY(RectTransform* pTarget, float pTo, float pSeconds) {
  return Member<RectTransform, float>(
      "AnchorPosY", pTarget, TweenProperty::Position,
      [](const RectTransform& r) { return r.AnchoredPosition().y; },
      [](RectTransform& r, float v) {
        r.SetAnchoredPosition({r.AnchoredPosition().x, v});
      },
      pTo, pSeconds);
}

// --- Rotations.

Tween Tweens::Rotate(Transform* pTarget, Vec3 pEulerTo, float pSeconds) {
  // The angles become a quaternion once, here, and the tween runs between two orientations, not
  // between angles. An end angle one full turn further therefore names the same end orientation.
  return Member<Transform, Quat>(
      "Rotate", pTarget, TweenProperty::Rotation, [](const Transform& t) { return t.Rotation(); },
      [](Transform& t, Quat q) { t.SetRotation(q); }, Quat::Euler(pEulerTo), pSeconds);
}

Tween Tweens::LocalRotate(Transform* pTarget, Vec3 pEulerTo, float pSeconds) {
  return Member<Transform, Quat>(
      "LocalRotate", pTarget, TweenProperty::Rotation,
      [](const Transform& t) { return t.LocalRotation(); },
      [](Transform& t, Quat q) { t.SetLocalRotation(q); }, Quat::Euler(pEulerTo), pSeconds);
}

// --- Scales.

Tween Tweens::Scale(Transform* pTarget, Vec3 pTo, float pSeconds) {
  // The scale read and written is the local one, relative to the parent.
  return Member<Transform, Vec3>(
      "Scale", pTarget, TweenProperty::Scale, [](const Transform& t) { return t.LocalScale(); },
      [](Transform& t, Vec3 v) { t.SetLocalScale(v); }, pTo, pSeconds);
}

Tween Tweens::Scale(Transform* pTarget, float pTo, float pSeconds) {
  // One number for all axes: 2 becomes (2, 2, 2), so a target at (1, 2, 1) ends uniform. The other
  // overload does the null check.
  return Scale(pTarget, Vec3{pTo, pTo, pTo}, pSeconds);
}

// --- Colours and alphas.

Tween Tweens::Color(Graphic* pTarget, mf::Color pTo, float pSeconds) {
  // The type is written mf::Color because inside Tweens the plain name Color means this method.
  return Member<Graphic, mf::Color>(
      "Color", pTarget, TweenProperty::Color, [](const Graphic& g) { return g.GetColor(); },
      [](Graphic& g, mf::Color c) { g.SetColor(c); }, pTo, pSeconds);
}

// Tagged Color like the full colour tween, so killing Color on a graphic ends its fades too.
Tween Tweens::Fade(Graphic* pTarget, float pAlpha, float pSeconds) {
  return Member<Graphic, float>(
      "Fade", pTarget, TweenProperty::Color, [](const Graphic& g) { return g.Alpha(); },
      [](Graphic& g, float a) { g.SetAlpha(a); }, pAlpha, pSeconds);
}

Tween Tweens::Fade(CanvasGroup* pTarget, float pAlpha, float pSeconds) {
  return Member<CanvasGroup, float>(
      "Fade", pTarget, TweenProperty::Color, [](const CanvasGroup& g) { return g.Alpha(); },
      [](CanvasGroup& g, float a) { g.SetAlpha(a); }, pAlpha, pSeconds);
}

// --- Cameras and materials.

Tween Tweens::FieldOfView(Camera* pTarget, float pDegrees, float pSeconds) {
  // The angle is passed on unchanged; no range is checked here.
  return Member<Camera, float>(
      "FieldOfView", pTarget, TweenProperty::FieldOfView,
      [](const Camera& c) { return c.FieldOfView(); },
      [](Camera& c, float f) { c.SetFieldOfView(f); }, pDegrees, pSeconds);
}

Tween Tweens::MaterialFloat(const std::shared_ptr<Material>& pMaterial, const std::string& pName,
                            float pTo, float pSeconds, Ref<Object> pOwner) {
  if (!pMaterial) return Refuse("MaterialFloat", "no material");
  // Noted now because later an empty pOwner could mean either that none was given or that it has
  // gone. An owner already gone at this point counts as none.
  const bool owned = pOwner.Get() != nullptr;
  TweenRunner& runner = CurrentRunner();
  auto core = std::make_shared<PropertyTweener<MaterialAccess>>(
      runner, TweenProperty::MaterialFloat, MaterialAccess{pMaterial, pName, pOwner, owned}, pTo,
      pSeconds);
  // Without an owner the core has no target and Kill by target can't find it; its handle or
  // KillAll still can. The owner is recorded as given, so when it is a component, a kill by that
  // component's game object doesn't match.
  if (owned) core->SetTarget(pOwner, nullptr);
  return TweenMaker::Add(runner, core, nullptr);
}

// --- Numbers.

namespace {

// The start comes either from pFrom, when it isn't null, or from pGetter. Both public forms of Int
// and Float end up here.
template <class V>
Tween Number(const char* pWhat, std::function<V()> pGetter, std::function<void(V)> pSetter,
             const V* pFrom, V pTo, float pSeconds, Ref<Object> pOwner) {
  // Both checks must stay ahead of the moves below, which leave pGetter and pSetter unusable.
  if (!pSetter) return Refuse(pWhat, "no setter");
  if (!pGetter && pFrom == nullptr) return Refuse(pWhat, "no getter");
  using Access = FunctionAccess<V>;
  TweenRunner& runner = CurrentRunner();
  auto core = std::make_shared<PropertyTweener<Access>>(
      runner, TweenProperty::Value, Access{std::move(pGetter), std::move(pSetter), pOwner}, pTo,
      pSeconds);
  // Done before the runner gets the core, so the fixed start is in place at the first step.
  if (pFrom != nullptr) core->FixStart(*pFrom);
  // Set even when pOwner is empty. That matches nothing, since Matches answers false for a null
  // pointer.
  core->SetTarget(pOwner, nullptr);
  return TweenMaker::Add(runner, core, nullptr);
}

}  // namespace

Tween Tweens::Int(std::function<int()> pGetter, std::function<void(int)> pSetter, int pTo,
                  float pSeconds, Ref<Object> pOwner) {
  return Number<int>("Int", std::move(pGetter), std::move(pSetter), nullptr, pTo, pSeconds,
                     std::move(pOwner));
}

Tween Tweens::Int(int pFrom, int pTo, std::function<void(int)> pSetter, float pSeconds,
                  Ref<Object> pOwner) {
  // The address of the parameter is good only until Number returns, so Number must read it during
  // the call. The <int> has to be spelled out because nullptr gives nothing to deduce V from.
  return Number<int>("Int", nullptr, std::move(pSetter), &pFrom, pTo, pSeconds, std::move(pOwner));
}

Tween Tweens::Float(std::function<float()> pGetter, std::function<void(float)> pSetter, float pTo,
                    float pSeconds, Ref<Object> pOwner) {
  return Number<float>("Float", std::move(pGetter), std::move(pSetter), nullptr, pTo, pSeconds,
                       std::move(pOwner));
}

Tween Tweens::Float(float pFrom, float pTo, std::function<void(float)> pSetter, float pSeconds,
                    Ref<Object> pOwner) {
  return Number<float>("Float", nullptr, std::move(pSetter), &pFrom, pTo, pSeconds,
                       std::move(pOwner));
}

// --- Jumps, punches, shakes.

namespace {

using PositionAccess = MemberAccess<Transform, Vec3>;
using AnchorAccess = MemberAccess<RectTransform, Vec2>;

PositionAccess WorldPosition(Transform* pTarget) {
  return {Ref<Transform>(pTarget), [](const Transform& t) { return t.Position(); },
          [](Transform& t, Vec3 v) { t.SetPosition(v); }};
}
// The punch and shake functions call this and the two helpers below while building arguments,
// before the null check in Punch or Shake. With a null target they still run, so they must only
// wrap the pointer and never dereference it.
PositionAccess LocalPosition(Transform* pTarget) {
  return {Ref<Transform>(pTarget), [](const Transform& t) { return t.LocalPosition(); },
          [](Transform& t, Vec3 v) { t.SetLocalPosition(v); }};
}
PositionAccess LocalScale(Transform* pTarget) {
  return {Ref<Transform>(pTarget), [](const Transform& t) { return t.LocalScale(); },
          [](Transform& t, Vec3 v) { t.SetLocalScale(v); }};
}
AnchorAccess Anchored(RectTransform* pTarget) {
  return {Ref<RectTransform>(pTarget), [](const RectTransform& r) { return r.AnchoredPosition(); },
          [](RectTransform& r, Vec2 v) { r.SetAnchoredPosition(v); }};
}

// The typed target travels inside pAccess; pTarget serves for the null check, the runner and kill
// by target. Both must stand for the same component.
template <class TAccess, class V>
Tween Punch(const char* pWhat, Component* pTarget, TweenProperty pProperty, TAccess pAccess,
            V pPunch, float pSeconds, int pVibrato, float pElasticity) {
  if (pTarget == nullptr) return Refuse(pWhat, "no target");
  TweenRunner& runner = RunnerOf(*pTarget);
  // Values outside 0 to 1 are clamped, so 1.5 gives 1 and -0.2 gives 0. The finite test is needed
  // because std::clamp passes NaN through; NaN and infinities give 1.
  const float elasticity = std::isfinite(pElasticity) ? std::clamp(pElasticity, 0.0f, 1.0f) : 1.0f;
  auto core = std::make_shared<PunchTweener<TAccess>>(
      runner, pProperty, std::move(pAccess), pPunch,
      tween_detail::ShapeCount(pVibrato, pSeconds, 1), elasticity, pSeconds);
  return TweenMaker::Add(runner, core, pTarget);
}

template <class TAccess, class V>
Tween Shake(const char* pWhat, Component* pTarget, TweenProperty pProperty, TAccess pAccess,
            V pStrength, float pSeconds, int pVibrato, float pRandomness, bool pFadeOut) {
  if (pTarget == nullptr) return Refuse(pWhat, "no target");
  TweenRunner& runner = RunnerOf(*pTarget);
  // The offsets are worked out when the shake is made, not when it first plays, with the random
  // generator of the target's own engine.
  std::vector<V> offsets = tween_detail::ShakeOffsets(
      pTarget->GetEngine().GetRandom(), pStrength, tween_detail::ShapeCount(pVibrato, pSeconds, 2),
      pRandomness, pFadeOut);
  auto core = std::make_shared<ShakeTweener<TAccess>>(runner, pProperty, std::move(pAccess),
                                                      std::move(offsets), pSeconds);
  return TweenMaker::Add(runner, core, pTarget);
}

}  // namespace

Tween Tweens::Jump(Transform* pTarget, Vec3 pEnd, float pJumpPower, int pJumps, float pSeconds) {
  if (pTarget == nullptr) return Refuse("Jump", "no target");
  TweenRunner& runner = RunnerOf(*pTarget);
  // Jumps work on the world position, so pEnd is a world point, while PunchPosition and
  // ShakePosition below work on the local one.
  auto core = std::make_shared<JumpTweener<PositionAccess>>(runner, WorldPosition(pTarget), pEnd,
                                                            pJumpPower, pJumps, pSeconds);
  return TweenMaker::Add(runner, core, pTarget);
}

Tween Tweens::JumpAnchorPos(RectTransform* pTarget, Vec2 pEnd, float pJumpPower, int pJumps,
                            float pSeconds) {
  if (pTarget == nullptr) return Refuse("JumpAnchorPos", "no target");
  TweenRunner& runner = RunnerOf(*pTarget);
  // pEnd is in anchored coordinates, as for AnchorPos.
  auto core = std::make_shared<JumpTweener<AnchorAccess>>(runner, Anchored(pTarget), pEnd,
                                                          pJumpPower, pJumps, pSeconds);
  return TweenMaker::Add(runner, core, pTarget);
}

Tween Tweens::PunchScale(Transform* pTarget, Vec3 pPunch, float pSeconds, int pVibrato,
                         float pElasticity) {
  // Tagged Scale, so killing Scale on a transform ends its punches along with its plain scale
  // tweens.
  return Punch("PunchScale", pTarget, TweenProperty::Scale, LocalScale(pTarget), pPunch, pSeconds,
               pVibrato, pElasticity);
}

Tween Tweens::PunchPosition(Transform* pTarget, Vec3 pPunch, float pSeconds, int pVibrato,
                            float pElasticity) {
  return Punch("PunchPosition", pTarget, TweenProperty::Position, LocalPosition(pTarget), pPunch,
               pSeconds, pVibrato, pElasticity);
}

Tween Tweens::PunchAnchorPos(RectTransform* pTarget, Vec2 pPunch, float pSeconds, int pVibrato,
                             float pElasticity) {
  return Punch("PunchAnchorPos", pTarget, TweenProperty::Position, Anchored(pTarget), pPunch,
               pSeconds, pVibrato, pElasticity);
}

Tween Tweens::ShakeAnchorPos(RectTransform* pTarget, Vec2 pStrength, float pSeconds, int pVibrato,
                             float pRandomness, bool pFadeOut) {
  return Shake("ShakeAnchorPos", pTarget, TweenProperty::Position, Anchored(pTarget), pStrength,
               pSeconds, pVibrato, pRandomness, pFadeOut);
}

Tween Tweens::ShakeAnchorPos(RectTransform* pTarget, float pStrength, float pSeconds, int pVibrato,
                             float pRandomness, bool pFadeOut) {
  // The same strength on both axes: 10 becomes (10, 10).
  return ShakeAnchorPos(pTarget, Vec2{pStrength, pStrength}, pSeconds, pVibrato, pRandomness,
                        pFadeOut);
}

Tween Tweens::ShakePosition(Transform* pTarget, Vec3 pStrength, float pSeconds, int pVibrato,
                            float pRandomness, bool pFadeOut) {
  return Shake("ShakePosition", pTarget, TweenProperty::Position, LocalPosition(pTarget), pStrength,
               pSeconds, pVibrato, pRandomness, pFadeOut);
}

Tween Tweens::ShakePosition(Transform* pTarget, float pStrength, float pSeconds, int pVibrato,
                            float pRandomness, bool pFadeOut) {
  // The z axis gets the strength too: 3 becomes (3, 3, 3). A caller who wants another strength for
  // depth uses the vector form.
  return ShakePosition(pTarget, Vec3{pStrength, pStrength, pStrength}, pSeconds, pVibrato,
                       pRandomness, pFadeOut);
}

Tween Tweens::ShakeScale(Transform* pTarget, Vec3 pStrength, float pSeconds, int pVibrato,
                         float pRandomness, bool pFadeOut) {
  return Shake("ShakeScale", pTarget, TweenProperty::Scale, LocalScale(pTarget), pStrength,
               pSeconds, pVibrato, pRandomness, pFadeOut);
}

Tween Tweens::ShakeScale(Transform* pTarget, float pStrength, float pSeconds, int pVibrato,
                         float pRandomness, bool pFadeOut) {
  return ShakeScale(pTarget, Vec3{pStrength, pStrength, pStrength}, pSeconds, pVibrato, pRandomness,
                    pFadeOut);
}

// --- By target.

int Tweens::Kill(const Object* pTarget, bool pComplete) {
  // No property given means that any matches. With pComplete, a tween is first taken to its end
  // with callbacks on, then killed. Tweens inside sequences are searched too, but a sequence that
  // matches counts once and its children aren't looked at. A null target gives 0.
  return CurrentRunner().Kill(pTarget, std::nullopt, pComplete);
}

int Tweens::Kill(const Object* pTarget, TweenProperty pProperty, bool pComplete) {
  // Killing Color on a game object ends the fades and colour tweens of its components and leaves
  // its moves running.
  return CurrentRunner().Kill(pTarget, pProperty, pComplete);
}

// A sequence counts as one: killing a sequence of three tweens returns 1. Tweens that completion
// callbacks add during the sweep land in the pending list, which is swept last and by its growing
// size, so they end as well.
int Tweens::KillAll(bool pComplete) { return CurrentRunner().KillAll(pComplete); }

bool Tweens::IsTweening(const Object* pTarget, bool pPlayingOnly) {
  // Without pPlayingOnly, a paused tween counts, and so does a finished one kept because auto-kill
  // is off. A null target gives false.
  return CurrentRunner().IsTweening(pTarget, pPlayingOnly);
}

// Tweens still waiting for their first update or their delay count as playing.
int Tweens::PlayingCount() { return CurrentRunner().PlayingCount(); }

}  // namespace mf
