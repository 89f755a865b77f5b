/*
 * Simulates and draws short-lived sprites: Play and Update feed Emit, Update ages and removes
 * particles, and DrawWorld turns age into size and alpha. Particles keep world positions, so
 * moving the object leaves those already emitted behind. Drawing depends on the registration made
 * in OnEnable.
 */
#include "engine/reflect/Registry.h"
#include "scene/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace game {

void ParticleEffect::Reflect(engine::TypeBuilder<ParticleEffect>& t) {
  t.Field("sprite", &ParticleEffect::sprite)
      .Field("rateOverTime", &ParticleEffect::rateOverTime)
      .Field("burst", &ParticleEffect::burst)
      .Field("lifetime", &ParticleEffect::lifetime)
      .Field("speed", &ParticleEffect::speed)
      .Field("spread", &ParticleEffect::spread)
      .Field("size", &ParticleEffect::size)
      .Field("color", &ParticleEffect::color)
      .Field("playOnAwake", &ParticleEffect::playOnAwake)
      .Field("maxParticles", &ParticleEffect::maxParticles)
      .Field("sortingOrder", &ParticleEffect::sortingOrder);
  t.Method("Play", &ParticleEffect::Play);
}

void ParticleEffect::Awake() {
  particles_.reserve(size_t(std::max(0, maxParticles)));
  // Starts the steady flow without the burst, which comes from Play.
  if (playOnAwake) playing_ = true;
}

void ParticleEffect::OnEnable() {
  if (engine::Engine* e = engine::Engine::Current(); e && !registered()) e->renderSystem().Add(this);
}

void ParticleEffect::OnDisable() { Unregister(); }

void ParticleEffect::Play() {
  playing_ = true;
  carry_ = 0;
  Emit(burst);
}

// Without `clear`, live particles finish their lives, since Update goes on aging them.
void ParticleEffect::Stop(bool clear) {
  playing_ = false;
  carry_ = 0;
  if (clear) particles_.clear();
}

void ParticleEffect::Emit(int n) {
  const engine::Vec2 at = transform().position();
  // At the cap the rest of n is dropped, not postponed.
  for (int i = 0; i < n && int(particles_.size()) < maxParticles; ++i) {
    // Angles centre on 90 degrees, which is +y: a spread of 60 gives 60 to 120.
    const float a = (90 + engine::Random::Range(-spread / 2, spread / 2)) * 0.0174532925f;
    const float v = speed * engine::Random::Range(0.6f, 1.0f);
    particles_.push_back(Particle{at, {std::cos(a) * v, std::sin(a) * v}, 0});
  }
}

void ParticleEffect::Update() {
  const float dt = engine::Time::deltaTime();
  for (Particle& p : particles_) {
    p.age += dt;
    p.pos = p.pos + p.vel * dt;
  }
  // Expired particles go before the emission below, which frees room under maxParticles.
  std::erase_if(particles_, [this](const Particle& p) { return p.age >= lifetime; });
  if (!playing_ || !(rateOverTime > 0)) return;
  // Fractions carry over between frames: rate 20 at 0.02 seconds adds 0.4, so the third frame
  // reaches 1.2, emits 1 and keeps 0.2.
  carry_ += rateOverTime * dt;
  const int n = int(carry_);
  carry_ -= float(n);
  Emit(n);
}

bool ParticleEffect::DrawWorld(engine::Renderer& renderer, const engine::CameraView& view) {
  engine::Sprite* s = sprite.Get();
  if (!s || particles_.empty()) return false;
  const engine::Texture* tex = s->GetTexture(renderer);
  if (!tex) return false;
  for (const Particle& p : particles_) {
    // k is the share of life left. Halfway through, the sprite has 0.7 of its size and half its
    // alpha.
    const float k = lifetime > 0 ? 1 - p.age / lifetime : 0;
    const float w = size * (0.4f + 0.6f * k) * view.scale;
    const engine::Vec2 at = view.WorldToScreen(p.pos);
    engine::QuadDraw q;
    q.texture = tex;
    q.src = s->TextureRect();
    q.dest = {at.x - w / 2, at.y - w / 2, w, w};
    q.tint = color;
    q.tint.a *= k;
    renderer.DrawQuad(q);
  }
  return true;
}

}  // namespace game
