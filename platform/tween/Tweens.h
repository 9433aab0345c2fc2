#pragma once
// The tweens of the engine's things: each function makes a tween in the engine of its target,
// playing at once with the default ease (OutQuad), and returns its handle (Tween.h). A null
// target gives an empty handle and a warning.
//
// Targets are held weakly: a tween whose target (or owner) is destroyed ends at its next update
// without touching it, and without running any more of its callbacks. Each tween records its
// target object (a component's object, or the owner given) and the component it writes, so
// Kill(object) ends every tween of the object and Kill(component) those of that component.
//
// Positions: Move* are world positions, LocalMove* local ones, AnchorPos* the anchored
// position of a rect transform. Punches and shakes of a position work on the local (or
// anchored) position: they are offsets about where the thing stands in its parent.
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"

namespace mf {

class CanvasGroup;
class Camera;
class Graphic;
class Material;
class RectTransform;
class Transform;

struct Tweens {
  // --- Positions.
  static Tween Move(Transform* pTarget, Vec3 pTo, float pSeconds);
  static Tween MoveX(Transform* pTarget, float pTo, float pSeconds);
  static Tween MoveY(Transform* pTarget, float pTo, float pSeconds);
  static Tween MoveZ(Transform* pTarget, float pTo, float pSeconds);
  static Tween LocalMove(Transform* pTarget, Vec3 pTo, float pSeconds);
  static Tween LocalMoveX(Transform* pTarget, float pTo, float pSeconds);
  static Tween LocalMoveY(Transform* pTarget, float pTo, float pSeconds);
  static Tween LocalMoveZ(Transform* pTarget, float pTo, float pSeconds);
  static Tween AnchorPos(RectTransform* pTarget, Vec2 pTo, float pSeconds);
  static Tween AnchorPosX(RectTransform* pTarget, float pTo, float pSeconds);
  static Tween AnchorPosY(RectTransform* pTarget, float pTo, float pSeconds);

  // --- Rotations: to the Euler angles pEulerTo (degrees) the shortest way round.
  static Tween Rotate(Transform* pTarget, Vec3 pEulerTo, float pSeconds);
  static Tween LocalRotate(Transform* pTarget, Vec3 pEulerTo, float pSeconds);

  // --- Scales (local).
  static Tween Scale(Transform* pTarget, Vec3 pTo, float pSeconds);
  static Tween Scale(Transform* pTarget, float pTo, float pSeconds);

  // --- Colours and alphas (both are TweenProperty::Color).
  static Tween Color(Graphic* pTarget, mf::Color pTo, float pSeconds);
  static Tween Fade(Graphic* pTarget, float pAlpha, float pSeconds);
  static Tween Fade(CanvasGroup* pTarget, float pAlpha, float pSeconds);

  // --- Cameras and materials.
  static Tween FieldOfView(Camera* pTarget, float pDegrees, float pSeconds);
  // The material is held weakly; with pOwner the tween also ends with the owner, and
  // Kill(owner) finds it.
  static Tween MaterialFloat(const std::shared_ptr<Material>& pMaterial, const std::string& pName,
                             float pTo, float pSeconds, Ref<Object> pOwner = nullptr);

  // --- The caller's numbers, through functions that belong to pOwner: they are never called
  // once pOwner is gone, and a null owner counts as gone. Ints are rounded to the nearest.
  static Tween Int(std::function<int()> pGetter, std::function<void(int)> pSetter, int pTo,
                   float pSeconds, Ref<Object> pOwner);
  static Tween Int(int pFrom, int pTo, std::function<void(int)> pSetter, float pSeconds,
                   Ref<Object> pOwner);
  static Tween Float(std::function<float()> pGetter, std::function<void(float)> pSetter, float pTo,
                     float pSeconds, Ref<Object> pOwner);
  static Tween Float(float pFrom, float pTo, std::function<void(float)> pSetter, float pSeconds,
                     Ref<Object> pOwner);

  // --- Jumps: to pEnd with pJumps hops of height pJumpPower (upwards, +y) on the way; the
  // move follows the ease, the hops follow time. Jump moves a world position.
  static Tween Jump(Transform* pTarget, Vec3 pEnd, float pJumpPower, int pJumps, float pSeconds);
  static Tween JumpAnchorPos(RectTransform* pTarget, Vec2 pEnd, float pJumpPower, int pJumps,
                             float pSeconds);

  // --- Punches: a swing towards pPunch (an offset, added to the start) and back, about
  // pVibrato swings a second, ending exactly on the start value. Elasticity 0..1: how far
  // past the start it swings back.
  static Tween PunchScale(Transform* pTarget, Vec3 pPunch, float pSeconds, int pVibrato = 10,
                          float pElasticity = 1);
  static Tween PunchPosition(Transform* pTarget, Vec3 pPunch, float pSeconds, int pVibrato = 10,
                             float pElasticity = 1);
  static Tween PunchAnchorPos(RectTransform* pTarget, Vec2 pPunch, float pSeconds,
                              int pVibrato = 10, float pElasticity = 1);

  // --- Shakes: pVibrato jolts a second of up to pStrength (per axis; a float for every axis),
  // each turned from the last by half a turn give or take pRandomness degrees, shrinking to
  // nothing with pFadeOut, ending exactly on the start value. Every draw comes from the
  // engine's seeded random source, when the shake is made: the same seed, the same shake.
  static Tween ShakeAnchorPos(RectTransform* pTarget, Vec2 pStrength, float pSeconds,
                              int pVibrato = 10, float pRandomness = 90, bool pFadeOut = true);
  static Tween ShakeAnchorPos(RectTransform* pTarget, float pStrength, float pSeconds,
                              int pVibrato = 10, float pRandomness = 90, bool pFadeOut = true);
  static Tween ShakePosition(Transform* pTarget, Vec3 pStrength, float pSeconds, int pVibrato = 10,
                             float pRandomness = 90, bool pFadeOut = true);
  static Tween ShakePosition(Transform* pTarget, float pStrength, float pSeconds, int pVibrato = 10,
                             float pRandomness = 90, bool pFadeOut = true);
  static Tween ShakeScale(Transform* pTarget, Vec3 pStrength, float pSeconds, int pVibrato = 10,
                          float pRandomness = 90, bool pFadeOut = true);
  static Tween ShakeScale(Transform* pTarget, float pStrength, float pSeconds, int pVibrato = 10,
                          float pRandomness = 90, bool pFadeOut = true);

  // --- By target, in the current engine: every tween (also inside sequences) whose target
  // object, owner or written component is pTarget. A tween inside a sequence stops, and the
  // sequence keeps its timing. Return how many tweens ended.
  static int Kill(const Object* pTarget, bool pComplete = false);
  // Only those animating pProperty ("any animation of its position and of its colour").
  static int Kill(const Object* pTarget, TweenProperty pProperty, bool pComplete = false);
  static int KillAll(bool pComplete = false);
  // An active tween of pTarget exists (with pPlayingOnly: one that is playing).
  static bool IsTweening(const Object* pTarget, bool pPlayingOnly = false);
  // Active, playing top-level tweens and sequences.
  static int PlayingCount();
};

}  // namespace mf
