#pragma once
// The UI widgets the renderer draws and the pointer reaches: a canvas (the root of a UI tree),
// graphics (images and texts), fade groups, buttons, masks and a grid layout. What the renderer
// reads is plain data with inline accessors; the behaviour lives in Widgets.cpp.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Resources.h"

namespace mf {

class RectTransform;

// Screen-space canvas over the whole 1080x1920 logical screen; higher sort orders draw on top.
class Canvas : public Component {
 public:
  int SortOrder() const { return mSortOrder; }
  void SetSortOrder(int pOrder) { mSortOrder = pOrder; }
  // The current engine's enabled canvases on active objects, by sort order (ties by the order
  // they were enabled): the order they are drawn in.
  static std::vector<Canvas*> All();
  static std::vector<Canvas*> All(Engine& pEngine);
  std::string TypeName() const override { return "Canvas"; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void RefreshRectangle();
  int mSortOrder = 0;
  int mRegistrySlot = -1;
};

// What turns a plain shape into a picture without an image file (a card's icon, a badge): a
// few glyphs (a letter, a symbol) centred over the shape, an optional disc behind them, and a
// count of marks (dots or stars: a level) in rows under them. Sizes are fractions of the
// shorter side of the image's rectangle, so the emblem scales with the image. The glyph, disc
// and mark colours are the emblem's own; the image's tint and fade groups apply to them too.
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
};

// A sprite: a named picture. Pictures are drawn procedurally (a rounded panel, a coin, a star,
// an icon) or from an image file; the renderer decides by the kind. Any kind may carry an
// emblem drawn over it.
class Sprite : public Asset {
 public:
  enum class Kind { Solid, Rounded, Circle, File, Star };
  // Corner radius of a rounded sprite, in canvas pixels, unless set; it is limited to half the
  // shorter side when drawn (a short button becomes a pill).
  static constexpr float kDefaultCornerRadius = 24.0f;
  Sprite() = default;
  Sprite(Kind pKind, std::string pFile = {}) : mKind(pKind), mFile(std::move(pFile)) {}
  Kind GetKind() const { return mKind; }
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

 private:
  Kind mKind = Kind::Solid;
  std::string mFile;
  float mCornerRadius = kDefaultCornerRadius;
  float mSoftness = 0.0f;
  std::optional<SpriteEmblem> mEmblem;
};

// The base of everything a canvas draws: a colour (alpha included) and whether the UI ray cast
// hits it. The tint is a second colour that multiplies the first when drawn; buttons use it
// for their pressed and disabled looks, so tweens of the colour and the look never fight.
class Graphic : public Component {
 public:
  Color GetColor() const { return mColor; }
  void SetColor(Color pColor) { mColor = pColor; }
  float Alpha() const { return mColor.a; }
  void SetAlpha(float pAlpha) { mColor.a = pAlpha; }
  Color Tint() const { return mTint; }
  void SetTint(Color pTint) { mTint = pTint; }
  bool RaycastTarget() const { return mRaycastTarget; }
  void SetRaycastTarget(bool pTarget) { mRaycastTarget = pTarget; }
  // The rectangle of the graphic's object in canvas pixels (empty without a RectTransform).
  Rect CanvasRect() const;

 protected:
  explicit Graphic(Color pColor) : mColor(pColor) {}
  // Final: the UI ray cast learns through them which graphics are in effect.
  void OnEnable() final;
  void OnDisable() final;
  // Images and texts are drawn from the canvas; a fight shows a few hundred health bars, and
  // each frame's passes would visit their graphics for nothing.
  bool WantsFrameHooks() const override { return false; }

 private:
  Color mColor;
  Color mTint = Color::White();
  bool mRaycastTarget = true;
};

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
  std::string TypeName() const override { return "Image"; }

