#pragma once
// A named picture for images, drawn procedurally or from a file, with an optional emblem.
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/engine/Math.h"
#include "platform/engine/Resources.h"
#include "platform/render/MeshPicture.h"

namespace mf {

// What turns a plain shape into a picture without an image file (a card's icon, a badge): a
// few glyphs (a letter, a symbol) centred over the shape, an optional disc behind them, and a
// count of marks (dots or stars: a level) in rows under them, and an optional badge (a round
// plate with a rim) behind the glyphs and marks. The glyphs and marks stand centred at `at`
// (the middle of the image unless moved: a level number on a medal's corner). Sizes are
// fractions of the shorter side of the image's rectangle, so the emblem scales with the image.
// The glyph, disc, badge and mark colours are the emblem's own; the image's tint and fade groups
// apply to them too.
struct SpriteEmblem {
  enum class Mark { Dot, Star };
  std::string glyphs;  // UTF-8 (any script the game's font has); empty: none
  Color glyphColor = Color::White();
  float glyphSize = 0.5f;            // height from ascender to descender
  Color discColor = Color::Clear();  // alpha 0: no disc
  float discSize = 0.72f;            // diameter; centred on the image
  int marks = 0;                     // 0: no marks
  Mark markShape = Mark::Star;
  Color markColor{1.0f, 0.84f, 0.25f, 1.0f};
  float markSize = 0.15f;  // one mark's width and height
  int marksPerRow = 5;     // a longer count wraps into further rows, each centred; 0: one row
  Vec2 at{0.5f,
          0.5f};  // the middle of the glyphs and marks, in the image (0..1 from its lower left)
  Color badgeColor = Color::Clear();  // alpha 0: no badge
  float badgeSize = 0.3f;             // the plate's diameter; centred at `at`
  Color badgeRimColor = Color::Clear();
  float badgeRim = 0.03f;  // the rim's width around the plate
};

// A sprite: a named picture. Pictures are drawn procedurally (a rounded panel, a coin, a star,
// an icon) or from an image file; the renderer decides by the kind. Any kind may carry a
// picture rendered from meshes (a unit's portrait) and an emblem, drawn over it in this order:
// the shape, the emblem's disc, the mesh picture (a square centred on the image, as large as
// its shorter side; a circle's picture is cut to the disc, or to the circle without one), then
// the emblem's badge, glyphs and marks.
class Sprite : public Asset {
 public:
  enum class Kind { Solid, Rounded, Circle, File, Star, Icon };
  // The pictograms of kind Icon: one-colour shapes (the image's colour) drawn by the renderer
  // from distance functions, fitted into the square at the middle of the rectangle, so they
  // stay sharp at any size. Gear is the settings mark; Cards the card book's button; Cross a
  // close button's mark.
  enum class Icon { Coin, Cards, Sound, Vibration, Speed, Book, Gear, Cross };
  // Corner radius of a rounded sprite, in canvas pixels, unless set; it is limited to half the
  // shorter side when drawn (a short button becomes a pill).
  static constexpr float kDefaultCornerRadius = 24.0f;
  Sprite() = default;
  Sprite(Kind pKind, std::string pFile = {}) : mKind(pKind), mFile(std::move(pFile)) {}
  // A sprite of kind Icon showing pIcon.
  explicit Sprite(Icon pIcon) : mKind(Kind::Icon), mIcon(pIcon) {}
  Kind GetKind() const { return mKind; }
  // What a sprite of kind Icon shows (Coin for the other kinds, which ignore it).
  Icon GetIcon() const { return mIcon; }
  const std::string& File() const { return mFile; }
  float CornerRadius() const { return mCornerRadius; }
  void SetCornerRadius(float pCanvasPixels) {
    mCornerRadius = pCanvasPixels > 0 ? pCanvasPixels : 0;
  }
  // How wide the shape's edge fades out, in canvas pixels: 0 is a crisp edge (anti-aliased over
  // one pixel); a drop shadow wants a few pixels. Procedural kinds only.
  float Softness() const { return mSoftness; }
  void SetSoftness(float pCanvasPixels) { mSoftness = pCanvasPixels > 0 ? pCanvasPixels : 0; }
  // Null when the sprite has none.
  const SpriteEmblem* Emblem() const { return mEmblem ? &*mEmblem : nullptr; }
  void SetEmblem(SpriteEmblem pEmblem) { mEmblem = std::move(pEmblem); }
  void ClearEmblem() { mEmblem.reset(); }
  // Null when the sprite shows no mesh picture.
  const std::shared_ptr<const MeshPicture>& Picture() const { return mPicture; }
  void SetPicture(std::shared_ptr<const MeshPicture> pPicture) { mPicture = std::move(pPicture); }
  // Alpha above 0: the mesh picture is drawn as its outline filled with this one colour (a
  // silhouette) instead of in its own colours.
  Color SilhouetteColor() const { return mSilhouetteColor; }
  void SetSilhouetteColor(Color pColor) { mSilhouetteColor = pColor; }
  // The same picture as a silhouette, for something the player does not have yet; null when
  // whoever made the sprite made none.
  const std::shared_ptr<Sprite>& Silhouette() const { return mSilhouette; }
  void SetSilhouette(std::shared_ptr<Sprite> pSprite) { mSilhouette = std::move(pSprite); }

 private:
  Kind mKind = Kind::Solid;
  Icon mIcon = Icon::Coin;
  std::string mFile;
  float mCornerRadius = kDefaultCornerRadius;
  float mSoftness = 0.0f;
  std::optional<SpriteEmblem> mEmblem;
  std::shared_ptr<const MeshPicture> mPicture;
  Color mSilhouetteColor = Color::Clear();
  std::shared_ptr<Sprite> mSilhouette;
};

}  // namespace mf
