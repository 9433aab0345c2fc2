#include "platform/physics/RayTests.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace mf::ray_tests {

namespace {

struct D3 {
  double x = 0, y = 0, z = 0;
};
D3 ToD(Vec3 v) { return {v.x, v.y, v.z}; }
D3 Sub(D3 a, D3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double DotD(D3 a, D3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double Axis(D3 v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

// Squared distance from p to the segment [a, b].
double SegmentDistanceSq(D3 p, D3 a, D3 b) {
  D3 ab = Sub(b, a);
  D3 ap = Sub(p, a);
  double len2 = DotD(ab, ab);
  double t = len2 > 0 ? std::clamp(DotD(ap, ab) / len2, 0.0, 1.0) : 0.0;
  D3 q{a.x + ab.x * t, a.y + ab.y * t, a.z + ab.z * t};
  D3 d = Sub(p, q);
  return DotD(d, d);
}

// The first entry (t >= 0) of the ray o + t d into the sphere (c, r), origin outside it.
double SphereEntry(D3 o, D3 d, D3 c, double r) {
  D3 oc = Sub(o, c);
  double b = DotD(d, oc);
  double h = b * b - (DotD(oc, oc) - r * r);
  if (h < 0) return std::numeric_limits<double>::infinity();
  double t = -b - std::sqrt(h);
  return t >= 0 ? t : std::numeric_limits<double>::infinity();
}

}  // namespace

bool RayBox(const Ray& pRay, const Mat4& pLocalToWorld, Vec3 pCenter, Vec3 pHalfSize,
            double* pDistance) {
  // Into the box's local space, where it is an axis-aligned box. The map is affine, so the ray
  // keeps its parameter: t along the local ray is the world distance along the unit world ray.
  double a[3][3];
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) a[r][c] = pLocalToWorld.At(r, c);
  double inv[3][3] = {
      {a[1][1] * a[2][2] - a[1][2] * a[2][1], a[0][2] * a[2][1] - a[0][1] * a[2][2],
       a[0][1] * a[1][2] - a[0][2] * a[1][1]},
      {a[1][2] * a[2][0] - a[1][0] * a[2][2], a[0][0] * a[2][2] - a[0][2] * a[2][0],
       a[0][2] * a[1][0] - a[0][0] * a[1][2]},
      {a[1][0] * a[2][1] - a[1][1] * a[2][0], a[0][1] * a[2][0] - a[0][0] * a[2][1],
       a[0][0] * a[1][1] - a[0][1] * a[1][0]},
  };
  double det = a[0][0] * inv[0][0] + a[0][1] * inv[1][0] + a[0][2] * inv[2][0];
  // A flattened box has no inside: a ray could only graze it.
  if (!(std::fabs(det) > 0)) return false;
  D3 t{pLocalToWorld.At(0, 3), pLocalToWorld.At(1, 3), pLocalToWorld.At(2, 3)};
  D3 rel = Sub(ToD(pRay.origin), t);
  D3 dir = ToD(pRay.direction);
  auto apply = [&](D3 v) {
    return D3{(inv[0][0] * v.x + inv[0][1] * v.y + inv[0][2] * v.z) / det,
              (inv[1][0] * v.x + inv[1][1] * v.y + inv[1][2] * v.z) / det,
              (inv[2][0] * v.x + inv[2][1] * v.y + inv[2][2] * v.z) / det};
  };
  D3 o = apply(rel);
  D3 d = apply(dir);
  D3 c = ToD(pCenter);
  D3 h{std::fabs(pHalfSize.x), std::fabs(pHalfSize.y), std::fabs(pHalfSize.z)};

  double enter = -std::numeric_limits<double>::infinity();
  double leave = std::numeric_limits<double>::infinity();
  for (int i = 0; i < 3; ++i) {
    double lo = Axis(c, i) - Axis(h, i);
    double hi = Axis(c, i) + Axis(h, i);
    double oi = Axis(o, i);
    double di = Axis(d, i);
    if (di == 0) {
      // Parallel to this slab: inside it for the whole ray, or never.
      if (oi < lo || oi > hi) return false;
      continue;
    }
    double t1 = (lo - oi) / di;
    double t2 = (hi - oi) / di;
    if (t1 > t2) std::swap(t1, t2);
    enter = std::max(enter, t1);
    leave = std::min(leave, t2);
    if (enter > leave) return false;
  }
  if (leave < 0) return false;  // behind the origin
  *pDistance = std::max(enter, 0.0);
  return true;
}

bool RayCapsule(const Ray& pRay, Vec3 pStart, Vec3 pEnd, float pRadius, double* pDistance) {
  D3 o = ToD(pRay.origin);
  D3 d = ToD(pRay.direction);
  D3 p0 = ToD(pStart);
  D3 p1 = ToD(pEnd);
  double r = std::fabs(static_cast<double>(pRadius));
  if (SegmentDistanceSq(o, p0, p1) <= r * r) {
    *pDistance = 0;
    return true;
  }
  // The capsule is the union of the cylinder around the segment and the two end spheres, all
  // convex, so the first entry into it is the earliest of the entries into them. An entry
  // through the cylinder's flat ends lies inside a sphere, so only its side needs testing.
  double best = std::numeric_limits<double>::infinity();
  D3 ba = Sub(p1, p0);
  double len2 = DotD(ba, ba);
  if (len2 > 0) {
    D3 oa = Sub(o, p0);
    double bd = DotD(ba, d);
    double bo = DotD(ba, oa);
    // |(oa + t d) - its projection on the axis|^2 = r^2, scaled by len2.
    double qa = len2 - bd * bd;
    double qb = len2 * DotD(d, oa) - bo * bd;
    double qc = len2 * DotD(oa, oa) - bo * bo - r * r * len2;
    if (qa > 0) {
      double h = qb * qb - qa * qc;
      if (h >= 0) {
        double t = (-qb - std::sqrt(h)) / qa;
        double along = bo + t * bd;
        if (t >= 0 && along >= 0 && along <= len2) best = t;
      }
    }
  }
  best = std::min(best, SphereEntry(o, d, p0, r));
  best = std::min(best, SphereEntry(o, d, p1, r));
  if (!std::isfinite(best)) return false;
  *pDistance = best;
  return true;
}

}  // namespace mf::ray_tests
