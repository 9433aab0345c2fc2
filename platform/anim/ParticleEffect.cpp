#include "platform/anim/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace mf {

namespace {
// A cycle's clock reaches its end within rounding (60 frames of 1/60 s make 1 s).
constexpr double kEpsilon = 1e-6;

Color Mix(Color pA, Color pB, float pT) {
  return {pA.r + (pB.r - pA.r) * pT, pA.g + (pB.g - pA.g) * pT, pA.b + (pB.b - pA.b) * pT,
          pA.a + (pB.a - pA.a) * pT};
}
}  // namespace

void ParticleEffect::OnStart() {
  if (mSettings.playOnStart) Play();
}

bool ParticleEffect::ClaimsChild(const GameObject& pChild) const {
  for (const Particle& p : mParticles)
    if (p.object.Get() == &pChild) return true;
  return false;
}

void ParticleEffect::ResetForReuse() {
  // Every particle dies now (its object, if any, stays as a spare, switched off); the clock and
  // the stop action start over.
  for (Particle& p : mParticles)
    if (p.live) Kill(p);
  // A spare whose object was destroyed in the last use is only a slot now.
  std::erase_if(mParticles, [](const Particle& p) { return p.drawn && !p.object; });
  mUnseen.clear();
  mLiveCount = 0;
  mTime = 0;
  mRateCarry = 0;
  mPlaying = false;
  mStopActionDue = false;
}

void ParticleEffect::Play() {
  mPlaying = true;
  mStopActionDue = true;
  mTime = 0;
  mRateCarry = 0;
  Emit(mSettings.burstCount);
}

void ParticleEffect::Stop(bool pClear) {
  mPlaying = false;
  if (pClear) {
    for (Particle& p : mParticles)
      if (p.live) Kill(p);
    for (const Unseen& u : mUnseen) mLiveCount -= u.count;
    mUnseen.clear();
  }
}

void ParticleEffect::OnUpdate() { Step(GetEngine().GetTime().deltaTime); }

void ParticleEffect::Step(float pSeconds) {
  // The particles in flight first, so that those born below start this frame at their birth.
  // The world turn is asked for once and only when a drawn particle moves: it walks the
  // parents, and particles nobody sees do not move.
  Vec3 gravity;
  bool gravityKnown = false;
  for (Particle& p : mParticles) {
    if (!p.live) continue;
    p.age += pSeconds;
    if (p.age + kEpsilon >= mSettings.lifetime || (p.drawn && !p.object)) {
      Kill(p);
      continue;
    }
    // Born while nothing showed the frames: only its age, so the count and the end stay true.
    if (!p.drawn) continue;
    if (!gravityKnown) {
      gravity = GetTransform().Rotation().Inverse() * mSettings.gravity;
      gravityKnown = true;
    }
    p.velocity += gravity * pSeconds;
    p.position += p.velocity * pSeconds;
    Show(p);
  }
  // The unseen age by the same sum a particle's own age takes, so they die in the same step.
  if (!mUnseen.empty()) {
    for (Unseen& u : mUnseen) {
      u.age += pSeconds;
      if (u.age + kEpsilon >= mSettings.lifetime) {
        mLiveCount -= u.count;
        u.count = 0;
      }
    }
    std::erase_if(mUnseen, [](const Unseen& u) { return u.count == 0; });
  }
  if (mPlaying) {
    mTime += pSeconds;
    if (mSettings.emissionRate > 0) {
      mRateCarry += static_cast<double>(mSettings.emissionRate) * pSeconds;
      const int owed = static_cast<int>(mRateCarry);
      mRateCarry -= owed;
      Emit(owed);
    }
    if (mTime + kEpsilon >= mSettings.duration) {
      if (mSettings.looping && mSettings.duration > 0) {
        mTime = std::max(0.0, mTime - mSettings.duration);
        Emit(mSettings.burstCount);
      } else {
        mPlaying = false;
      }
    }
  }
  if (mStopActionDue && !mPlaying && mLiveCount == 0) {
    mStopActionDue = false;
    switch (mSettings.stopAction) {
      case ParticleStopAction::None: break;
      case ParticleStopAction::Disable: GetGameObject().SetActive(false); break;
      case ParticleStopAction::Destroy: GameObject::Destroy(&GetGameObject()); break;
    }
  }
}

