#include "platform/backend/desktop/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/backend/desktop/PrimitiveMeshes.h"
#include "platform/backend/desktop/Shaders.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Font.h"

namespace mf::desktop {

namespace {
// Samples a pixel of the 3D scene: enough to smooth the edges of shapes against each other and
// the sky; the UI smooths its own shapes.
constexpr int kSceneSamples = 4;

// The largest glyphs a label is rasterised at: a label this tall on screen is a camera pressed
// against it, and bigger glyphs would not fit the atlas.
constexpr int kMaxLabelPixels = 512;

// A mesh picture's texture is a sprite's: a side past this is a mistake, not a picture.
constexpr int kMaxPicturePixels = 2048;

// Scenes stay readable on their shadowed sides: a cool sky light from above, a warmer, darker
// bounce from the ground below.
constexpr Vec3 kAmbientSky{0.36f, 0.37f, 0.42f};
constexpr Vec3 kAmbientGround{0.22f, 0.20f, 0.18f};

// With no light in the scene: from above, behind the player's shoulder, like a lamp over
// the table.
Vec3 DefaultLightDirection() { return Quat::Euler({50, -30, 0}) * Vec3::Forward(); }

// The lit program's per-instance attributes (Shaders.cpp): the model matrix's four columns,
// the normal matrix's three, the colour, and unlit and dissolve together.
constexpr GLuint kModelLocation = 2;
constexpr GLuint kNormalLocation = 6;
constexpr GLuint kColorLocation = 9;
constexpr GLuint kLookLocation = 10;
constexpr GLuint kFirstInstanceLocation = kModelLocation;
constexpr GLuint kLastInstanceLocation = kLookLocation;

// Points the per-instance attributes of the bound vertex array at instance pFirst of the bound
// instance buffer. OpenGL ES 3.0 has no base instance for a draw, so each batch moves the
// pointers to its own slice instead.
void PointInstancesAt(int pFirst) {
  const GLsizei stride = sizeof(MeshInstance);
  const size_t base = static_cast<size_t>(pFirst) * sizeof(MeshInstance);
  auto at = [&](size_t pOffset) { return reinterpret_cast<void*>(base + pOffset); };
  for (GLuint col = 0; col < 4; ++col)
    glVertexAttribPointer(kModelLocation + col, 4, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(MeshInstance, model) + col * 4 * sizeof(float)));
  for (GLuint col = 0; col < 3; ++col)
    glVertexAttribPointer(kNormalLocation + col, 3, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(MeshInstance, normal) + col * 3 * sizeof(float)));
  glVertexAttribPointer(kColorLocation, 4, GL_FLOAT, GL_FALSE, stride,
                        at(offsetof(MeshInstance, color)));
  glVertexAttribPointer(kLookLocation, 2, GL_FLOAT, GL_FALSE, stride,
                        at(offsetof(MeshInstance, unlit)));
}
}  // namespace

GlRenderer::~GlRenderer() { Shutdown(); }