 private:
  std::shared_ptr<Sprite> mSprite;
  Type mType = Type::Simple;
  FillMethod mFillMethod = FillMethod::Horizontal;
  FillOrigin mFillOrigin = FillOrigin::Left;
  bool mFillClockwise = true;
  float mFillAmount = 1.0f;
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

// Texts are no ray cast targets unless asked (a label over a button must not swallow its
// press).
class Text : public Graphic {
 public:
  Text() : Graphic(Color::Black()) { SetRaycastTarget(false); }
  const std::string& GetText() const { return mText; }  // UTF-8
  void SetText(std::string pText) { mText = std::move(pText); }
  int FontSize() const { return mFontSize; }  // canvas pixels
  void SetFontSize(int pSize) { mFontSize = pSize; }
  TextAnchor Alignment() const { return mAlignment; }
  void SetAlignment(TextAnchor pAnchor) { mAlignment = pAnchor; }
  // Width of the text on one line at its font size, from the real font's metrics (the same
  // font the desktop renderer draws with), also when running headless; with line breaks, the
  // widest line. 0 for a size of 0 or less, and when no font was found.
  float PreferredWidth() const;
  // With shrink-to-fit on, a text too wide or too tall for its rectangle is drawn at the
  // largest whole size at which it fits (a long name in a card cell, a language with longer
  // words); it is never drawn larger than FontSize. Off by default.
  bool ShrinkToFit() const { return mShrinkToFit; }
  void SetShrinkToFit(bool pOn) { mShrinkToFit = pOn; }
  // The size the text is drawn at in canvas pixels: FontSize, or less when shrinking to fit
  // its rectangle (at least 1). Works wherever the font is found, headless too.
  int DrawnFontSize() const;
  std::string TypeName() const override { return "Text"; }

 private:
  std::string mText;
  int mFontSize = 40;
  TextAnchor mAlignment = TextAnchor::MiddleCenter;
  bool mShrinkToFit = false;
};

// A fade group: its alpha multiplies the alpha of every graphic below it (groups nest by
// multiplying); with blocks-raycasts off nothing below it is hit by the UI ray cast; with
// interactable off no button below it clicks, and those buttons show their disabled look.
// Alpha never matters to the ray cast: a panel faded to 0 still catches presses.
class CanvasGroup : public Component {
 public:
  float Alpha() const { return mAlpha; }
  // Kept in 0..1 (NaN gives 0).
  void SetAlpha(float pAlpha) { mAlpha = pAlpha > 0.0f ? (pAlpha < 1.0f ? pAlpha : 1.0f) : 0.0f; }
  bool Interactable() const { return mInteractable; }
  // Also refreshes the look of the buttons below.
  void SetInteractable(bool pOn);
  bool BlocksRaycasts() const { return mBlocksRaycasts; }
  void SetBlocksRaycasts(bool pOn) { mBlocksRaycasts = pOn; }
  // The product of the alphas of the enabled groups on pObject and its ancestors. (A group
  // counts from its enable hook to its disable hook, so one being destroyed stops counting
  // as its hooks run.)
  static float EffectiveAlpha(const GameObject& pObject);
  // False when an enabled group on pObject or an ancestor has interactable (or blocks-raycasts,
  // for RaycastsBlocked) switched off.
  static bool InteractableInHierarchy(const GameObject& pObject);
  static bool RaycastsBlocked(const GameObject& pObject);
  std::string TypeName() const override { return "CanvasGroup"; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void RefreshButtonsBelow();
  bool mInEffect = false;  // between the enable and the disable hook
  float mAlpha = 1.0f;
  bool mInteractable = true;
  bool mBlocksRaycasts = true;
};

// A clickable widget. The pointer router sends it the press, the release and the click (a
// release over the same button that took the press); it clicks only while interactable, also
// through its fade groups. Its target graphic (the image on its own object unless set) shows
// the normal, pressed and disabled looks through its tint.
class Button : public Component {
 public:
  using Listener = std::function<void()>;
  // Listeners run in the order they were added. One given an owner is skipped (and dropped)
  // once the owner is gone; an owner that is already gone (or null) adds nothing.
  void AddListener(Listener pListener);
  void AddListener(Ref<Object> pOwner, Listener pListener);
  void RemoveAllListeners();
  // The listeners that would run (owned ones whose owner is gone are not counted).
  size_t ListenerCount() const;
  // Runs the listeners, as a click does (when the button is interactable in its hierarchy and
  // active); returns whether it did. The driver's click command uses it. A click runs the
  // listeners present when it began: one added during the click waits for the next one, one
  // removed (RemoveAllListeners) does not run. The rest still run when a listener deactivates
  // or destroys the button (destruction waits for the end of the frame): a close button's
  // action hides its panel, and its click sound, the next listener, still plays.
  bool Click();

