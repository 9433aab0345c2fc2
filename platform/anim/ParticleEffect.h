#pragma once
// Particle effects: short bursts of small shapes (the merge puff, hit sparks, the win confetti)
// that play on game time and can remove themselves when done.
//
// Each particle is an ordinary child object of the effect with a MeshRenderer of a small
// primitive and its own unlit material, which the effect moves, scales and colours every
// frame. A renderer therefore draws effects like any other mesh, and the particles go with the
// effect's object when it is destroyed. Particles live in the effect's local space: they follow
// the effect when it moves (gravity is given in world space and turned into that space).
// Directions and sizes come from the engine's cosmetic stream (CosmeticRandom), seeded from the
// engine's seed, so a seed repeats an effect exactly and the game's own draws never depend on
// how many particles were drawn. With the application's presentation off (nothing shows the
// frames) particles are only counted lifetimes: no objects, no moves, no draws.
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/render/MeshRenderer.h"

namespace mf {

class GameObject;

// What an effect does once it has stopped and its last particle is gone.
enum class ParticleStopAction { None, Disable, Destroy };

struct ParticleSettings {
  float duration = 1;  // seconds of game time of one emission cycle
  bool looping = false;
  bool playOnStart = true;  // Play() when the component starts
  int burstCount = 10;      // particles at the start of every cycle
  float emissionRate = 0;   // further particles per second during a cycle
  int maxParticles = 64;    // live at once; emission beyond it is dropped
  float lifetime = 1;       // seconds of each particle
  float speedMin = 1;       // world units per second at birth, drawn in [min, max]
  float speedMax = 1;
  float sizeMin = 0.2f;  // world units at birth, drawn in [min, max]
  float sizeMax = 0.2f;
  float endSize = 1;  // the size at the end of a life, as a factor of the size at birth
  Color startColor = Color::White();
  Color endColor = Color::White();
  Vec3 gravity;  // world units per second², world space
  // The largest angle in degrees between a particle's direction and the effect's up axis:
  // 180 scatters every way, 90 over the upper half, 0 straight up.
  float spreadAngle = 180;
  PrimitiveMesh mesh = PrimitiveMesh::Sphere;
  ParticleStopAction stopAction = ParticleStopAction::None;
};

class ParticleEffect : public Component {
 public:
  ParticleEffect() = default;
  explicit ParticleEffect(ParticleSettings pSettings) : mSettings(std::move(pSettings)) {}

  ParticleSettings& Settings() { return mSettings; }
  const ParticleSettings& Settings() const { return mSettings; }

  // Starts a cycle at once, playing or not: the burst is emitted now.
  void Play();
  // Stops emitting; the particles in flight live out their lives, or vanish now with pClear.
  // The stop action follows once none is left.
  void Stop(bool pClear = false);
  // Emitting: between Play and the end of its (last) cycle or Stop.
  bool IsPlaying() const { return mPlaying; }
  // Playing, or particles left. (Not IsAlive: that is every object's "not destroyed yet".)
  bool IsEffectAlive() const { return mPlaying || mLiveCount > 0; }
  int ParticleCount() const { return mLiveCount; }
  // Seconds into the current cycle.
  float CycleTime() const { return static_cast<float>(mTime); }

  // Reuse by an object pool: the particles' objects are this effect's own children and stay as
  // its spares; everything a play changed goes, and the next start plays as a fresh effect.
  bool Reusable() const override { return true; }
  bool ClaimsChild(const GameObject& pChild) const override;

 protected:
  void OnStart() override;
  void OnUpdate() override;
  uint32_t HookMask() const override { return kHookUpdate | kHookEvents; }
  void ResetForReuse() override;

 private:
  struct Particle {
    Ref<GameObject> object;            // the child that draws it; reused once the particle has died
    Transform* transform = nullptr;    // valid while object is
    MeshRenderer* renderer = nullptr;  // valid while object is
    std::shared_ptr<Material> material;
    Vec3 position;
    Vec3 velocity;
    float age = 0;
    float size = 0;
    bool live = false;
    bool drawn = false;  // born while the frames were shown: has an object, moves (kept in
                         // mUnseen otherwise)
  };
  void Emit(int pCount);
  void Spawn(Particle& pParticle);
  void Show(Particle& pParticle);
  void Kill(Particle& pParticle);
  void Step(float pSeconds);

  // Particles born while nothing showed the frames: only an age and a count each, those born in
  // one step together, so a headless fight counts its effects' particles without a walk over
  // each of them.
  struct Unseen {
    float age = 0;
    int count = 0;
  };

  ParticleSettings mSettings;
  std::vector<Particle> mParticles;  // the drawn ones, live, and spares
  std::vector<Unseen> mUnseen;
  int mLiveCount = 0;
  double mTime = 0;
  double mRateCarry = 0;  // the part of a particle the rate owes
  bool mPlaying = false;
  bool mStopActionDue = false;  // played since the stop action last ran
};

}  // namespace mf
