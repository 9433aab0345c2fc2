#include "platform/backend/desktop/UiRenderer.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>

#include "platform/backend/desktop/Shaders.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Font.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"

namespace mf::desktop {

namespace {
// Sprites are small pictures; a file this large is not one.
constexpr size_t kMaxImageBytes = 32 * 1024 * 1024;

// The image program's shape kinds; an icon is kShapeIcon plus its number.
constexpr int kShapeSolid = 0, kShapeRounded = 1, kShapeCircle = 2, kShapeTexture = 3,
              kShapeStar = 4, kShapePicture = 5, kShapeSilhouette = 6, kShapeIcon = 7;

// An emblem's marks keep a quarter of a mark between them, and its rows a fifth.
constexpr float kMarkGap = 0.25f;
constexpr float kRowGap = 0.2f;
// Between the glyphs and the first row of marks, in parts of the shorter side.
constexpr float kGlyphToMarks = 0.04f;

PixelRect Intersect(PixelRect a, PixelRect b) {
  int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// What a graphic shows: its colour times its tint (a button's look), its alpha faded by the
// groups above it.
Color DrawnColor(const Graphic& pGraphic, float pGroupAlpha) {
  Color c = pGraphic.GetColor(), t = pGraphic.Tint();
  return {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a * pGroupAlpha};
}

Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// A unit direction in the image's 0..1 space, from the centre towards the side the radial fill
// starts at.
Vec2 RadialStart(Image::FillOrigin pOrigin) {
  switch (pOrigin) {
    case Image::FillOrigin::Top: return {0, 1};
    case Image::FillOrigin::Right: return {1, 0};
    case Image::FillOrigin::Bottom: return {0, -1};
    case Image::FillOrigin::Left: return {-1, 0};
  }
  return {0, 1};
}
}  // namespace

UiRenderer::~UiRenderer() { Shutdown(); }

bool UiRenderer::Init(TextPainter* pText, std::string* pError) {
  mText = pText;
  if (!mImageShader.Build("image", shaders::kImageVertex, shaders::kImageFragment, pError))
    return false;
  glGenVertexArrays(1, &mVao);
  glGenBuffers(1, &mVbo);
  glBindVertexArray(mVao);
  glBindBuffer(GL_ARRAY_BUFFER, mVbo);
  // Position, place, colour, size, shape, sweep: kImageVertex's locations 0 to 5.
  const struct {
    GLint size;
    size_t offset;
  } attributes[] = {{2, offsetof(ImageVertex, x)},    {2, offsetof(ImageVertex, u)},
                    {4, offsetof(ImageVertex, r)},    {2, offsetof(ImageVertex, width)},
                    {4, offsetof(ImageVertex, kind)}, {3, offsetof(ImageVertex, startX)}};
  for (GLuint i = 0; i < std::size(attributes); ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, attributes[i].size, GL_FLOAT, GL_FALSE, sizeof(ImageVertex),
                          reinterpret_cast<void*>(attributes[i].offset));
  }
  glBindVertexArray(0);
  mReady = true;
  return true;
}

void UiRenderer::Shutdown() {
  if (!mReady) return;
  for (auto& [path, tex] : mTextures)
    if (tex.id) glDeleteTextures(1, &tex.id);
  mTextures.clear();
  glDeleteBuffers(1, &mVbo);
  glDeleteVertexArrays(1, &mVao);
  mVao = mVbo = 0;
  mImageShader.Destroy();
  mText = nullptr;
  mReady = false;
}

void UiRenderer::Render(const Letterbox& pBox, int pDrawableWidth, int pDrawableHeight) {
  if (!mReady) return;
  auto canvases = Canvas::All();
  if (canvases.empty()) return;
  mBox = pBox;
  mDrawableWidth = pDrawableWidth;
  mDrawableHeight = pDrawableHeight;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Straight (not premultiplied) alpha; the destination alpha only ever grows, so what is
  // under a translucent widget never turns see-through.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_SCISSOR_TEST);
  // The cameras moved the scissor since the last frame's UI.
  mScissor = PixelRect{-1, -1, -1, -1};
  SetScissor(pBox.area);
  glViewport(0, 0, pDrawableWidth, pDrawableHeight);
  Mat4 projection = Mat4::Ortho(0, static_cast<float>(pDrawableWidth), 0,
                                static_cast<float>(pDrawableHeight), -1, 1);
  mImageShader.Use();
  mImageShader.Set("uProjection", projection);
  mImageShader.Set("uTexture", 0);
  mText->Begin(pDrawableWidth, pDrawableHeight);
  glActiveTexture(GL_TEXTURE0);
  mBatch.clear();
  mBatchTexture = 0;
  for (Canvas* canvas : canvases) DrawTree(canvas->GetGameObject(), *canvas);
  Flush();
  glBindVertexArray(0);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
}

void UiRenderer::RestoreState() {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, mDrawableWidth, mDrawableHeight);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_SCISSOR_TEST);
  glScissor(mScissor.x, mScissor.y, mScissor.width, mScissor.height);
  glBindVertexArray(0);
  glActiveTexture(GL_TEXTURE0);
}

