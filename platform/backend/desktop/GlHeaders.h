#pragma once
// The OpenGL entry points: epoxy's loader on the desktop (OpenGL 3.3 core), the browser's
// WebGL2 as OpenGL ES 3.0. The renderer keeps to what both have in common.
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
