#pragma once
// Counts the draw calls that reach OpenGL through epoxy (the scene, the world labels, the UI)
// and the triangles they ask for, by putting counting functions in epoxy's entry points, and
// adds up the main thread's CPU time spent inside the driver's heavy entry points (the draws,
// where a software driver shades vertices and bins triangles; clears, buffer and texture
// uploads, blits, read-backs, flushes). The debug console's draws are not among them: ImGui's
// OpenGL backend loads its entry points itself. Until its first call an entry point holds
// epoxy's resolving stub, which resolves only while the pointer still names the stub and
// otherwise calls through the pointer (that would be us, for ever): so each hook hands the
// pointer back to what it replaced for the call and puts itself back after it. Install may
// come before or after the first frame, and before a context exists.
// For the desktop tests and the desktop bench; one process, the main thread.
#include <epoxy/gl.h>

#include <ctime>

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
    HookglClear();
    HookglBufferData();
    HookglBufferSubData();
    HookglTexImage2D();
    HookglTexSubImage2D();
    HookglBlitFramebuffer();
    HookglReadPixels();
    HookglFlush();
    HookglFinish();
  }
  // Draw calls since the process started counting.
  static long Count() { return sCount; }
  // Triangles those draws asked for (triangle lists; instanced ones times their instances).
  static long Triangles() { return sTriangles; }
  // The main thread's CPU milliseconds inside the hooked entry points, since counting started.
  static double DriverMs() { return sDriverMs; }
  // The calling thread's CPU clock in milliseconds.
  static double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
  }

 private:
  static inline long sCount = 0;
  static inline long sTriangles = 0;
  static inline double sDriverMs = 0;

  static long TrianglesOf(GLenum pMode, GLsizei pVertices, GLsizei pInstances = 1) {
    return pMode == GL_TRIANGLES ? static_cast<long>(pVertices / 3) * pInstances : 0;
  }

  // DRAW_TRIANGLES is the triangle count of a draw, or -1 for a call that is only timed.
#define MF_TIMED_CALL(NAME, PARAMS, ARGS, DRAW_TRIANGLES)     \
  static inline decltype(epoxy_##NAME) sReal##NAME = nullptr; \
  static void Counted##NAME PARAMS {                          \
    const long triangles = DRAW_TRIANGLES;                    \
    if (triangles >= 0) {                                     \
      ++sCount;                                               \
      sTriangles += triangles;                                \
    }                                                         \
    const double before = ThreadCpuMs();                      \
    epoxy_##NAME = sReal##NAME;                               \
    sReal##NAME ARGS;                                         \
    Hook##NAME();                                             \
    sDriverMs += ThreadCpuMs() - before;                      \
  }                                                           \
  static void Hook##NAME() {                                  \
    if (epoxy_##NAME == &Counted##NAME) return;               \
    sReal##NAME = epoxy_##NAME;                               \
    epoxy_##NAME = &Counted##NAME;                            \
  }

  MF_TIMED_CALL(glDrawArrays, (GLenum a, GLint b, GLsizei c), (a, b, c), TrianglesOf(a, c))
  MF_TIMED_CALL(glDrawElements, (GLenum a, GLsizei b, GLenum c, const void* d), (a, b, c, d),
                TrianglesOf(a, b))
  MF_TIMED_CALL(glDrawArraysInstanced, (GLenum a, GLint b, GLsizei c, GLsizei d), (a, b, c, d),
                TrianglesOf(a, c, d))
  MF_TIMED_CALL(glDrawElementsInstanced, (GLenum a, GLsizei b, GLenum c, const void* d, GLsizei e),
                (a, b, c, d, e), TrianglesOf(a, b, e))
  MF_TIMED_CALL(glDrawElementsBaseVertex, (GLenum a, GLsizei b, GLenum c, const void* d, GLint e),
                (a, b, c, d, e), TrianglesOf(a, b))
  MF_TIMED_CALL(glDrawRangeElements,
                (GLenum a, GLuint b, GLuint c, GLsizei d, GLenum e, const void* f),
                (a, b, c, d, e, f), TrianglesOf(a, d))
  MF_TIMED_CALL(glClear, (GLbitfield a), (a), -1)
  MF_TIMED_CALL(glBufferData, (GLenum a, GLsizeiptr b, const void* c, GLenum d), (a, b, c, d), -1)
  MF_TIMED_CALL(glBufferSubData, (GLenum a, GLintptr b, GLsizeiptr c, const void* d), (a, b, c, d),
                -1)
  MF_TIMED_CALL(glTexImage2D,
                (GLenum a, GLint b, GLint c, GLsizei d, GLsizei e, GLint f, GLenum g, GLenum h,
                 const void* i),
                (a, b, c, d, e, f, g, h, i), -1)
  MF_TIMED_CALL(glTexSubImage2D,
                (GLenum a, GLint b, GLint c, GLint d, GLsizei e, GLsizei f, GLenum g, GLenum h,
                 const void* i),
                (a, b, c, d, e, f, g, h, i), -1)
  MF_TIMED_CALL(glBlitFramebuffer,
                (GLint a, GLint b, GLint c, GLint d, GLint e, GLint f, GLint g, GLint h,
                 GLbitfield i, GLenum j),
                (a, b, c, d, e, f, g, h, i, j), -1)
  MF_TIMED_CALL(glReadPixels, (GLint a, GLint b, GLsizei c, GLsizei d, GLenum e, GLenum f, void* g),
                (a, b, c, d, e, f, g), -1)
  MF_TIMED_CALL(glFlush, (), (), -1)
  MF_TIMED_CALL(glFinish, (), (), -1)
#undef MF_TIMED_CALL
};

}  // namespace mf::test
