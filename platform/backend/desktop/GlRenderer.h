#pragma once
// Renders one frame of the scene into the current OpenGL 3.3 core context: black bars, then
// for each camera in depth order its viewport cleared, every visible mesh drawn lit by the
// main light and the world's labels (TextMesh) over them, then the UI on top. The meshes are
// gathered once a frame into one instance buffer and drawn one call per batch (MeshBatches),
// for every camera.
//
// It also draws mesh pictures (MeshPicture: a unit's portrait) into textures of their own, each
// once: those asked for ahead (MeshPicture::Prepare) at the start of the next frame, any other
// the first time the UI shows it. A texture is let go once its picture is gone.
#include "platform/backend/desktop/GlHeaders.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/desktop/GlShader.h"
#include "platform/backend/desktop/Letterbox.h"
#include "platform/backend/desktop/MeshBatches.h"
#include "platform/backend/desktop/TextPainter.h"
#include "platform/backend/desktop/UiRenderer.h"

namespace mf {
class Camera;
}

namespace mf::desktop {

class GlRenderer : public PictureTextures {
 public:
  GlRenderer() = default;
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Compiles the programs and uploads the primitives; false with a reason.
  bool Init(std::string* pError);
  void Shutdown();
  void RenderFrame(int pDrawableWidth, int pDrawableHeight);
  // Samples per pixel the 3D scene is drawn with (1: not smoothed).
  int SceneSamples() const { return mSamples; }
  // PictureTextures: the texture of pPicture, drawn now if it has none yet.
  GLuint PictureTexture(const std::shared_ptr<const MeshPicture>& pPicture,
                        bool& pDrewNow) override;

 private:
  struct GpuMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei indexCount = 0;
  };
  // The frame's instances, gathered and sent to the driver once for all cameras (each round
  // renderer at the detail the largest of its pictures in pCameras needs).
  void UploadInstances(const std::vector<Camera*>& pCameras, const Letterbox& pBox);
  void DrawCamera(const Camera& pCamera, const Letterbox& pBox, int pDrawableWidth,
                  int pDrawableHeight);
  // The batches of pBatches (already in the instance buffer) as seen through pViewProjection from
  // pEye, lit by a light travelling along pLightDirection.
  void DrawBatches(const MeshBatches& pBatches, const Mat4& pViewProjection, Vec3 pEye,
                   Vec3 pLightDirection, Vec3 pLightColor);
  // Draws pPicture into a new texture with its mipmaps; 0 when the driver gives no target.
  GLuint DrawPicture(const MeshPicture& pPicture);
  // Lets go of the textures whose pictures are gone.
  void ForgetLostPictures();
  void DrawLabels(const Camera& pCamera, const Letterbox& pBox, PixelRect pViewport,
                  int pDrawableWidth, int pDrawableHeight);

  // The scene's own multisampled target, resolved into the window before the UI; false when
  // the driver cannot give one (the scene then goes straight to the window, unsmoothed).
  bool PrepareSceneTarget(int pWidth, int pHeight);
  void ReleaseSceneTarget();

  ShaderProgram mLit;       // with the dissolve
  ShaderProgram mLitSolid;  // the same without it, for batches where nothing dissolves
  int mSamples = 1;
  GLuint mSceneFbo = 0, mSceneColor = 0, mSceneDepth = 0;
  int mSceneWidth = 0, mSceneHeight = 0;
  std::array<std::array<GpuMesh, kMeshDetails>, 5> mMeshes{};  // by kind, then detail
  std::vector<MeshView> mViews;
  GLuint mInstanceVbo = 0;
  MeshBatches mBatches;
  MeshBatches mPictureBatches;
  struct PictureEntry {
    std::weak_ptr<const MeshPicture> picture;  // a new picture at a freed address is not this one
    GLuint texture = 0;
  };
  std::map<const MeshPicture*, PictureEntry> mPictures;
  TextPainter mText;  // before the UI, which borrows it
  UiRenderer mUi;
  bool mReady = false;
};

}  // namespace mf::desktop
