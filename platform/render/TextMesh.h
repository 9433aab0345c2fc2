#pragma once
// A text label standing in the 3D scene (the sell slot's caption and price). It faces the
// camera and is drawn at its object's world position, its character height given in world
// units.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace mf {

class TextMesh : public Component {
 public:
  const std::string& GetText() const { return mText; }  // UTF-8
  void SetText(std::string pText) { mText = std::move(pText); }
  Color GetColor() const { return mColor; }
  void SetColor(Color pColor) { mColor = pColor; }
  // Character height in world units.
  float CharacterSize() const { return mCharacterSize; }
  void SetCharacterSize(float pSize) { mCharacterSize = pSize; }

  // The enabled labels on active objects, in the order they were enabled.
  static std::vector<TextMesh*> Visible();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  uint32_t HookMask() const override { return 0; }

 private:
  std::string mText;
  Color mColor = Color::White();
  float mCharacterSize = 1.0f;
  int mRegistrySlot = -1;
};

}  // namespace mf
