#include "platform/backend/desktop/Shaders.h"

namespace mf::desktop::shaders {

// One instance per mesh renderer: its matrices, colour and look come per instance (laid out as
// MeshInstance), so one draw covers every renderer of a mesh.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;         // locations 2 to 5
layout(location = 6) in mat3 aNormalMatrix;  // locations 6 to 8
layout(location = 9) in vec4 aColor;
layout(location = 10) in vec2 aLook;         // x: unlit (0 or 1), y: dissolve amount
uniform mat4 uViewProjection;
out vec3 vWorldPosition;
out vec3 vNormal;
flat out vec4 vColor;
flat out vec2 vLook;
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  vWorldPosition = world.xyz;
  vNormal = aNormalMatrix * aNormal;
  vColor = aColor;
  vLook = aLook;
  gl_Position = uViewProjection * world;
}
)";

// The dissolve: a value noise of the world position (a fixed hash, so every run and every
// driver dissolves the same way) against the material's amount. A fragment whose noise is below
// the amount is gone; a thin band just above it glows, so the edge reads as burning away
// rather than as holes. Noise of the world position, not of the mesh, keeps neighbouring
// pieces of one floor dissolving as one surface.
// Compiled twice: with MF_DISSOLVE 1 for the batches in which something dissolves, and with 0
// for the rest. A software driver runs both sides of a branch for every fragment, so the noise
// would otherwise cost every solid pixel of the scene; the solid program's picture is the same.
const char* const kLitFragment = R"(
in vec3 vWorldPosition;
in vec3 vNormal;
flat in vec4 vColor;
flat in vec2 vLook;            // x: unlit (0 or 1), y: dissolve, 0 whole .. 1 gone
uniform vec3 uLightDirection;  // the way the light travels
uniform vec3 uLightColor;      // colour times intensity
uniform vec3 uAmbientSky;      // ambient light on a surface facing straight up
uniform vec3 uAmbientGround;   // ... and on one facing straight down
uniform vec3 uCameraPosition;
out vec4 oColor;

const uint kNoiseSeed = 0x5bd1e995u;
const float kNoiseCellsPerUnit = 1.7;
const float kEdgeWidth = 0.04;
const vec3 kEdgeColor = vec3(1.0, 0.82, 0.45);
// A small, soft highlight: round shapes read as round even where the light falls evenly.
const float kSpecular = 0.15;
const float kShininess = 28.0;

uint Hash(ivec3 pCell) {
  uvec3 c = uvec3(pCell);
  uint h = kNoiseSeed ^ (c.x * 0x8da6b343u) ^ (c.y * 0xd8163841u) ^ (c.z * 0xcb1ab31fu);
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  h ^= h >> 16;
  return h;
}
// 0 <= value < 1: 24 bits of the hash.
float Lattice(ivec3 pCell) { return float(Hash(pCell) >> 8) / 16777216.0; }
float ValueNoise(vec3 pPosition) {
  vec3 cell = floor(pPosition);
  vec3 f = pPosition - cell;
  vec3 s = f * f * (3.0 - 2.0 * f);
  ivec3 c = ivec3(cell);
  float x00 = mix(Lattice(c), Lattice(c + ivec3(1, 0, 0)), s.x);
  float x10 = mix(Lattice(c + ivec3(0, 1, 0)), Lattice(c + ivec3(1, 1, 0)), s.x);
  float x01 = mix(Lattice(c + ivec3(0, 0, 1)), Lattice(c + ivec3(1, 0, 1)), s.x);
  float x11 = mix(Lattice(c + ivec3(0, 1, 1)), Lattice(c + ivec3(1, 1, 1)), s.x);
  return mix(mix(x00, x10, s.y), mix(x01, x11, s.y), s.z);
}
// Two octaves: big patches with ragged borders. A weighted mean of values below 1 stays below
// 1, so an amount of 1 takes every fragment.
float DissolveNoise(vec3 pWorld) {
  vec3 p = pWorld * kNoiseCellsPerUnit;
  return (2.0 * ValueNoise(p) + ValueNoise(p * 2.7 + 17.0)) / 3.0;
}

