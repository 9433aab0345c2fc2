#pragma once
// GLSL bodies of the renderer's programs (the #version line is added by ShaderProgram).

namespace mf::desktop::shaders {

// Meshes, instanced: ambient plus Lambert diffuse from one directional light, or the flat
// colour; both dissolve by the material's amount (per instance, with the colour and matrices).
extern const char* const kLitVertex;
extern const char* const kLitFragment;
// Put before kLitFragment: with the dissolve, or without it (nothing in the batch dissolves).
extern const char* const kLitFragmentDissolving;
extern const char* const kLitFragmentSolid;

// UI quads in drawable pixels: images (solid, rounded, circle, star, textured; soft edges;
// radial fills cut by angle), each quad's shape in its vertices so runs of images are one
// draw; and glyph runs (kUiVertex: a position and a texture place; the colour is the run's).
extern const char* const kImageVertex;
extern const char* const kImageFragment;
extern const char* const kUiVertex;
extern const char* const kTextFragment;

}  // namespace mf::desktop::shaders
