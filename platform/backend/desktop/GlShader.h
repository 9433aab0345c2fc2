#pragma once
// A linked GLSL program with cached uniform locations. Sources are bodies without a #version
// line: the prelude is added here, so the same bodies can serve OpenGL ES 3.0 later.
#include "platform/backend/desktop/GlHeaders.h"

#include <string>
#include <unordered_map>

#include "platform/engine/Math.h"

namespace mf::desktop {

// A vertex of the screen-space passes (images and texts): canvas position and texture place.
struct UiVertex {
  float x, y, u, v;
};
// A vertex array and its buffer laid out for UiVertex (attribute 0 the position, 1 the place).
void MakeUiVertexArray(GLuint& pVao, GLuint& pVbo);

class ShaderProgram {
 public:
  ShaderProgram() = default;
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // False with the compiler's or linker's log in pError.
  bool Build(const std::string& pName, const char* pVertexBody, const char* pFragmentBody,
             std::string* pError);
  void Destroy();
  void Use() const { glUseProgram(mProgram); }

  GLint Location(const char* pName);
  void Set(const char* pName, int pValue) { glUniform1i(Location(pName), pValue); }
  void Set(const char* pName, float pValue) { glUniform1f(Location(pName), pValue); }
  void Set(const char* pName, Vec2 pValue) { glUniform2f(Location(pName), pValue.x, pValue.y); }
  void Set(const char* pName, Vec3 pValue) {
    glUniform3f(Location(pName), pValue.x, pValue.y, pValue.z);
  }
  void Set(const char* pName, Color pValue) {
    glUniform4f(Location(pName), pValue.r, pValue.g, pValue.b, pValue.a);
  }
  void Set(const char* pName, const Mat4& pValue) {
    glUniformMatrix4fv(Location(pName), 1, GL_FALSE, pValue.m);
  }
  void SetMat3(const char* pName, const float* pColumnMajor) {
    glUniformMatrix3fv(Location(pName), 1, GL_FALSE, pColumnMajor);
  }

 private:
  GLuint mProgram = 0;
  std::unordered_map<std::string, GLint> mLocations;
};

}  // namespace mf::desktop