void UiRenderer::SetScissor(PixelRect pRect) {
  // Most widgets share their clip with the one before; only a change reaches the driver.
  if (pRect == mScissor) return;
  Flush();
  glScissor(pRect.x, pRect.y, pRect.width, pRect.height);
  mScissor = pRect;
}

void UiRenderer::DrawTree(GameObject& pObject, const Canvas& pCanvas) {
  if (!pObject.ActiveSelf()) return;
  if (&pObject != &pCanvas.GetGameObject()) {
    auto* nested = pObject.GetComponent<Canvas>();
    if (nested && nested->IsEnabled()) return;
  }
  if (auto* rect = dynamic_cast<RectTransform*>(&pObject.GetTransform())) {
    // The masks above (and on) this object clip it and everything below it, inside the
    // canvas's place in the window. Nothing below a mask reaches past it, so an empty clip
    // ends the subtree.
    PixelRect clip = Intersect(mBox.ToDrawable(Mask::ClipRect(pObject, true)), mBox.area);
    if (clip.width <= 0 || clip.height <= 0) return;
    SetScissor(clip);
    bool hideImages = false;
    for (const Mask* mask : pObject.GetComponents<Mask>())
      if (mask->IsEnabled() && !mask->ShowMaskGraphic()) hideImages = true;
    Rect r = rect->CanvasRect();
    float groupAlpha = -1;  // worked out at the first graphic: most objects have none
    for (Component* c : pObject.GetComponents<Component>()) {
      if (!c->IsEnabled()) continue;
      auto* graphic = dynamic_cast<Graphic*>(c);
      if (!graphic) continue;
      if (groupAlpha < 0) groupAlpha = CanvasGroup::EffectiveAlpha(pObject);
      if (auto* image = dynamic_cast<Image*>(graphic)) {
        if (hideImages) continue;
        Color look = image->Tint();
        look.a *= groupAlpha;
        DrawImage(*image, r, DrawnColor(*image, groupAlpha), look);
      } else if (auto* text = dynamic_cast<Text*>(graphic)) {
        DrawText(*text, r, DrawnColor(*text, groupAlpha));
      }
    }
  }
  // A copy: drawing never changes the hierarchy, but the list is cheap to keep safe.
  std::vector<Transform*> children = pObject.GetTransform().Children();
  for (Transform* child : children) DrawTree(child->GetGameObject(), pCanvas);
}

void UiRenderer::Flush() {
  if (mBatch.empty()) return;
  // The text painter uses its own program and vertex array between batches.
  mImageShader.Use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, mBatchTexture);
  glBindVertexArray(mVao);
  glBindBuffer(GL_ARRAY_BUFFER, mVbo);
  // Orphans the previous contents so the driver need not wait for the last draw.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mBatch.size() * sizeof(ImageVertex)),
               mBatch.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(mBatch.size()));
  mBatch.clear();
  mBatchTexture = 0;
}

