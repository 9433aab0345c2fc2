#include "platform/backend/desktop/UiRenderer.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>

#include "platform/backend/desktop/Shaders.h"
#include "platform/backend/desktop/TextLayout.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/ui/Font.h"
#include "platform/ui/RectTransform.h"

namespace mf::desktop {

namespace {
// Sprites are small pictures; a file this large is not one.
constexpr size_t kMaxImageBytes = 32 * 1024 * 1024;

// Corner radius of a rounded sprite in canvas pixels, before it is limited to half the
// shorter side (a short button becomes a pill).
constexpr float kCornerRadius = 24.0f;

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

bool UiRenderer::Init(std::string* pError) {
  if (!mImageShader.Build("image", shaders::kUiVertex, shaders::kImageFragment, pError))
    return false;
  if (!mTextShader.Build("text", shaders::kUiVertex, shaders::kTextFragment, pError)) return false;
  glGenVertexArrays(1, &mVao);
  glGenBuffers(1, &mVbo);
  glBindVertexArray(mVao);
  glBindBuffer(GL_ARRAY_BUFFER, mVbo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(2 * sizeof(float)));
  glBindVertexArray(0);
  mAtlas = std::make_unique<GlyphAtlas>();
  mReady = true;
  return true;
}

void UiRenderer::Shutdown() {
  if (!mReady) return;
  for (auto& [path, tex] : mTextures)
    if (tex.id) glDeleteTextures(1, &tex.id);
  mTextures.clear();
  mAtlas.reset();
  glDeleteBuffers(1, &mVbo);
  glDeleteVertexArrays(1, &mVao);
  mVao = mVbo = 0;
  mImageShader.Destroy();
  mTextShader.Destroy();
  mReady = false;
}

void UiRenderer::Render(const Letterbox& pBox, int pDrawableWidth, int pDrawableHeight) {
  if (!mReady) return;
  auto canvases = Canvas::All();
  if (canvases.empty()) return;
  mBox = pBox;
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
  mTextShader.Use();
  mTextShader.Set("uProjection", projection);
  mTextShader.Set("uTexture", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(mVao);
  for (Canvas* canvas : canvases) DrawTree(canvas->GetGameObject(), *canvas);
  glBindVertexArray(0);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
}

void UiRenderer::SetScissor(PixelRect pRect) {
  // Most widgets share their clip with the one before; only a change reaches the driver.
  if (pRect == mScissor) return;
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
        if (!hideImages) DrawImage(*image, r, DrawnColor(*image, groupAlpha));
      } else if (auto* text = dynamic_cast<Text*>(graphic)) {
        DrawText(*text, r, DrawnColor(*text, groupAlpha));
      }
    }
  }
  // A copy: drawing never changes the hierarchy, but the list is cheap to keep safe.
  std::vector<Transform*> children = pObject.GetTransform().Children();
  for (Transform* child : children) DrawTree(child->GetGameObject(), pCanvas);
}

void UiRenderer::AddQuad(std::vector<Vertex>& pOut, float pX0, float pY0, float pX1, float pY1,
                         float pU0, float pV0, float pU1, float pV1) {
  pOut.push_back({pX0, pY0, pU0, pV0});
  pOut.push_back({pX1, pY0, pU1, pV0});
  pOut.push_back({pX1, pY1, pU1, pV1});
  pOut.push_back({pX0, pY0, pU0, pV0});
  pOut.push_back({pX1, pY1, pU1, pV1});
  pOut.push_back({pX0, pY1, pU0, pV1});
}

void UiRenderer::Submit(const std::vector<Vertex>& pVertices) {
  if (pVertices.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, mVbo);
  // Orphans the previous contents so the driver need not wait for the last draw.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(pVertices.size() * sizeof(Vertex)),
               pVertices.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(pVertices.size()));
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

