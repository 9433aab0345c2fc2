#pragma once
// A flip-book: the image on the same object shows its frames in turn at a fixed rate, at most
// one frame per engine frame, wrapping round after the last.
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace mf {
class Image;
class Sprite;
}  // namespace mf

class ImageFrameAni : public mf::Component {
 public:
  // Set by the scene.
  std::vector<std::shared_ptr<mf::Sprite>> mSprFrames;
  int mFrameRate = 30;
  // Nothing changes it at run time.
  bool mIsPlaying = true;

  int CurIndex() const { return mCurIndex; }

 protected:
  // Takes the image.
  void OnCreate() override;
  // Shows frame 0 and sets the frame time.
  void OnStart() override;
  void OnUpdate() override;
  uint32_t HookMask() const override { return kHookUpdate | kHookEvents; }

 private:
  void Show(int pIndex);

  mf::Ref<mf::Image> mImg;
  int mCurIndex = 0;
  float mDelta = 0;
  float mTimer = 0;
};
