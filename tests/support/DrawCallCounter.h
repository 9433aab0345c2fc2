#pragma once
// Counts the draw calls that reach OpenGL through epoxy (the scene, the world labels, the UI),
// by putting counting functions in epoxy's entry points. The debug console's draws are not
// among them: ImGui's OpenGL backend loads its entry points itself. Until its first call an
// entry point holds epoxy's resolving stub, which resolves only while the pointer still names
// the stub and otherwise calls through the pointer (that would be us, for ever): so each counter
// hands the pointer back to what it replaced for the call and puts itself back after it. Install
// may come before or after the first frame, and before a context exists.
// For the desktop tests and the desktop bench; one process, the main thread.
#include <epoxy/gl.h>

namespace mf::test {

class DrawCallCounter {
 public:
  static void Install() {
    HookglDrawArrays();
    HookglDrawElements();
    HookglDrawArraysInstanced();
    HookglDrawElementsInstanced();
    HookglDrawElementsBaseVertex();
    HookglDrawRangeElements();
  }
  // Draw calls since the process started counting.
  static long Count() { return sCount; }

 private:
  static inline long sCount = 0;

#define MF_COUNTED_DRAW(NAME, PARAMS, ARGS)                   \
  static inline decltype(epoxy_##NAME) sReal##NAME = nullptr; \
  static void Counted##NAME PARAMS {                          \
    ++sCount;                                                 \
    epoxy_##NAME = sReal##NAME;                               \
    sReal##NAME ARGS;                                         \
    Hook##NAME();                                             \
  }                                                           \
  static void Hook##NAME() {                                  \
    if (epoxy_##NAME == &Counted##NAME) return;               \
    sReal##NAME = epoxy_##NAME;                               \
    epoxy_##NAME = &Counted##NAME;                            \
  }

  MF_COUNTED_DRAW(glDrawArrays, (GLenum a, GLint b, GLsizei c), (a, b, c))
  MF_COUNTED_DRAW(glDrawElements, (GLenum a, GLsizei b, GLenum c, const void* d), (a, b, c, d))
  MF_COUNTED_DRAW(glDrawArraysInstanced, (GLenum a, GLint b, GLsizei c, GLsizei d), (a, b, c, d))
  MF_COUNTED_DRAW(glDrawElementsInstanced,
                  (GLenum a, GLsizei b, GLenum c, const void* d, GLsizei e), (a, b, c, d, e))
  MF_COUNTED_DRAW(glDrawElementsBaseVertex, (GLenum a, GLsizei b, GLenum c, const void* d, GLint e),
                  (a, b, c, d, e))
  MF_COUNTED_DRAW(glDrawRangeElements,
                  (GLenum a, GLuint b, GLuint c, GLsizei d, GLenum e, const void* f),
                  (a, b, c, d, e, f))
#undef MF_COUNTED_DRAW
};

}  // namespace mf::test
