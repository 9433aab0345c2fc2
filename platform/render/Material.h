#pragma once
// What a mesh renderer draws with.
#include <map>
#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/Resources.h"

namespace mf {

// A material: a colour and named float properties (tweens and effects animate them). Shared
// between renderers like any asset.
class Material : public Asset {
 public:
  Material() = default;
  explicit Material(Color pColor) : mColor(pColor) {}
  Color GetColor() const { return mColor; }
  void SetColor(Color pColor) { mColor = pColor; }
  float GetFloat(const std::string& pName, float pDefault = 0.0f) const;
  void SetFloat(const std::string& pName, float pValue) { mFloats[pName] = pValue; }
  bool Unlit() const { return mUnlit; }
  void SetUnlit(bool pUnlit) { mUnlit = pUnlit; }

 private:
  Color mColor = Color::White();
  std::map<std::string, float> mFloats;
  bool mUnlit = false;
};

}  // namespace mf