const UiRenderer::Texture& UiRenderer::TextureFor(const std::string& pPath) {
  auto it = mTextures.find(pPath);
  if (it != mTextures.end()) return it->second;
  Texture tex;
  int w = 0, h = 0, channels = 0;
  // Through the bounded reader, so a FIFO or a device named as an image cannot hang the frame.
  std::string bytes, why;
  unsigned char* pixels = nullptr;
  if (ReadWholeFile(pPath, bytes, &why, kMaxImageBytes) == ReadStatus::Ok) {
    pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                   static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!pixels) why = stbi_failure_reason() ? stbi_failure_reason() : "unknown reason";
  } else if (why.empty()) {
    why = "there is no such file";
  }
  if (!pixels) {
    // Remembered as failed: one warning, and the image draws as a plain rectangle.
    Log::Warning("sprite image \"" + pPath + "\" could not be loaded (" + why +
                 "); drawing it as a solid");
  } else {
    glGenTextures(1, &tex.id);
    glBindTexture(GL_TEXTURE_2D, tex.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    stbi_image_free(pixels);
    tex.ok = true;
  }
  return mTextures.emplace(pPath, tex).first->second;
}

void UiRenderer::DrawImage(const Image& pImage, Rect pCanvasRect, Color pColor, Color pLook) {
  // The part of the rectangle shown, in its own 0..1 space; a radial fill is cut in the shader.
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  Shape shape;
  if (pImage.GetType() == Image::Type::Filled) {
    float fill = pImage.FillAmount();
    if (fill <= 0) return;
    // An origin that does not belong to the method (a horizontal fill from the top) counts as
    // the method's first one, as if it had never been set.
    const Image::FillOrigin origin = pImage.GetFillOrigin();
    switch (pImage.GetFillMethod()) {
      case Image::FillMethod::Horizontal:
        if (origin == Image::FillOrigin::Right)
          u0 = 1 - fill;
        else
          u1 = fill;
        break;
      case Image::FillMethod::Vertical:
        if (origin == Image::FillOrigin::Top)
          v0 = 1 - fill;
        else
          v1 = fill;
        break;
      case Image::FillMethod::Radial360: shape.radialFill = fill; break;
    }
  }
  if (pColor.a <= 0) return;
  PixelRect px = mBox.ToDrawable(pCanvasRect);
  if (px.width <= 0 || px.height <= 0) return;
  Rect drawRect{static_cast<float>(px.x), static_cast<float>(px.y), static_cast<float>(px.width),
                static_cast<float>(px.height)};

  const auto& sprite = pImage.GetSprite();
  float cornerRadius = Sprite::kDefaultCornerRadius;
  if (sprite) {
    cornerRadius = sprite->CornerRadius();
    shape.softness = sprite->Softness() * mBox.scale;
    switch (sprite->GetKind()) {
      case Sprite::Kind::Solid: shape.kind = kShapeSolid; break;
      case Sprite::Kind::Rounded: shape.kind = kShapeRounded; break;
      case Sprite::Kind::Circle: shape.kind = kShapeCircle; break;
      case Sprite::Kind::Star: shape.kind = kShapeStar; break;
      case Sprite::Kind::Icon: shape.kind = kShapeIcon + static_cast<int>(sprite->GetIcon()); break;
      case Sprite::Kind::File: {
        const Texture& tex = TextureFor(sprite->File());
        if (tex.ok) {
          shape.kind = kShapeTexture;
          shape.texture = tex.id;
        }
        break;
      }
    }
  }
  shape.radius =
      std::min(cornerRadius * mBox.scale, 0.5f * std::min(drawRect.width, drawRect.height));
  shape.radialStart = RadialStart(pImage.GetFillOrigin());
  shape.radialSense = pImage.FillClockwise() ? 1.0f : -1.0f;
  DrawShape(shape, drawRect, pColor, u0, v0, u1, v1);
  if (!sprite) return;
  const SpriteEmblem* emblem = sprite->Emblem();
  if (emblem) DrawEmblemDisc(*emblem, drawRect, pLook);
  if (sprite->Picture()) DrawPicture(*sprite, drawRect, pLook);
  if (emblem) DrawEmblem(*emblem, drawRect, pLook);
}