  bool Interactable() const { return mInteractable; }
  void SetInteractable(bool pOn);
  // Interactable, on an active object, enabled, and no fade group above it says otherwise.
  bool IsInteractableInHierarchy() const;
  bool IsPressed() const { return mPressed; }

  // The graphic that shows the look: the one set (null once it is gone), else the image on the
  // button's own object.
  Graphic* TargetGraphic() const;
  // Null goes back to the own image. The old target loses the button's tint.
  void SetTargetGraphic(Graphic* pGraphic);
  Color NormalColor() const { return mNormalColor; }
  Color PressedColor() const { return mPressedColor; }
  Color DisabledColor() const { return mDisabledColor; }
  void SetColors(Color pNormal, Color pPressed, Color pDisabled);
  // Puts the look on the target graphic again: disabled while not interactable in the
  // hierarchy, pressed while held, normal otherwise. Fade groups call it when they change; a
  // button moved under another group shows the change at its next press, release or refresh.
  void RefreshLook();
  std::string TypeName() const override { return "Button"; }
  bool HandlesPointer() const override { return true; }

 protected:
  void OnEnable() override;
  void OnStart() override { RefreshLook(); }
  uint32_t FrameHookMask() const override { return 0; }
  void OnDisable() override;
  void OnPointerDown(const PointerEvent& pEvent) override;
  void OnPointerUp(const PointerEvent& pEvent) override;
  void OnPointerClick(const PointerEvent& pEvent) override;

 private:
  struct Entry {
    Listener run;
    Ref<Object> owner;
    bool owned = false;
    bool removed = false;
    bool Gone() const { return removed || (owned && !owner); }
  };
  void DropGoneListeners();
  // Shared, so that a click can hold on to the listeners it runs while one of them changes
  // the list (and so that a listener that clears the list is not destroyed while it runs).
  std::vector<std::shared_ptr<Entry>> mListeners;
  Ref<Graphic> mTargetGraphic;
  bool mTargetSet = false;
  bool mInteractable = true;
  bool mPressed = false;
  Color mNormalColor = Color::White();
  Color mPressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color mDisabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

// Clips what is drawn below it, and what the UI ray cast hits there, to its own rectangle
// (masks nest by intersecting). With ShowMaskGraphic off the mask's own image is not drawn but
// still clips.
class Mask : public Component {
 public:
  bool ShowMaskGraphic() const { return mShowMaskGraphic; }
  void SetShowMaskGraphic(bool pShow) { mShowMaskGraphic = pShow; }
  // The intersection of the rectangles of the enabled masks on pObject's ancestors (pObject's
  // own mask included when pIncludeSelf); the whole canvas when there are none.
  static Rect ClipRect(const GameObject& pObject, bool pIncludeSelf);
  std::string TypeName() const override { return "Mask"; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool mShowMaskGraphic = true;
};

// Places the active direct children of its object in a grid of equal cells, row by row from
// the upper left, left to right: the card book's pages. With Columns 0 as many columns fit as
// the width allows. Applied when enabled, at every late update while enabled, and on Apply().
class GridLayoutGroup : public Component {
 public:
  Vec2 CellSize() const { return mCellSize; }
  void SetCellSize(Vec2 pSize) { mCellSize = pSize; }
  Vec2 Spacing() const { return mSpacing; }
  void SetSpacing(Vec2 pSpacing) { mSpacing = pSpacing; }
  // Insets: left, right, top, bottom.
  void SetPadding(float pLeft, float pRight, float pTop, float pBottom);
  int Columns() const { return mColumns; }
  void SetColumns(int pColumns) { mColumns = pColumns < 0 ? 0 : pColumns; }
  // Sets the anchors, pivot, size and anchored position of each active child.
  void Apply();
  std::string TypeName() const override { return "GridLayoutGroup"; }

 protected:
  void OnEnable() override { Apply(); }
  void OnLateUpdate() override { Apply(); }
  uint32_t FrameHookMask() const override { return kHookLateUpdate; }

 private:
  Vec2 mCellSize{100, 100};
  Vec2 mSpacing;
  float mPadLeft = 0, mPadRight = 0, mPadTop = 0, mPadBottom = 0;
  int mColumns = 0;
};

}  // namespace mf
