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

// The dissolve: the surface is cut into square cells in its own plane (a third of a board slot,
// so on a floor the cells line up with the slots' tiles), and each cell shrinks towards its middle
// until it is gone, a glowing rim on its edge. The cells go in a wave from left to right across
// the board (a little jitter from a fixed hash, so every run and every driver dissolves the same
// way), so the floor reads as sweeping away tile by tile rather than as noise. Cells of the
// world position, not of the mesh, keep neighbouring pieces of one floor dissolving as one
// surface.
// Compiled twice: with MF_DISSOLVE 1 for the batches in which something dissolves, and with 0
// for the rest. A software driver runs both sides of a branch for every fragment, so the cells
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
const float kCellSize = 0.9;      // world units; slots are 2.7 apart, their edges on cell edges
const float kSweepWidth = 16.0;   // the wave crosses this much of the x axis, centred on 0
const float kSweepShare = 0.55;   // of the amount, the wave's delay across the board
const float kJitterShare = 0.15;  // ... and a cell's own delay
const float kCellShare = 0.3;     // ... and how long a cell takes to shrink away
const float kEdgeWidth = 0.06;    // the rim, in parts of a cell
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
// x: how far the fragment lies outside its cell's shrinking square, in parts of a cell (above
// 0 it is gone); y: the half side of what is left of the square. The delays add up to at most
// 1 - a cell's share, so an amount of 0 leaves every cell whole and 1 takes every one.
vec2 DissolveCut(vec3 pWorld, vec3 pNormal, float pAmount) {
  // The cells lie in the surface's own plane: the ground's for a floor, a wall's for a wall.
  vec3 n = abs(pNormal);
  vec2 plane = n.y >= max(n.x, n.z) ? pWorld.xz : (n.z >= n.x ? pWorld.xy : pWorld.zy);
  vec2 g = (plane + 0.5 * kCellSize) / kCellSize;
  vec2 cell = floor(g);
  vec2 f = g - cell - 0.5;
  float sweep = clamp(0.5 + (cell.x + 0.5) * kCellSize / kSweepWidth, 0.0, 1.0);
  float jitter = float(Hash(ivec3(int(cell.x), 0, int(cell.y))) >> 8) / 16777216.0;
  float delay = kSweepShare * sweep + kJitterShare * jitter;
  float shrink = clamp((pAmount - delay) / kCellShare, 0.0, 1.0);
  if (shrink <= 0.0) return vec2(-1.0, 0.5);
  float keep = 0.5 * (1.0 - shrink);
  return vec2(max(abs(f.x), abs(f.y)) - keep, keep);
}