void UiRenderer::DrawPicture(const Sprite& pSprite, Rect pDrawRect, Color pLook) {
  if (!mPictures || pLook.a <= 0) return;
  bool drewNow = false;
  // What is gathered goes out first: drawing the picture now takes the driver elsewhere.
  Flush();
  const GLuint texture = mPictures->PictureTexture(pSprite.Picture(), drewNow);
  if (drewNow) RestoreState();
  if (texture == 0) return;
  const float side = std::min(pDrawRect.width, pDrawRect.height);
  Shape shape;
  const Color silhouette = pSprite.SilhouetteColor();
  shape.kind = silhouette.a > 0 ? kShapeSilhouette : kShapePicture;
  shape.texture = texture;
  // A round medal's picture stays inside its disc (the circle itself without one).
  if (pSprite.GetKind() == Sprite::Kind::Circle) {
    const SpriteEmblem* emblem = pSprite.Emblem();
    const bool disc = emblem && emblem->discColor.a > 0 && emblem->discSize > 0;
    shape.radius = 0.5f * side * (disc ? emblem->discSize : 1.0f);
  }
  const Rect square{pDrawRect.x + (pDrawRect.width - side) * 0.5f,
                    pDrawRect.y + (pDrawRect.height - side) * 0.5f, side, side};
  DrawShape(shape, square, silhouette.a > 0 ? Times(silhouette, pLook) : pLook);
}

void UiRenderer::DrawShape(const Shape& pShape, Rect pDrawRect, Color pColor, float pU0, float pV0,
                           float pU1, float pV1) {
  if (pColor.a <= 0 || pDrawRect.width <= 0 || pDrawRect.height <= 0) return;
  // Only an image file samples the texture: the procedural shapes join any batch, a picture
  // only one of its own file or none yet.
  if (pShape.texture != 0) {
    if (mBatchTexture != 0 && mBatchTexture != pShape.texture) Flush();
    mBatchTexture = pShape.texture;
  }

  // A horizontal or vertical fill shortens the quad; the texture coordinates keep their place
  // on the full rectangle, so the visible part is not stretched.
  const float x = pDrawRect.x, y = pDrawRect.y, w = pDrawRect.width, h = pDrawRect.height;
  // A soft edge fades over its width centred on the shape's edge, so the quad grows by half of
  // it wherever it ends at the rectangle (a side cut short by a fill keeps its cut).
  float u0 = pU0, v0 = pV0, u1 = pU1, v1 = pV1;
  const bool procedural = pShape.kind == kShapeRounded || pShape.kind == kShapeCircle ||
                          pShape.kind == kShapeStar || pShape.kind >= kShapeIcon;
  if (procedural && pShape.softness > 0) {
    const float du = 0.5f * pShape.softness / w, dv = 0.5f * pShape.softness / h;
    if (u0 <= 0) u0 = -du;
    if (v0 <= 0) v0 = -dv;
    if (u1 >= 1) u1 = 1 + du;
    if (v1 >= 1) v1 = 1 + dv;
  }
  const float x0 = x + w * u0, y0 = y + h * v0, x1 = x + w * u1, y1 = y + h * v1;
  auto corner = [&](float pX, float pY, float pU, float pV) {
    mBatch.push_back({pX, pY, pU, pV, pColor.r, pColor.g, pColor.b, pColor.a, w, h,
                      static_cast<float>(pShape.kind), pShape.radius, pShape.softness,
                      pShape.radialFill, pShape.radialStart.x, pShape.radialStart.y,
                      pShape.radialSense});
  };
  corner(x0, y0, u0, v0);
  corner(x1, y0, u1, v0);
  corner(x1, y1, u1, v1);
  corner(x0, y0, u0, v0);
  corner(x1, y1, u1, v1);
  corner(x0, y1, u0, v1);
}

void UiRenderer::DrawEmblemDisc(const SpriteEmblem& pEmblem, Rect pDrawRect, Color pLook) {
  if (pLook.a <= 0 || !(pEmblem.discColor.a > 0 && pEmblem.discSize > 0)) return;
  const float side = std::min(pDrawRect.width, pDrawRect.height);
  const float d = pEmblem.discSize * side;
  Shape disc;
  disc.kind = kShapeCircle;
  // Behind the whole emblem, centred on the shape (the glyphs move up to make room for marks).
  DrawShape(disc,
            {pDrawRect.x + (pDrawRect.width - d) * 0.5f,
             pDrawRect.y + (pDrawRect.height - d) * 0.5f, d, d},
            Times(pEmblem.discColor, pLook));
}

