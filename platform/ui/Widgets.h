#pragma once
// The basic UI widgets the renderer draws: a canvas (the root of a UI tree), images and texts.
// Buttons, fade groups and the rest come with the panels that need them.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Resources.h"

namespace mf {

// Screen-space canvas over the whole 1080x1920 logical screen; higher sort orders draw on top.
class Canvas : public Component {
 public:
  int SortOrder() const { return mSortOrder; }
  void SetSortOrder(int pOrder) { mSortOrder = pOrder; }
  // The current engine's enabled canvases on active objects, by sort order (ties by the order
  // they were enabled).
  static std::vector<Canvas*> All();
  std::string TypeName() const override { return "Canvas"; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  int mSortOrder = 0;
  int mRegistrySlot = -1;
};

// A sprite: a named picture. Pictures are drawn procedurally (a rounded panel, a coin, an
// icon) or from an image file; the renderer decides by the kind.
class Sprite : public Asset {
 public:
  enum class Kind { Solid, Rounded, Circle, File };
  Sprite() = default;
  Sprite(Kind pKind, std::string pFile = {}) : mKind(pKind), mFile(std::move(pFile)) {}
  Kind GetKind() const { return mKind; }
  const std::string& File() const { return mFile; }

 private:
  Kind mKind = Kind::Solid;
  std::string mFile;
};

class Image : public Component {
 public:
  const std::shared_ptr<Sprite>& GetSprite() const { return mSprite; }
  void SetSprite(std::shared_ptr<Sprite> pSprite) { mSprite = std::move(pSprite); }
  Color GetColor() const { return mColor; }
  void SetColor(Color pColor) { mColor = pColor; }
  // 0..1, horizontal fill from the left.
  float FillAmount() const { return mFillAmount; }
  void SetFillAmount(float pAmount);
  bool RaycastTarget() const { return mRaycastTarget; }
  void SetRaycastTarget(bool pTarget) { mRaycastTarget = pTarget; }
  std::string TypeName() const override { return "Image"; }

 private:
  std::shared_ptr<Sprite> mSprite;
  Color mColor = Color::White();
  float mFillAmount = 1.0f;
  bool mRaycastTarget = true;
};

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class Text : public Component {
 public:
  const std::string& GetText() const { return mText; }  // UTF-8
  void SetText(std::string pText) { mText = std::move(pText); }
  Color GetColor() const { return mColor; }
  void SetColor(Color pColor) { mColor = pColor; }
  int FontSize() const { return mFontSize; }  // canvas pixels
  void SetFontSize(int pSize) { mFontSize = pSize; }
  TextAnchor Alignment() const { return mAlignment; }
  void SetAlignment(TextAnchor pAnchor) { mAlignment = pAnchor; }
  // Width of the text on one line at its font size, from the real font's metrics (the same
  // font the desktop renderer draws with), also when running headless.
  float PreferredWidth() const;
  std::string TypeName() const override { return "Text"; }

 private:
  std::string mText;
  Color mColor = Color::Black();
  int mFontSize = 40;
  TextAnchor mAlignment = TextAnchor::MiddleCenter;
};

}  // namespace mf
