#include "platform/backend/desktop/Shaders.h"

namespace mf::desktop::shaders {

const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vWorldPosition;
out vec3 vNormal;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorldPosition = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  gl_Position = uViewProjection * world;
}
)";

const char* const kLitFragment = R"(
in vec3 vWorldPosition;
in vec3 vNormal;
uniform vec4 uColor;
uniform int uUnlit;
uniform vec3 uLightDirection;  // the way the light travels
uniform vec3 uLightColor;      // colour times intensity
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
out vec4 oColor;
void main() {
  if (uUnlit != 0) {
    oColor = uColor;
    return;
  }
  vec3 n = normalize(vNormal);
  // Faces are not culled, so a surface seen from behind is lit as its back side.
  if (dot(n, uCameraPosition - vWorldPosition) < 0.0) n = -n;
  float diffuse = max(dot(n, -uLightDirection), 0.0);
  oColor = vec4(uColor.rgb * (uAmbient + diffuse * uLightColor), uColor.a);
}
)";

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

// vUv runs 0..1 over the whole image rectangle (bottom left to top right) even when a fill
// amount draws only part of it, so shapes do not squash as they fill.
const char* const kImageFragment = R"(
in vec2 vUv;
uniform vec4 uColor;
uniform int uKind;      // 0 solid, 1 rounded, 2 circle, 3 texture
uniform vec2 uSize;     // the rectangle in drawable pixels
uniform float uRadius;  // corner radius in drawable pixels
uniform sampler2D uTexture;
out vec4 oColor;
float Coverage(float d) {
  float w = max(fwidth(d), 1e-4);
  return clamp(0.5 - d / w, 0.0, 1.0);
}
void main() {
  vec4 c = uColor;
  if (uKind == 1) {
    vec2 p = (vUv - 0.5) * uSize;
    vec2 q = abs(p) - (uSize * 0.5 - vec2(uRadius));
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - uRadius;
    c.a *= Coverage(d);
  } else if (uKind == 2) {
    c.a *= Coverage(length((vUv - 0.5) * 2.0) - 1.0);
  } else if (uKind == 3) {
    c *= texture(uTexture, vec2(vUv.x, 1.0 - vUv.y));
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
