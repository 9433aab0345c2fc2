#include "platform/anim/PulseEffect.h"

#include <algorithm>

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace mf {

void PulseEffect::OnStart() {
  mRenderer = GetGameObject().GetComponent<MeshRenderer>();
  if (mRenderer && mRenderer->GetMaterial() && !mHasColor) {
    mColor = mRenderer->GetMaterial()->GetColor();
    mHasColor = true;
  }
  mAge = 0;
  if (Application::Presentation(GetEngine())) Apply();
}

void PulseEffect::OnUpdate() {
  if (IsDone()) return;
  mAge += GetEngine().GetTime().frameDeltaTime;
  if (!Application::Presentation(GetEngine())) return;
  Apply();
}

void PulseEffect::Apply() {
  const bool showing = mAge >= mSettings.delay && !IsDone();
  if (mRenderer) mRenderer->SetEnabled(showing);
  if (!showing) return;
  const float linear = mSettings.duration > 0
                           ? std::clamp((mAge - mSettings.delay) / mSettings.duration, 0.0f, 1.0f)
                           : 1.0f;
  // Out-quad: quick to open, slow to settle, as a flash reads.
  const float t = 1 - (1 - linear) * (1 - linear);
  GetTransform().SetLocalScale(mSettings.startScale +
                               (mSettings.endScale - mSettings.startScale) * t);
  if (mRenderer && mHasColor && mRenderer->GetMaterial()) {
    Color c = mColor;
    c.a = mSettings.startAlpha + (mSettings.endAlpha - mSettings.startAlpha) * linear;
    mRenderer->GetMaterial()->SetColor(c);
  }
}

void PulseEffect::ResetForReuse() {
  // The pool puts the pose and the enabled flags back; the colour is the renderer's own.
  if (mRenderer && mHasColor && mRenderer->GetMaterial())
    mRenderer->GetMaterial()->SetColor(mColor);
  mAge = 0;
}

}  // namespace mf
