#pragma once
// GLSL bodies of the renderer's programs (the #version line is added by ShaderProgram).

namespace mf::desktop::shaders {

// Meshes: ambient plus Lambert diffuse from one directional light, or the flat colour; both
// dissolve by the material's amount (uDissolve).
extern const char* const kLitVertex;
extern const char* const kLitFragment;

// UI quads in drawable pixels: images (solid, rounded, circle, star, textured; soft edges;
// radial fills cut by angle) and glyph runs.
extern const char* const kUiVertex;
extern const char* const kImageFragment;
extern const char* const kTextFragment;

}  // namespace mf::desktop::shaders