void main() {
  bool edge = false;
#if MF_DISSOLVE
  float dissolve = vLook.y;
  if (dissolve > 0.0) {
    vec2 cut = DissolveCut(vWorldPosition, vNormal, dissolve);
    if (cut.x >= 0.0) discard;
    // The rim of a shrinking cell; the last of a cell keeps its colour inside a thinner rim.
    edge = cut.y < 0.5 && cut.x > -min(kEdgeWidth, 0.5 * cut.y);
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
// silhouette, 7 and up an icon: 7 + its number); y: the corner radius in drawable pixels (a
// picture's round cut); z: the width of the edge's fade in drawable pixels (0: one pixel); w:
// the part of the turn a radial fill shows (1 or more: no radial cut).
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
// The icons: signed distances in the icon's own space (-1..1 over the square at the middle of
// the rectangle, y up), each shape built from a few primitives.
float Box(vec2 p, vec2 halfSize, float r) {
  vec2 q = abs(p) - halfSize + vec2(r);
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
float Segment(vec2 p, vec2 a, vec2 b, float w) {
  vec2 pa = p - a, ba = b - a;
  float h = clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
  return length(pa - ba * h) - w;
}
float Triangle(vec2 p, vec2 p0, vec2 p1, vec2 p2) {
  vec2 e0 = p1 - p0, e1 = p2 - p1, e2 = p0 - p2;
  vec2 v0 = p - p0, v1 = p - p1, v2 = p - p2;
  vec2 pq0 = v0 - e0 * clamp(dot(v0, e0) / dot(e0, e0), 0.0, 1.0);
  vec2 pq1 = v1 - e1 * clamp(dot(v1, e1) / dot(e1, e1), 0.0, 1.0);
  vec2 pq2 = v2 - e2 * clamp(dot(v2, e2) / dot(e2, e2), 0.0, 1.0);
  float s = sign(e0.x * e2.y - e0.y * e2.x);
  vec2 d = min(min(vec2(dot(pq0, pq0), s * (v0.x * e0.y - v0.y * e0.x)),
                   vec2(dot(pq1, pq1), s * (v1.x * e1.y - v1.y * e1.x))),
               vec2(dot(pq2, pq2), s * (v2.x * e2.y - v2.y * e2.x)));
  return -sqrt(d.x) * sign(d.y);
}
vec2 Turn(vec2 p, float a) {
  float c = cos(a), s = sin(a);
  return vec2(c * p.x + s * p.y, -s * p.x + c * p.y);
}
// A ring's arc of radius r and half width w, opening to the right, within +-a of the x axis.
float Arc(vec2 p, float r, float w, float a) {
  vec2 sc = vec2(sin(a), cos(a));
  p.y = abs(p.y);
  vec2 q = vec2(p.y, p.x);
  return ((sc.y * q.x > sc.x * q.y) ? length(q - sc * r) : abs(length(q) - r)) - w;
}
float IconDistance(int icon, vec2 p) {
  if (icon == 0) {  // coin: a disc with a ring pressed into it round a star
    float disc = length(p) - 0.92;
    float ring = abs(length(p) - 0.68) - 0.07;
    float star = StarDistance(p + vec2(0.0, 0.04), 0.36, 0.5);
    return max(disc, -min(ring, star));
  }
  if (icon == 1) {  // cards: two cards fanned, a gap round the front one
    float front = Box(Turn(p - vec2(0.2, -0.06), -0.22), vec2(0.4, 0.6), 0.1);
    float back = Box(Turn(p - vec2(-0.22, 0.06), 0.26), vec2(0.4, 0.6), 0.1);
    float pip = Box(Turn(p - vec2(0.2, -0.06), 0.56), vec2(0.13), 0.02);
    return min(max(front, -pip), max(back, -(front - 0.09)));
  }
  if (icon == 2) {  // sound: a speaker and two waves
    float body = Box(p - vec2(-0.58, 0.0), vec2(0.16, 0.24), 0.04);
    float cone = Triangle(p, vec2(-0.5, 0.0), vec2(-0.02, 0.6), vec2(-0.02, -0.6));
    float waves = min(Arc(p - vec2(-0.05, 0.0), 0.42, 0.07, 0.8),
                      Arc(p - vec2(-0.05, 0.0), 0.78, 0.07, 0.8));
    return min(min(body, cone), waves);
  }
  if (icon == 3) {  // vibration: a phone with a screen, shaking lines either side
    float phone = Box(p, vec2(0.3, 0.56), 0.1);
    float screen = Box(p - vec2(0.0, 0.04), vec2(0.2, 0.38), 0.03);
    vec2 q = vec2(abs(p.x), p.y);
    float lines = min(Segment(q, vec2(0.52, -0.24), vec2(0.52, 0.24), 0.06),
                      Segment(q, vec2(0.76, -0.14), vec2(0.76, 0.14), 0.06));
    return min(max(phone, -screen), lines);
  }
  if (icon == 4) {  // speed: two arrow heads
    float a = Triangle(p, vec2(-0.82, -0.6), vec2(-0.82, 0.6), vec2(0.02, 0.0)) - 0.04;
    float b = Triangle(p, vec2(-0.02, -0.6), vec2(-0.02, 0.6), vec2(0.82, 0.0)) - 0.04;
    return min(a, b);
  }
  if (icon == 5) {  // book: two open pages with lines of writing
    vec2 q = vec2(abs(p.x), p.y);
    float page = Box(Turn(q - vec2(0.47, 0.0), -0.08), vec2(0.4, 0.56), 0.06);
    float lines = 1e3;
    for (int i = 0; i < 3; ++i)
      lines = min(lines, Box(q - vec2(0.47, 0.26 - 0.24 * float(i)), vec2(0.24, 0.035), 0.02));
    return max(page, -lines);
  }
  if (icon == 6) {  // gear: eight teeth round a ring
    float r = length(p);
    const float kSector = 6.28318530718 / 8.0;
    float a = atan(p.y, p.x);
    a = mod(a + 0.5 * kSector, kSector) - 0.5 * kSector;
    vec2 q = r * vec2(cos(a), sin(a));
    float tooth = Box(q - vec2(0.78, 0.0), vec2(0.18, 0.15), 0.04);
    float body = r - 0.66;
    return max(min(body, tooth), -(r - 0.3));
  }
  // cross: two crossed bars
  return min(Segment(p, vec2(-0.58, -0.58), vec2(0.58, 0.58), 0.15),
             Segment(p, vec2(-0.58, 0.58), vec2(0.58, -0.58), 0.15));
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
  } else if (kind >= 7) {
    float halfSide = 0.5 * min(size.x, size.y);
    c.a *= Coverage(IconDistance(kind - 7, p / halfSide) * halfSide);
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