bool GlRenderer::Init(std::string* pError) {
  const std::string dissolving =
      std::string(shaders::kLitFragmentDissolving) + shaders::kLitFragment;
  const std::string solid = std::string(shaders::kLitFragmentSolid) + shaders::kLitFragment;
  if (!mLit.Build("lit", shaders::kLitVertex, dissolving.c_str(), pError)) return false;
  if (!mLitSolid.Build("lit solid", shaders::kLitVertex, solid.c_str(), pError)) return false;
  glGenBuffers(1, &mInstanceVbo);
  const PrimitiveMesh kinds[] = {PrimitiveMesh::Box, PrimitiveMesh::Sphere, PrimitiveMesh::Capsule,
                                 PrimitiveMesh::Cylinder, PrimitiveMesh::Plane};
  for (PrimitiveMesh kind : kinds)
    for (int detail = 0; detail < MeshDetails(kind); ++detail) {
      MeshData data = BuildPrimitive(kind, detail);
      std::vector<float> interleaved;
      interleaved.reserve(data.positions.size() * 6);
      for (size_t i = 0; i < data.positions.size(); ++i) {
        const Vec3 p = data.positions[i], n = data.normals[i];
        interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
      }
      GpuMesh& m = mMeshes[static_cast<size_t>(kind)][static_cast<size_t>(detail)];
      glGenVertexArrays(1, &m.vao);
      glGenBuffers(1, &m.vbo);
      glGenBuffers(1, &m.ebo);
      glBindVertexArray(m.vao);
      glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                   interleaved.data(), GL_STATIC_DRAW);
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
      glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                   data.indices.data(), GL_STATIC_DRAW);
      glEnableVertexAttribArray(0);
      glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                            reinterpret_cast<void*>(0));
      glEnableVertexAttribArray(1);
      glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                            reinterpret_cast<void*>(3 * sizeof(float)));
      // The rest comes from the instance buffer, one step per instance.
      glBindBuffer(GL_ARRAY_BUFFER, mInstanceVbo);
      for (GLuint loc = kFirstInstanceLocation; loc <= kLastInstanceLocation; ++loc) {
        glEnableVertexAttribArray(loc);
        glVertexAttribDivisor(loc, 1);
      }
      PointInstancesAt(0);
      glBindVertexArray(0);
      m.indexCount = static_cast<GLsizei>(data.indices.size());
    }
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  mSamples = std::max(1, std::min(kSceneSamples, static_cast<int>(maxSamples)));
  if (!mText.Init(pError)) return false;
  if (!mUi.Init(&mText, pError)) return false;
  mUi.SetPictureSource(this);
  mReady = true;
  return true;
}

void GlRenderer::ReleaseSceneTarget() {
  if (mSceneFbo) glDeleteFramebuffers(1, &mSceneFbo);
  if (mSceneColor) glDeleteRenderbuffers(1, &mSceneColor);
  if (mSceneDepth) glDeleteRenderbuffers(1, &mSceneDepth);
  mSceneFbo = mSceneColor = mSceneDepth = 0;
  mSceneWidth = mSceneHeight = 0;
}

bool GlRenderer::PrepareSceneTarget(int pWidth, int pHeight) {
  if (mSamples <= 1) return false;
  if (mSceneFbo && mSceneWidth == pWidth && mSceneHeight == pHeight) return true;
  ReleaseSceneTarget();
  glGenFramebuffers(1, &mSceneFbo);
  glGenRenderbuffers(1, &mSceneColor);
  glGenRenderbuffers(1, &mSceneDepth);
  glBindRenderbuffer(GL_RENDERBUFFER, mSceneColor);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, mSamples, GL_RGBA8, pWidth, pHeight);
  glBindRenderbuffer(GL_RENDERBUFFER, mSceneDepth);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, mSamples, GL_DEPTH_COMPONENT24, pWidth,
                                   pHeight);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, mSceneFbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, mSceneColor);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, mSceneDepth);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    // Not offered at this size or at all: draw the scene unsmoothed from now on.
    Log::Warning("desktop: no multisampled target for the scene; its edges stay unsmoothed");
    ReleaseSceneTarget();
    mSamples = 1;
    return false;
  }
  mSceneWidth = pWidth;
  mSceneHeight = pHeight;
  return true;
}

void GlRenderer::Shutdown() {
  ReleaseSceneTarget();
  for (auto& [key, entry] : mPictures)
    if (entry.texture) glDeleteTextures(1, &entry.texture);
  mPictures.clear();
  mUi.Shutdown();
  mText.Shutdown();
  for (auto& details : mMeshes)
    for (GpuMesh& m : details) {
      if (m.vao) glDeleteVertexArrays(1, &m.vao);
      if (m.vbo) glDeleteBuffers(1, &m.vbo);
      if (m.ebo) glDeleteBuffers(1, &m.ebo);
      m = GpuMesh{};
    }
  if (mInstanceVbo) glDeleteBuffers(1, &mInstanceVbo);
  mInstanceVbo = 0;
  mLit.Destroy();
  mLitSolid.Destroy();
  mReady = false;
}

