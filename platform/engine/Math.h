/*
 * Gives the engine plain value types for geometry and colour, with most small operations defined
 * inline and the rotation and matrix maths only declared. Operators return new values and leave
 * their operands alone, except += and -= on Vec3. Default values are neutral: zero vectors, the
 * identity rotation and matrix, opaque white, an empty rectangle. Where == exists it compares
 * floats exactly, so two results that differ by rounding are unequal and a NaN is unequal even to
 * itself.
 */
#pragma once
// Small value types for positions, rotations and colours. Rotations are unit quaternions;
// Euler angles are in degrees and applied in the order Z, then X, then Y (a camera tilted
// down by 55 degrees is Euler (55, 0, 0)).
#include <cmath>

namespace mf {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float px, float py) : x(px), y(py) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr bool operator==(const Vec2&) const = default;
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float px, float py, float pz) : x(px), y(py), z(pz) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  Vec3& operator-=(Vec3 o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  constexpr bool operator==(const Vec3&) const = default;
  static constexpr Vec3 Zero() { return {0, 0, 0}; }
  static constexpr Vec3 One() { return {1, 1, 1}; }
  static constexpr Vec3 Up() { return {0, 1, 0}; }
  static constexpr Vec3 Forward() { return {0, 0, 1}; }
  static constexpr Vec3 Right() { return {1, 0, 0}; }
};

inline constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// The order of the operands sets the sign: Cross(Right(), Up()) is (0, 0, 1), which is Forward(),
// and swapping them gives (0, 0, -1).
inline constexpr Vec3 Cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Length(Vec3 v) { return std::sqrt(Dot(v, v)); }
inline float Distance(Vec3 a, Vec3 b) { return Length(a - b); }
inline Vec3 Normalize(Vec3 v) {
  float l = Length(v);
  // A vector too short to have a usable direction gives zero, not a division that ends in infinity
  // or NaN; a NaN length fails the test too. Callers can therefore get a result of length 0.
  // Otherwise (3, 4, 0) has length 5 and gives (0.6, 0.8, 0).
  return l > 1e-12f ? v / l : Vec3{};
}

struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quat() = default;
  constexpr Quat(float px, float py, float pz, float pw) : x(px), y(py), z(pz), w(pw) {}
  static constexpr Quat Identity() { return {}; }
  static Quat AngleAxis(float degrees, Vec3 axis);
  // Degrees; rotation about Z, then X, then Y.
  static Quat Euler(Vec3 degrees);
  Vec3 ToEuler() const;  // degrees in [0, 360)
  Quat operator*(const Quat& o) const;
  Vec3 operator*(Vec3 v) const;
  // This is the conjugate, which equals the inverse only at unit length, so a quaternion that has
  // drifted from it does not cancel out exactly.
  Quat Inverse() const { return {-x, -y, -z, w}; }
  bool operator==(const Quat&) const = default;
};

// Column-major 4x4 matrix (m[column * 4 + row]), as OpenGL expects.
struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  static Mat4 Identity() { return {}; }
  static Mat4 TRS(Vec3 t, Quat r, Vec3 s);
  static Mat4 Perspective(float fovYDegrees, float aspect, float nearZ, float farZ);
  static Mat4 Ortho(float left, float right, float bottom, float top, float nearZ, float farZ);
  Mat4 operator*(const Mat4& o) const;
  Vec3 TransformPoint(Vec3 p) const;   // w = 1, with perspective divide
  Vec3 TransformVector(Vec3 v) const;  // w = 0
  Mat4 Inverse() const;
  // Row and column must each be 0 to 3, as nothing checks them. At(0, 3) is m[12], the top of the
  // last column.
  float& At(int row, int col) { return m[col * 4 + row]; }
  float At(int row, int col) const { return m[col * 4 + row]; }
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float pr, float pg, float pb, float pa = 1.0f) : r(pr), g(pg), b(pb), a(pa) {}
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr bool Contains(Vec2 p) const {
    // The low edges are inside and the high edges outside, so rectangles side by side never both
    // claim a point: with x 0 and width 10, 0 is in and 10 is not. A zero width or height contains
    // nothing.
    return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
  }
  constexpr bool operator==(const Rect&) const = default;
};

struct Ray {
  Vec3 origin;
  Vec3 direction;  // unit length
  // The parameter is a true distance only while direction has unit length.
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace mf