void UiRenderer::DrawImage(const Image& pImage, Rect pCanvasRect, Color pColor) {
  // The part of the rectangle shown, in its own 0..1 space; a radial fill is cut in the shader.
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  float radialFill = 1;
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
      case Image::FillMethod::Radial360: radialFill = fill; break;
    }
  }
  if (pColor.a <= 0) return;
  PixelRect px = mBox.ToDrawable(pCanvasRect);
  if (px.width <= 0 || px.height <= 0) return;

  int kind = 0;
  GLuint texture = 0;
  if (const auto& sprite = pImage.GetSprite()) {
    switch (sprite->GetKind()) {
      case Sprite::Kind::Solid: kind = 0; break;
      case Sprite::Kind::Rounded: kind = 1; break;
      case Sprite::Kind::Circle: kind = 2; break;
      case Sprite::Kind::File: {
        const Texture& tex = TextureFor(sprite->File());
        if (tex.ok) {
          kind = 3;
          texture = tex.id;
        }
        break;
      }
    }
  }
  mImageShader.Use();
  mImageShader.Set("uColor", pColor);
  mImageShader.Set("uKind", kind);
  mImageShader.Set("uSize", Vec2{static_cast<float>(px.width), static_cast<float>(px.height)});
  float radius = std::min(kCornerRadius * mBox.scale, 0.5f * std::min(px.width, px.height));
  mImageShader.Set("uRadius", radius);
  mImageShader.Set("uRadialFill", radialFill);
  mImageShader.Set("uRadialStart", RadialStart(pImage.GetFillOrigin()));
  mImageShader.Set("uRadialSense", pImage.FillClockwise() ? 1.0f : -1.0f);
  glBindTexture(GL_TEXTURE_2D, texture);

  // A horizontal or vertical fill shortens the quad; the texture coordinates keep their place
  // on the full rectangle, so the visible part is not stretched.
  float x = static_cast<float>(px.x), y = static_cast<float>(px.y);
  float w = static_cast<float>(px.width), h = static_cast<float>(px.height);
  std::vector<Vertex> quad;
  AddQuad(quad, x + w * u0, y + h * v0, x + w * u1, y + h * v1, u0, v0, u1, v1);
  Submit(quad);
}

void UiRenderer::DrawText(const Text& pText, Rect pCanvasRect, Color pColor) {
  if (pText.GetText().empty() || pColor.a <= 0 || pText.FontSize() <= 0) return;
  auto font = Font::Default();
  if (!font) return;
  // Laid out and rasterised at the size it covers on screen, so glyphs stay sharp at any
  // window size.
  int pixelHeight = std::max(1, static_cast<int>(std::lround(pText.FontSize() * mBox.scale)));
  Vec2 origin = mBox.CanvasToDrawable({pCanvasRect.x, pCanvasRect.y});
  Rect drawRect{origin.x, origin.y, pCanvasRect.width * mBox.scale,
                pCanvasRect.height * mBox.scale};
  TextLayout layout = LayoutText(*font, pText.GetText(), static_cast<float>(pixelHeight), drawRect,
                                 pText.Alignment());

  mTextShader.Use();
  mTextShader.Set("uColor", pColor);
  glBindTexture(GL_TEXTURE_2D, mAtlas->Texture());
  std::vector<Vertex> quads;
  bool clearedOnce = false;
  for (const PlacedGlyph& pg : layout.glyphs) {
    const GlyphAtlas::Glyph* g = mAtlas->Get(*font, pg.codepoint, pixelHeight);
    if (!g && mAtlas->Full() && !clearedOnce) {
      // Out of room: draw what this text has so far with the current contents, then start
      // the atlas afresh. Draws already issued keep the texels they were issued with.
      Submit(quads);
      quads.clear();
      mAtlas->Clear();
      clearedOnce = true;
      g = mAtlas->Get(*font, pg.codepoint, pixelHeight);
    }
    if (!g || g->width == 0) continue;
    // Whole pixels: a glyph rasterised for its size looks best unfiltered.
    float left = std::round(pg.penX) + g->xoff;
    float top = std::round(pg.baseline) - g->yoff;
    AddQuad(quads, left, top - g->height, left + g->width, top, g->u0, g->v1, g->u1, g->v0);
  }
  Submit(quads);
}

}  // namespace mf::desktop