void GlRenderer::RenderFrame(int pDrawableWidth, int pDrawableHeight) {
  if (!mReady || pDrawableWidth <= 0 || pDrawableHeight <= 0) return;
  ForgetLostPictures();
  // The pictures asked for ahead, before anything of the frame is drawn.
  for (const auto& picture : MeshPicture::TakePrepared()) {
    bool drewNow = false;
    PictureTexture(picture, drewNow);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  const bool smoothed = PrepareSceneTarget(pDrawableWidth, pDrawableHeight);
  if (smoothed) glBindFramebuffer(GL_FRAMEBUFFER, mSceneFbo);
  // The bars: the whole drawable black, whatever the cameras cover afterwards.
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, pDrawableWidth, pDrawableHeight);
  glClearColor(0, 0, 0, 1);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  Letterbox box = Letterbox::Fit(pDrawableWidth, pDrawableHeight);
  const std::vector<Camera*> cameras = Camera::AllCameras();
  if (!cameras.empty()) UploadInstances(cameras, box);
  for (const Camera* camera : cameras) DrawCamera(*camera, box, pDrawableWidth, pDrawableHeight);
  if (smoothed) {
    // Resolved into the window's buffer; the UI then draws there at one sample a pixel.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, mSceneFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, pDrawableWidth, pDrawableHeight, 0, 0, pDrawableWidth, pDrawableHeight,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  mUi.Render(box, pDrawableWidth, pDrawableHeight);
  glViewport(0, 0, pDrawableWidth, pDrawableHeight);
}

void GlRenderer::UploadInstances(const std::vector<Camera*>& pCameras, const Letterbox& pBox) {
  mViews.clear();
  for (const Camera* camera : pCameras) {
    const PixelRect vp = pBox.ViewportToDrawable(camera->Viewport());
    if (vp.width <= 0 || vp.height <= 0) continue;
    mViews.push_back({camera->ViewMatrix(),
                      vp.height / (2.0f * std::tan(camera->FieldOfView() * kDeg2Rad * 0.5f)),
                      camera->NearClip()});
  }
  mBatches.Gather(MeshRenderer::Visible(), mViews);
  const auto& instances = mBatches.Instances();
  glBindBuffer(GL_ARRAY_BUFFER, mInstanceVbo);
  // Orphans last frame's contents so the driver need not wait for its draws.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance)),
               instances.empty() ? nullptr : instances.data(), GL_STREAM_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void GlRenderer::DrawCamera(const Camera& pCamera, const Letterbox& pBox, int pDrawableWidth,
                            int pDrawableHeight) {
  PixelRect vp = pBox.ViewportToDrawable(pCamera.Viewport());
  if (vp.width <= 0 || vp.height <= 0) return;
  // The picture where the viewport puts it, painted only inside the canvas: a viewport reaching
  // past the canvas (a shake) moves the picture instead of squeezing it into what is left.
  const PixelRect place = pBox.ViewportPlacement(pCamera.Viewport());
  glViewport(place.x, place.y, place.width, place.height);
  // The clear must stay inside the viewport: glClear ignores the viewport, not the scissor.
  glEnable(GL_SCISSOR_TEST);
  glScissor(vp.x, vp.y, vp.width, vp.height);
  Color clear = pCamera.ClearColor();
  glClearColor(clear.r, clear.g, clear.b, clear.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // Per batch (MeshBatches says which may skip their back faces). The mirror in the view
  // matrix flips winding, so the meshes' counter-clockwise front faces reach the window
  // clockwise.
  glDisable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

  Vec3 lightDir = DefaultLightDirection();
  Vec3 lightColor{1, 1, 1};
  if (const Light* light = Light::Main()) {
    lightDir = light->GetTransform().Forward();
    Color c = light->LightColor();
    lightColor = Vec3{c.r, c.g, c.b} * light->Intensity();
  }
  DrawBatches(mBatches, pCamera.ProjectionMatrix() * pCamera.ViewMatrix(),
              pCamera.GetTransform().Position(), lightDir, lightColor);
  glBindVertexArray(0);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  DrawLabels(pCamera, pBox, vp, pDrawableWidth, pDrawableHeight);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::DrawBatches(const MeshBatches& pBatches, const Mat4& pViewProjection, Vec3 pEye,
                             Vec3 pLightDirection, Vec3 pLightColor) {
  for (ShaderProgram* program : {&mLitSolid, &mLit}) {
    program->Use();
    program->Set("uViewProjection", pViewProjection);
    program->Set("uLightDirection", Normalize(pLightDirection));
    program->Set("uLightColor", pLightColor);
    program->Set("uAmbientSky", kAmbientSky);
    program->Set("uAmbientGround", kAmbientGround);
    program->Set("uCameraPosition", pEye);
  }
  const ShaderProgram* inUse = &mLit;

  glBindBuffer(GL_ARRAY_BUFFER, mInstanceVbo);
  for (const MeshBatch& batch : pBatches.Batches()) {
    const GpuMesh& mesh =
        mMeshes[static_cast<size_t>(batch.mesh)][static_cast<size_t>(batch.detail)];
    if (!mesh.vao || batch.count <= 0) continue;
    if (batch.cullBack)
      glEnable(GL_CULL_FACE);
    else
      glDisable(GL_CULL_FACE);
    ShaderProgram& program = batch.dissolves ? mLit : mLitSolid;
    if (inUse != &program) {
      program.Use();
      inUse = &program;
    }
    glBindVertexArray(mesh.vao);
    PointInstancesAt(batch.first);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, batch.count);
  }
}

void GlRenderer::ForgetLostPictures() {
  for (auto it = mPictures.begin(); it != mPictures.end();) {
    if (it->second.picture.expired()) {
      if (it->second.texture) glDeleteTextures(1, &it->second.texture);
      it = mPictures.erase(it);
    } else {
      ++it;
    }
  }
}

GLuint GlRenderer::PictureTexture(const std::shared_ptr<const MeshPicture>& pPicture,
                                  bool& pDrewNow) {
  pDrewNow = false;
  if (!mReady || !pPicture) return 0;
  auto it = mPictures.find(pPicture.get());
  if (it != mPictures.end()) {
    if (it->second.picture.lock() == pPicture) return it->second.texture;
    // Another picture, made where a lost one was.
    if (it->second.texture) glDeleteTextures(1, &it->second.texture);
    mPictures.erase(it);
  }
  pDrewNow = true;
  const GLuint texture = DrawPicture(*pPicture);
  // Remembered even when it failed: one warning, not one a frame.
  mPictures[pPicture.get()] = {pPicture, texture};
  return texture;
}

GLuint GlRenderer::DrawPicture(const MeshPicture& pPicture) {
  const int n = std::clamp(pPicture.pixels, 1, kMaxPicturePixels);
  GLuint texture = 0, target = 0, samples = 0, color = 0, depth = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, n, n, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenFramebuffers(1, &target);
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  // Smoothed as the scene is: drawn at its samples, then resolved into the texture.
  glGenRenderbuffers(1, &depth);
  glBindRenderbuffer(GL_RENDERBUFFER, depth);
  if (mSamples > 1) {
    glGenFramebuffers(1, &samples);
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, mSamples, GL_RGBA8, n, n);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, mSamples, GL_DEPTH_COMPONENT24, n, n);
    glBindFramebuffer(GL_FRAMEBUFFER, samples);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
  } else {
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, n, n);
  }
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (complete) {
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, n, n);
    glClearColor(0, 0, 0, 0);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glFrontFace(GL_CW);  // the view's mirror, as for the scene's cameras
    glCullFace(GL_BACK);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const Mat4 view = pPicture.ViewMatrix();
    const float focal =
        static_cast<float>(n) / (2.0f * std::tan(pPicture.fieldOfView * kDeg2Rad * 0.5f));
    mPictureBatches.Gather(pPicture.parts, {{view, focal, pPicture.nearClip}});
    const auto& instances = mPictureBatches.Instances();
    glBindBuffer(GL_ARRAY_BUFFER, mInstanceVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance)),
                 instances.empty() ? nullptr : instances.data(), GL_STREAM_DRAW);
    const Color c = pPicture.lightColor;
    DrawBatches(mPictureBatches, pPicture.ProjectionMatrix() * view, pPicture.cameraPosition,
                pPicture.lightDirection, Vec3{c.r, c.g, c.b});
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    if (samples) {
      glBindFramebuffer(GL_READ_FRAMEBUFFER, samples);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
      glBlitFramebuffer(0, 0, n, n, 0, 0, n, n, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    glGenerateMipmap(GL_TEXTURE_2D);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glDeleteFramebuffers(1, &target);
  if (samples) glDeleteFramebuffers(1, &samples);
  if (color) glDeleteRenderbuffers(1, &color);
  glDeleteRenderbuffers(1, &depth);
  if (!complete) {
    Log::Warning("desktop: no target to draw a mesh picture into; its sprite shows none");
    glDeleteTextures(1, &texture);
    return 0;
  }
  return texture;
}

void GlRenderer::DrawLabels(const Camera& pCamera, const Letterbox& pBox, PixelRect pViewport,
                            int pDrawableWidth, int pDrawableHeight) {
  std::vector<TextMesh*> labels = TextMesh::Visible();
  if (labels.empty()) return;
  auto font = Font::Default();
  if (!font) return;
  // A label faces the camera, so it lies in a plane parallel to the picture: its perspective
  // image is the flat text scaled by the depth of its anchor. It is therefore laid out in
  // drawable pixels around the anchor's projection, at the size its character height has at
  // that depth, and drawn with sharp glyphs of that very size.
  struct Placed {
    const TextMesh* label;
    Vec2 at;  // drawable pixels
    float depth;
    int pixels;
  };
  std::vector<Placed> placed;
  const Mat4 view = pCamera.ViewMatrix();
  const float pixelsPerUnitAtOne =
      pViewport.height / (2.0f * std::tan(pCamera.FieldOfView() * kDeg2Rad * 0.5f));
  for (const TextMesh* label : labels) {
    if (label->GetText().empty() || !(label->CharacterSize() > 0) || label->GetColor().a <= 0)
      continue;
    Vec3 anchor = label->GetTransform().Position();
    float depth = -view.TransformPoint(anchor).z;
    // Behind the camera or past its far plane the anchor has no place in the picture.
    if (!(depth >= pCamera.NearClip()) || depth > pCamera.FarClip()) continue;
    float pixels = label->CharacterSize() * pixelsPerUnitAtOne / depth;
    if (!(pixels >= 0.5f)) continue;  // smaller than a pixel: nothing to read
    Vec3 screen = pCamera.WorldToScreenPoint(anchor);
    placed.push_back({label, pBox.CanvasToDrawable({screen.x, screen.y}), depth,
                      std::clamp(static_cast<int>(std::lround(pixels)), 1, kMaxLabelPixels)});
  }
  // Far ones first, so a nearer label covers a farther one where they overlap.
  std::stable_sort(placed.begin(), placed.end(),
                   [](const Placed& a, const Placed& b) { return a.depth > b.depth; });
  // The painter draws in drawable pixels over the whole drawable; the scissor keeps the labels
  // inside this camera's viewport.
  glViewport(0, 0, pDrawableWidth, pDrawableHeight);
  mText.Begin(pDrawableWidth, pDrawableHeight);
  for (const Placed& p : placed)
    mText.Draw(*font, p.label->GetText(), p.pixels, {p.at.x, p.at.y, 0, 0},
               TextAnchor::MiddleCenter, p.label->GetColor());
}

}  // namespace mf::desktop
