#pragma once
// Puts the picture of the player's language on the image of its object when it starts (a title
// drawn with its words); with no picture for the language the scene's picture stays.
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "ui/LanguageConfig.h"

namespace mf {
class Sprite;
}

class LangImage : public mf::Component {
 public:
  struct LangSprite {
    LanguageConfig::LanguageType LangType = LanguageConfig::LanguageType::English;
    std::shared_ptr<mf::Sprite> LSprite;
  };

  // Set by the scene.
  bool FitSize = false;
  std::vector<LangSprite> mLangSprites;

  // The picture's own size in pixels: a PNG file's width and height; nothing for a picture
  // drawn by the renderer (it has no size of its own) or a file that is no readable PNG.
  static bool NaturalSize(const mf::Sprite& pSprite, mf::Vec2& pSize);

 protected:
  void OnStart() override;
};