void main() {
  bool edge = false;
#if MF_DISSOLVE
  float dissolve = vLook.y;
  if (dissolve > 0.0) {
    float n = DissolveNoise(vWorldPosition);
    if (n < dissolve) discard;
    edge = n < dissolve + kEdgeWidth;
  }
#endif
  if (edge) {
    oColor = vec4(kEdgeColor, vColor.a);
    return;
  }
  if (vLook.x > 0.5) {
    oColor = vColor;
    return;
  }
  vec3 n = normalize(vNormal);
  vec3 toEye = normalize(uCameraPosition - vWorldPosition);
  // Faces are not culled, so a surface seen from behind is lit as its back side.
  if (dot(n, toEye) < 0.0) n = -n;
  vec3 toLight = -uLightDirection;
  float diffuse = max(dot(n, toLight), 0.0);
  // Sky light from above, a darker bounce from the ground below: sides that the lamp misses
  // still show their shape.
  vec3 ambient = mix(uAmbientGround, uAmbientSky, 0.5 + 0.5 * n.y);
  float highlight = diffuse > 0.0 ? pow(max(dot(n, normalize(toLight + toEye)), 0.0), kShininess) : 0.0;
  vec3 lit = vColor.rgb * (ambient + diffuse * uLightColor) + kSpecular * highlight * uLightColor;
  oColor = vec4(lit, vColor.a);
}
)";

const char* const kLitFragmentDissolving = "#define MF_DISSOLVE 1\n";
const char* const kLitFragmentSolid = "#define MF_DISSOLVE 0\n";

