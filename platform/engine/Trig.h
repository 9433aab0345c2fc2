#pragma once
// The engine's own sine, cosine, arc sine and arc tangent (radians), for everything the
// simulation computes with them (turns, facings). The C libraries' versions differ in the last
// bit from one platform to another (glibc's and the browser build's disagree on about one
// input in a hundred), and one such bit in a soldier's facing ends a battle elsewhere. These are
// evaluated in double precision with additions, multiplications, divisions and square roots
// only, each of which every IEEE platform rounds the same way, then rounded once to float: a
// run recorded on one platform replays bit for bit on another.
namespace mf {

float Sin(float pRadians);
float Cos(float pRadians);
// The angle of (pX, pY) from the x axis, in [-pi, pi], with std::atan2's signed zeros and
// infinities.
float Atan2(float pY, float pX);
// NaN outside [-1, 1].
float Asin(float pValue);

}  // namespace mf
