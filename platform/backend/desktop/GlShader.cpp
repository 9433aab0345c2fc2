#include "platform/backend/desktop/GlShader.h"

#include <vector>

namespace mf::desktop {

void MakeUiVertexArray(GLuint& pVao, GLuint& pVbo) {
  glGenVertexArrays(1, &pVao);
  glGenBuffers(1, &pVbo);
  glBindVertexArray(pVao);
  // The attribute pointers below capture whichever buffer is bound when they are set, so this bind
  // must come first. A vertex is four floats: stride 16 bytes, with u at byte 8.
  glBindBuffer(GL_ARRAY_BUFFER, pVbo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                        reinterpret_cast<void*>(2 * sizeof(float)));
  glBindVertexArray(0);
}

namespace {
// Desktop GL 3.3 core; in the browser OpenGL ES 3.0 with high default precisions for float and
// int (the dissolve noise hashes in 32-bit integers, which a mediump int does not hold). The
// bodies stay within what both accept.
#if defined(__EMSCRIPTEN__)
constexpr const char* kPrelude = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
constexpr const char* kPrelude = "#version 330 core\n";
#endif

std::string InfoLog(GLuint pObject, bool pIsProgram) {
  GLint length = 0;
  if (pIsProgram)
    glGetProgramiv(pObject, GL_INFO_LOG_LENGTH, &length);
  else
    glGetShaderiv(pObject, GL_INFO_LOG_LENGTH, &length);
  // The reported length counts the terminator and is 0 without a log; one zero byte at least keeps
  // the string below terminated.
  std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1), '\0');
  if (pIsProgram)
    glGetProgramInfoLog(pObject, length, nullptr, log.data());
  else
    glGetShaderInfoLog(pObject, length, nullptr, log.data());
  std::string s(log.data());
  for (char& c : s)
    if (c == '\n') c = ' ';
  return s;
}

// Returns 0 on failure, leaving no shader behind. pError is written unchecked, so it must not be
// null; Build passes a string of its own.
GLuint Compile(GLenum pStage, const char* pBody, std::string* pError) {
  GLuint shader = glCreateShader(pStage);
  // GLSL wants #version ahead of everything else, so the prelude is the first of the two strings
  // GL joins.
  const char* sources[] = {kPrelude, pBody};
  glShaderSource(shader, 2, sources, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    *pError = std::string(pStage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
              " shader: " + InfoLog(shader, false);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}
}  // namespace

ShaderProgram::~ShaderProgram() { Destroy(); }

bool ShaderProgram::Build(const std::string& pName, const char* pVertexBody,
                          const char* pFragmentBody, std::string* pError) {
  Destroy();
  std::string why;
  GLuint vs = Compile(GL_VERTEX_SHADER, pVertexBody, &why);
  // Skipped when the vertex stage failed, so the reason reported is the first one.
  GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, pFragmentBody, &why) : 0;
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (pError) *pError = pName + " " + why;
    return false;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // While attached, the shaders are only marked for deletion; they go when the program does.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    if (pError) *pError = pName + " link: " + InfoLog(program, true);
    glDeleteProgram(program);
    return false;
  }
  mProgram = program;
  return true;
}

void ShaderProgram::Destroy() {
  // Only with a current context: the backend destroys programs before the context goes.
  if (mProgram) glDeleteProgram(mProgram);
  mProgram = 0;
  mLocations.clear();
}

GLint ShaderProgram::Location(const char* pName) {
  auto it = mLocations.find(pName);
  if (it != mLocations.end()) return it->second;
  GLint loc = glGetUniformLocation(mProgram, pName);
  // A name the program doesn't use gives -1, which is cached too; glUniform calls silently ignore
  // that location.
  mLocations.emplace(pName, loc);
  return loc;
}

}  // namespace mf::desktop
