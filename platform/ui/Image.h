#pragma once
// A graphic showing a sprite, whole or filled part of the way.
#include <memory>
#include <string>
#include <utility>

#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace mf {

class Image : public Graphic {
 public:
  // Simple draws the whole sprite; Filled draws the part FillAmount covers, by FillMethod.
  enum class Type { Simple, Filled };
  // Horizontal grows from the left (origin Left) or from the right (origin Right); Vertical
  // from the bottom (origin Bottom) or from the top (origin Top). Radial360 sweeps around the
  // centre starting at the origin's side (Top: from twelve o'clock), clockwise unless
  // FillClockwise is false.
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  enum class FillOrigin { Left, Right, Bottom, Top };

  Image() : Graphic(Color::White()) {}
  const std::shared_ptr<Sprite>& GetSprite() const { return mSprite; }
  void SetSprite(std::shared_ptr<Sprite> pSprite) { mSprite = std::move(pSprite); }
  Type GetType() const { return mType; }
  void SetType(Type pType) { mType = pType; }
  FillMethod GetFillMethod() const { return mFillMethod; }
  void SetFillMethod(FillMethod pMethod) { mFillMethod = pMethod; }
  FillOrigin GetFillOrigin() const { return mFillOrigin; }
  void SetFillOrigin(FillOrigin pOrigin) { mFillOrigin = pOrigin; }
  // The origin the fill method reads: the one set when it belongs to the method, else the
  // method's first (Left for Horizontal, Bottom for Vertical), so the method and the origin
  // can be set in either order and the renderer never meets a vertical fill from the left.
  FillOrigin EffectiveFillOrigin() const;
  bool FillClockwise() const { return mFillClockwise; }
  void SetFillClockwise(bool pClockwise) { mFillClockwise = pClockwise; }
  // 0..1; only drawn partly when the type is Filled.
  float FillAmount() const { return mFillAmount; }
  void SetFillAmount(float pAmount);

 private:
  std::shared_ptr<Sprite> mSprite;
  Type mType = Type::Simple;
  FillMethod mFillMethod = FillMethod::Horizontal;
  FillOrigin mFillOrigin = FillOrigin::Left;
  bool mFillClockwise = true;
  float mFillAmount = 1.0f;
};

}  // namespace mf
