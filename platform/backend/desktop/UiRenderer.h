#pragma once
// Draws the UI over the 3D view: every canvas by sort order, and within it the images and
// texts of its active objects in hierarchy order (parents before children, siblings in
// order), so later widgets cover earlier ones. Widgets on objects without a RectTransform
// are skipped; a canvas nested inside another draws its own subtree in its own turn. Each
// graphic is drawn in its colour times its tint, faded by its groups, and clipped by the masks
// above it (a scissor rectangle: masks are axis-aligned). An image whose sprite has an emblem
// gets it drawn over its shape.
//
// Images are batched: their quads gather in drawing order, each carrying its shape, colour and
// fill in its vertices, and go to the driver as one draw whenever something else must come
// between (a text, another scissor, another image file's or mesh picture's texture) and at
// the end. The order on screen is the drawing order either way.
//
// A sprite's mesh picture comes as a texture from a PictureTextures source (the 3D renderer,
// which draws it the first time it is asked); without a source it is left out.
#include "platform/backend/desktop/GlHeaders.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/desktop/GlShader.h"
#include "platform/backend/desktop/Letterbox.h"
#include "platform/backend/desktop/TextPainter.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace mf {
class GameObject;
}

namespace mf::desktop {

// Where the UI finds the texture of a mesh picture.
class PictureTextures {
 public:
  virtual ~PictureTextures() = default;
  // The picture's texture (0 when it cannot be drawn), drawn first if it was not yet; pDrewNow
  // says whether it was, which leaves the driver's state (framebuffer, viewport, program,
  // blending) as the drawing needed it.
  virtual GLuint PictureTexture(const std::shared_ptr<const MeshPicture>& pPicture,
                                bool& pDrewNow) = 0;
};

class UiRenderer {
 public:
  UiRenderer() = default;
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // pText draws the glyphs; it is shared with the world's labels and outlives this renderer's
  // use of it.
  bool Init(TextPainter* pText, std::string* pError);
  // Where mesh pictures come from; it outlives this renderer's use of it.
  void SetPictureSource(PictureTextures* pSource) { mPictures = pSource; }
  void Shutdown();
  // Expects the viewport over the whole drawable; clips to the letterboxed canvas.
  void Render(const Letterbox& pBox, int pDrawableWidth, int pDrawableHeight);

 private:
  // One corner of an image's quad: where it is and its place on the rectangle, then the
  // image's own look, the same in all six vertices of its quad (kImageVertex's attributes).
  struct ImageVertex {
    float x, y, u, v;
    float r, g, b, a;
    float width, height;                       // the rectangle in drawable pixels
    float kind, radius, softness, radialFill;  // the shape
    float startX, startY, sense;               // the radial fill's sweep
  };
  struct Texture {
    GLuint id = 0;
    bool ok = false;
  };
  // A procedural shape (or a texture) over a rectangle of drawable pixels.
  struct Shape {
    int kind = 0;  // the image program's uKind
    GLuint texture = 0;
    float radius = 0, softness = 0;  // drawable pixels
    float radialFill = 1;
    Vec2 radialStart{0, 1};
    float radialSense = 1;
  };
  void DrawTree(GameObject& pObject, const Canvas& pCanvas);
  // pColor: the graphic's colour as drawn (tint and fade groups applied); pLook: the tint with
  // the groups' fade in its alpha, for what the image carries in colours of its own (the
  // emblem).
  void DrawImage(const Image& pImage, Rect pCanvasRect, Color pColor, Color pLook);
  // The emblem's disc, which goes under the mesh picture, then the rest over it.
  void DrawEmblemDisc(const SpriteEmblem& pEmblem, Rect pDrawRect, Color pLook);
  void DrawEmblem(const SpriteEmblem& pEmblem, Rect pDrawRect, Color pLook);
  void DrawPicture(const Sprite& pSprite, Rect pDrawRect, Color pLook);
  // Puts back the state the UI draws with, after a mesh picture was drawn in the middle.
  void RestoreState();
  void DrawShape(const Shape& pShape, Rect pDrawRect, Color pColor, float pU0 = 0, float pV0 = 0,
                 float pU1 = 1, float pV1 = 1);
  void DrawText(const Text& pText, Rect pCanvasRect, Color pColor);
  // Changes the clip, drawing the images gathered under the old one first.
  void SetScissor(PixelRect pRect);
  // Draws the images gathered so far, in one call.
  void Flush();
  const Texture& TextureFor(const std::string& pPath);

  ShaderProgram mImageShader;
  TextPainter* mText = nullptr;
  GLuint mVao = 0, mVbo = 0;
  std::map<std::string, Texture> mTextures;
  std::vector<ImageVertex> mBatch;  // kept between frames: no allocation per quad once warm
  GLuint mBatchTexture = 0;         // the image file the batch samples (0: none yet)
  PictureTextures* mPictures = nullptr;
  Letterbox mBox;
  int mDrawableWidth = 0, mDrawableHeight = 0;
  PixelRect mScissor;  // what glScissor was last given
  bool mReady = false;
};

}  // namespace mf::desktop