void ParticleEffect::Emit(int pCount) {
  // Where nothing shows the frames a particle is only a lifetime: it counts, ages and dies as a
  // drawn one does (the cap, the stop action and its timing are the same), without an object,
  // a move or a draw of the cosmetic stream (in mUnseen).
  const bool drawn = Application::Presentation(GetEngine());
  if (!drawn) {
    // As many as the cap lets live, born together (with those born earlier in this step, whose
    // age is the same).
    const int born = std::min(pCount, mSettings.maxParticles - mLiveCount);
    if (born <= 0) return;
    mLiveCount += born;
    if (!mUnseen.empty() && mUnseen.back().age == 0)
      mUnseen.back().count += born;
    else
      mUnseen.push_back({0, born});
    return;
  }
  RandomSource& random = GetEngine().Get<CosmeticRandom>().source;
  const float cosSpread = std::cos(std::clamp(mSettings.spreadAngle, 0.0f, 180.0f) * kDeg2Rad);
  // Room for the burst at once (a fresh effect's first one would otherwise grow the list a few
  // times over); never beyond the cap, which no emission passes.
  const size_t room =
      static_cast<size_t>(std::clamp(mLiveCount + pCount, 0, std::max(0, mSettings.maxParticles)));
  if (room > mParticles.capacity()) mParticles.reserve(room);
  for (int n = 0; n < pCount && mLiveCount < mSettings.maxParticles; ++n) {
    Particle* slot = nullptr;
    for (Particle& p : mParticles)
      if (!p.live) {
        slot = &p;
        break;
      }
    if (!slot) slot = &mParticles.emplace_back();
    slot->age = 0;
    slot->live = true;
    slot->drawn = true;
    ++mLiveCount;
    // Always four draws in this order, so one particle more or less never shifts the rest.
    const float cosTheta = random.Range(cosSpread, 1.0f);
    const float phi = random.Range(0.0f, 2 * kPi);
    const float speed = random.Range(mSettings.speedMin, mSettings.speedMax);
    const float size = random.Range(mSettings.sizeMin, mSettings.sizeMax);
    const float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
    slot->velocity = Vec3(sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi)) * speed;
    slot->position = Vec3::Zero();
    slot->size = size;
    Spawn(*slot);
    Show(*slot);
  }
}

void ParticleEffect::Spawn(Particle& pParticle) {
  if (pParticle.object) {
    pParticle.renderer->SetMesh(mSettings.mesh);
    pParticle.object->SetActive(true);
    return;
  }
  // In this effect's own world, which need not be the current engine's.
  GameObject& self = GetGameObject();
  GameObject* child = self.GetWorld().CreateObject("Particle", &GetTransform(), true,
                                                   std::make_unique<Transform>());
  if (!child) return;  // the effect is on its way out
  child->SetLayer(self.Layer());
  pParticle.material = std::make_shared<Material>(mSettings.startColor);
  pParticle.material->SetUnlit(true);
  pParticle.renderer = child->AddComponent<MeshRenderer>(mSettings.mesh, pParticle.material);
  pParticle.object = child;
  pParticle.transform = &child->GetTransform();
}

void ParticleEffect::Show(Particle& pParticle) {
  if (!pParticle.object) return;
  const float t =
      mSettings.lifetime > 0 ? std::clamp(pParticle.age / mSettings.lifetime, 0.0f, 1.0f) : 1.0f;
  const float size = pParticle.size * (1 + (mSettings.endSize - 1) * t);
  pParticle.transform->SetLocalPosition(pParticle.position);
  pParticle.transform->SetLocalScale(Vec3(size, size, size));
  pParticle.material->SetColor(Mix(mSettings.startColor, mSettings.endColor, t));
}

void ParticleEffect::Kill(Particle& pParticle) {
  pParticle.live = false;
  --mLiveCount;
  if (pParticle.object) pParticle.object->SetActive(false);
}

}  // namespace mf
