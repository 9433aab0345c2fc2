#pragma once
// A still picture of meshes: what to draw (primitives placed and coloured as mesh renderers
// would draw them), from where (a camera of its own, looking down its forward axis) and in
// which light. A renderer that can draw (the desktop's) draws it once into a square texture of
// `pixels` a side, on a clear background, and a sprite shows that texture (Sprite::Picture); the
// headless backend draws nothing. Plain data, so the objects a picture was taken from may be
// gone long before it is drawn.
#include <memory>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/MeshRenderer.h"

namespace mf {

class GameObject;

struct MeshPicturePart {
  PrimitiveMesh mesh = PrimitiveMesh::Box;
  Mat4 model;  // the part's place in the picture's space
  Color color = Color::White();
  bool unlit = false;
};

struct MeshPicture {
  std::vector<MeshPicturePart> parts;
  Vec3 cameraPosition;
  Quat cameraRotation;
  float fieldOfView = 30.0f;  // vertical, degrees; the picture is square
  float nearClip = 0.1f;
  float farClip = 100.0f;
  Vec3 lightDirection{0, -1, 0};  // the way the light travels
  Color lightColor = Color::White();
  int pixels = 256;

  // World (picture space) to camera, mirrored in z as a scene camera's view is.
  Mat4 ViewMatrix() const;
  Mat4 ProjectionMatrix() const;
  // Where a point of the picture's space lands on the picture: x and y from 0 to 1 (lower left
  // to upper right), z the depth in front of the camera.
  Vec3 PictureToImage(Vec3 pPoint) const;

  // The parts of every enabled mesh renderer on pRoot and below it, placed relative to pRoot,
  // in hierarchy order. An object switched off below pRoot leaves its subtree out; pRoot's own
  // flag and its parents' are not asked, so a picture can be taken of a tree built inactive,
  // which no camera sees and whose components never start.
  static std::vector<MeshPicturePart> Capture(const GameObject& pRoot);
  // The corners of every part's own box (a unit cube, two high for capsules and cylinders, the
  // plane's square), in the picture's space: eight a part.
  static std::vector<Vec3> Corners(const std::vector<MeshPicturePart>& pParts);
  // The box in the picture's space that holds every part's box. False with no parts.
  static bool Bounds(const std::vector<MeshPicturePart>& pParts, Vec3& pMin, Vec3& pMax);

  // Asks the current engine's renderer to draw pPicture ahead, at its next frame, so that the
  // frame that first shows it has it ready. A renderer that draws nothing lets it wait.
  static void Prepare(std::shared_ptr<const MeshPicture> pPicture);
  // The pictures asked for since the last call (the renderer's side), oldest first.
  static std::vector<std::shared_ptr<const MeshPicture>> TakePrepared();
};

}  // namespace mf
