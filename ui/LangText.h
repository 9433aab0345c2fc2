#pragma once
// Puts a localized text on the text widget of its object when it starts: the scene names the key,
// the player's language picks the words.
#include <string>

#include "platform/engine/Component.h"

namespace mf {
class Text;
}

class LangText : public mf::Component {
 public:
  // Set by the scene.
  std::string Key;

  // Adds a LangText for pKey beside pText (the builders' one call, so a test can find every key
  // they name). Null without a text.
  static LangText* Add(mf::Text* pText, const std::string& pKey);

 protected:
  void OnStart() override;
  uint32_t HookMask() const override { return kHookStart | kHookEvents; }
};
