#pragma once
// A shape that grows and fades once: the flash of a merge, the ring of a blow on the ground, the
// streak of a slash, the glow of a release. It scales its own object from a start to an end
// scale and fades its renderer's colour from a start to an end alpha over a duration on game
// time (so it speeds up with the game), after an optional delay, and hides the renderer before
// and after. It never removes itself: the effect it is part of goes as a whole (DelayDestroy on
// the effect's root), which keeps the effect whole for the object pool. With the application's
// presentation off it does nothing: the shape is picture only.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace mf {

class MeshRenderer;

struct PulseSettings {
  float delay = 0;        // seconds of game time before it shows
  float duration = 0.3f;  // seconds of game time from the start to the end values
  Vec3 startScale{0.2f, 0.2f, 0.2f};
  Vec3 endScale{1, 1, 1};
  float startAlpha = 0.8f;
  float endAlpha = 0;
};

class PulseEffect : public Component {
 public:
  PulseEffect() = default;
  explicit PulseEffect(PulseSettings pSettings) : mSettings(pSettings) {}

  PulseSettings& Settings() { return mSettings; }
  const PulseSettings& Settings() const { return mSettings; }
  // Seconds since it started; whether it has run its course.
  float Age() const { return mAge; }
  bool IsDone() const { return mAge >= mSettings.delay + mSettings.duration; }

  bool Reusable() const override { return true; }

 protected:
  void OnStart() override;
  void OnUpdate() override;
  uint32_t HookMask() const override { return kHookUpdate | kHookEvents; }
  void ResetForReuse() override;

 private:
  void Apply();

  PulseSettings mSettings;
  MeshRenderer* mRenderer = nullptr;  // on this object: it lives as long as the pulse
  Color mColor;                       // the renderer's colour as built; its alpha is replaced
  bool mHasColor = false;
  float mAge = 0;
};

}  // namespace mf
