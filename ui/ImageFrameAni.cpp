#include "ui/ImageFrameAni.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"

void ImageFrameAni::OnCreate() { mImg = GetGameObject().GetComponent<mf::Image>(); }

void ImageFrameAni::OnStart() {
  Show(0);
  mDelta = mTimer = mFrameRate > 0 ? 1.0f / static_cast<float>(mFrameRate) : 0.0f;
}

void ImageFrameAni::OnUpdate() {
  if (mSprFrames.empty() || !mIsPlaying) return;
  mTimer -= GetEngine().GetTime().deltaTime;
  if (mTimer > 0) return;
  // Time past the frame's end is dropped: a slow engine frame shows the next picture, never
  // skips one.
  Show(mCurIndex + 1 < static_cast<int>(mSprFrames.size()) ? mCurIndex + 1 : 0);
  mTimer = mDelta;
}

void ImageFrameAni::Show(int pIndex) {
  mCurIndex = pIndex;
  if (mImg && pIndex < static_cast<int>(mSprFrames.size())) mImg->SetSprite(mSprFrames[pIndex]);
}
