#pragma once
// The exact ray tests behind the colliders, in world space. Each takes a ray with a unit
// direction and answers the distance along it to the first point of the shape at or after the
// origin: 0 when the origin is inside. The arithmetic runs in double, so a ray grazing a face or
// starting on it still gets a steady answer.
#include "platform/engine/Math.h"

namespace mf::ray_tests {

// A box given as the affine map of the cube [center - half, center + half] (local space) into
// the world: pLocalToWorld may rotate, scale and shear. A map that flattens the box (a zero
// scale) leaves nothing to hit.
bool RayBox(const Ray& pRay, const Mat4& pLocalToWorld, Vec3 pCenter, Vec3 pHalfSize,
            double* pDistance);

// A capsule: the points within pRadius of the segment from pStart to pEnd (a sphere when they
// coincide).
bool RayCapsule(const Ray& pRay, Vec3 pStart, Vec3 pEnd, float pRadius, double* pDistance);

}  // namespace mf::ray_tests
