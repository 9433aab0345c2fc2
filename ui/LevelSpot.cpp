#include "ui/LevelSpot.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tweens.h"

void LevelSpot::InitSpot(bool pPassed, bool pCurrent) {
  if (mGobPassed) mGobPassed->SetActive(pPassed);
  if (mGobCurrent) mGobCurrent->SetActive(pCurrent);
  // A dot painted again (the panel opened once more) starts from its rest size, so pulses
  // never pile up and a dot that is no longer current stops.
  mPulse.Kill();
  GetTransform().SetLocalScale({1, 1, 1});
  if (!pCurrent) return;
  mPulse = mf::Tweens::Scale(&GetTransform(), kPulseScale, kPulseSeconds)
               .SetLoops(-1, mf::LoopType::Yoyo)
               .SetEase(mf::Ease::Linear);
}