const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
uniform mat4 uProjection;
out vec2 vUv;
void main() {
  vUv = aUv;
  gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// Images, batched: every quad carries its shape in its vertices (the same in all six), so the
// images between two changes of texture or scissor are one draw.
const char* const kImageVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aSize;    // the rectangle in drawable pixels
layout(location = 4) in vec4 aShape;   // kind, corner radius, softness, radial fill
layout(location = 5) in vec3 aRadial;  // the sweep's start direction, its sense
uniform mat4 uProjection;
out vec2 vUv;
flat out vec4 vColor;
flat out vec2 vSize;
flat out vec4 vShape;
flat out vec3 vRadial;
void main() {
  vUv = aUv;
  vColor = aColor;
  vSize = aSize;
  vShape = aShape;
  vRadial = aRadial;
  gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// vUv runs 0..1 over the whole image rectangle (bottom left to top right) even when a
// horizontal or vertical fill draws only part of it, so shapes do not squash as they fill. The
// radial fill is cut here, by angle, so a filled image stays one quad: the angle is taken in
// the rectangle's own 0..1 space, so a quarter of a wide image still ends at a corner.
const char* const kImageFragment = R"(
in vec2 vUv;
flat in vec4 vColor;
flat in vec2 vSize;     // the rectangle in drawable pixels
// x: the kind (0 solid, 1 rounded, 2 circle, 3 texture, 4 star, 5 mesh picture, 6 its
// silhouette); y: the corner radius in drawable pixels (a picture's round cut); z: the width
// of the edge's fade in drawable pixels (0: one pixel); w: the part of the turn a radial fill
// shows (1 or more: no radial cut).
flat in vec4 vShape;
// xy: where the sweep starts, a unit direction from the centre; z: 1 clockwise, -1 counter.
flat in vec3 vRadial;
uniform sampler2D uTexture;
out vec4 oColor;
const float kTurn = 6.28318530718;
// d: signed distance to the edge in drawable pixels, negative inside.
float Coverage(float d) {
  float w = max(max(fwidth(d), 1e-4), vShape.z);
  return clamp(0.5 - d / w, 0.0, 1.0);
}
// A five-pointed star, one point up, of outer radius r and inner radius r * rf.
float StarDistance(vec2 p, float r, float rf) {
  const vec2 k1 = vec2(0.809016994375, -0.587785252292);
  const vec2 k2 = vec2(-k1.x, k1.y);
  p.x = abs(p.x);
  p -= 2.0 * max(dot(k1, p), 0.0) * k1;
  p -= 2.0 * max(dot(k2, p), 0.0) * k2;
  p.x = abs(p.x);
  p.y -= r;
  vec2 ba = rf * vec2(-k1.y, k1.x) - vec2(0.0, 1.0);
  float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
  return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}
// 0..1: how far round from the start, in the sense of the sweep, the point lies.
float SweepOf(vec2 p) {
  vec2 start = vRadial.xy;
  float along = dot(p, start);
  // The start direction turned a quarter clockwise is (y, -x).
  float across = vRadial.z * (p.x * start.y - p.y * start.x);
  float a = atan(across, along);
  if (a < 0.0) a += kTurn;
  return a / kTurn;
}
void main() {
  vec4 c = vColor;
  vec2 size = vSize;
  int kind = int(vShape.x + 0.5);
  float radius = vShape.y;
  float radialFill = vShape.w;
  vec2 p = (vUv - 0.5) * size;
  if (kind == 1) {
    vec2 q = abs(p) - (size * 0.5 - vec2(radius));
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
    c.a *= Coverage(d);
  } else if (kind == 2) {
    // An ellipse in a rectangle that is not square; the distance is near enough in pixels for
    // the edge's smoothing.
    float halfSide = 0.5 * min(size.x, size.y);
    c.a *= Coverage((length((vUv - 0.5) * 2.0) - 1.0) * halfSide);
  } else if (kind == 3) {
    c *= texture(uTexture, vec2(vUv.x, 1.0 - vUv.y));
  } else if (kind == 5 || kind == 6) {
    // A mesh picture, drawn on a clear background and smoothed by resolving its samples, so
    // its colours arrive multiplied by their coverage: divided out here (5), or the coverage
    // alone filled with the image's colour (6, a silhouette). A radius above 0 cuts it to a
    // circle of that many pixels round the middle.
    vec4 t = texture(uTexture, vUv);
    if (kind == 5) c.rgb *= t.rgb / max(t.a, 1e-4);
    c.a *= t.a;
    if (radius > 0.0) c.a *= Coverage(length(p) - radius);
  } else if (kind == 4) {
    // The star's points reach r up and r cos 36 degrees down: fitted into the rectangle and
    // centred on its middle, so a row of stars lines up with a row of dots.
    float r = min(size.y / 1.809017, size.x / 1.902113);
    c.a *= Coverage(StarDistance(p + vec2(0.0, 0.0954915 * r), r, 0.5));
  }
  if (radialFill < 1.0) {
    vec2 p = vUv - 0.5;
    // The centre itself has no angle; it belongs to the start of the sweep.
    float sweep = dot(p, p) > 1e-12 ? SweepOf(p) : 0.0;
    float w = fwidth(sweep);
    // Smoothed over a pixel at the moving edge; where the sweep wraps from 1 to 0 (along the
    // start line) fwidth is meaningless and the cut stays hard.
    if (w > 0.0 && w < 0.25)
      c.a *= clamp((radialFill - sweep) / w + 0.5, 0.0, 1.0);
    else if (sweep > radialFill)
      c.a = 0.0;
  }
  if (c.a <= 0.0) discard;
  oColor = c;
}
)";

const char* const kTextFragment = R"(
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uTexture;  // glyph coverage in the red channel
out vec4 oColor;
void main() {
  float a = texture(uTexture, vUv).r * uColor.a;
  if (a <= 0.0) discard;
  oColor = vec4(uColor.rgb, a);
}
)";

}  // namespace mf::desktop::shaders