void UiRenderer::DrawEmblem(const SpriteEmblem& pEmblem, Rect pDrawRect, Color pLook) {
  if (pLook.a <= 0) return;
  const float side = std::min(pDrawRect.width, pDrawRect.height);
  // The glyphs and marks stand round `at`; the disc is the image's own middle.
  const float cx = pDrawRect.x + pDrawRect.width * pEmblem.at.x;
  const float cy = pDrawRect.y + pDrawRect.height * pEmblem.at.y;
  const int marks = std::max(0, pEmblem.marks);
  const int perRow = pEmblem.marksPerRow > 0 ? pEmblem.marksPerRow : std::max(1, marks);
  const int rows = (marks + perRow - 1) / perRow;
  const float mark = std::max(0.0f, pEmblem.markSize) * side;
  const bool hasGlyphs = !pEmblem.glyphs.empty() && pEmblem.glyphSize > 0;
  const float glyphHeight = hasGlyphs ? pEmblem.glyphSize * side : 0.0f;
  // The glyphs over the rows of marks, the whole stack centred on the rectangle.
  const float marksHeight = rows > 0 ? rows * mark + (rows - 1) * mark * kRowGap : 0.0f;
  const float gap = hasGlyphs && rows > 0 ? kGlyphToMarks * side : 0.0f;
  const float stackTop = cy + (glyphHeight + gap + marksHeight) * 0.5f;
  const float glyphCentre = stackTop - glyphHeight * 0.5f;

  if (pEmblem.badgeColor.a > 0 && pEmblem.badgeSize > 0) {
    Shape plate;
    plate.kind = kShapeCircle;
    const float d = pEmblem.badgeSize * side;
    const float rim = d + 2 * std::max(0.0f, pEmblem.badgeRim) * side;
    if (pEmblem.badgeRimColor.a > 0 && rim > d)
      DrawShape(plate, {cx - rim * 0.5f, cy - rim * 0.5f, rim, rim},
                Times(pEmblem.badgeRimColor, pLook));
    DrawShape(plate, {cx - d * 0.5f, cy - d * 0.5f, d, d}, Times(pEmblem.badgeColor, pLook));
  }
  if (hasGlyphs) {
    if (auto font = Font::Default()) {
      Flush();  // the disc goes under the glyphs
      int pixels = std::max(1, static_cast<int>(std::lround(glyphHeight)));
      mText->Draw(*font, pEmblem.glyphs, pixels, {cx, glyphCentre, 0, 0}, TextAnchor::MiddleCenter,
                  Times(pEmblem.glyphColor, pLook));
    }
  }
  if (rows > 0 && mark > 0) {
    Shape shape;
    shape.kind = pEmblem.markShape == SpriteEmblem::Mark::Star ? kShapeStar : kShapeCircle;
    const Color color = Times(pEmblem.markColor, pLook);
    float rowTop = stackTop - glyphHeight - gap;
    for (int row = 0; row < rows; ++row) {
      const int inRow = std::min(perRow, marks - row * perRow);
      const float rowWidth = inRow * mark + (inRow - 1) * mark * kMarkGap;
      float x = cx - rowWidth * 0.5f;
      for (int i = 0; i < inRow; ++i, x += mark * (1 + kMarkGap))
        DrawShape(shape, {x, rowTop - mark, mark, mark}, color);
      rowTop -= mark * (1 + kRowGap);
    }
  }
}

void UiRenderer::DrawText(const Text& pText, Rect pCanvasRect, Color pColor) {
  if (pText.GetText().empty() || pColor.a <= 0 || pText.FontSize() <= 0) return;
  auto font = Font::Default();
  if (!font) return;
  // Laid out and rasterised at the size it covers on screen, so glyphs stay sharp at any
  // window size.
  int pixelHeight = std::max(1, static_cast<int>(std::lround(pText.DrawnFontSize() * mBox.scale)));
  Vec2 origin = mBox.CanvasToDrawable({pCanvasRect.x, pCanvasRect.y});
  Rect drawRect{origin.x, origin.y, pCanvasRect.width * mBox.scale,
                pCanvasRect.height * mBox.scale};
  Flush();  // what was drawn before the text goes under it
  mText->Draw(*font, pText.GetText(), pixelHeight, drawRect, pText.Alignment(), pColor);
}

}  // namespace mf::desktop
