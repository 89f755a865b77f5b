/*
 * Simulates short-lived sprite particles and draws them either in the world or on a canvas. Both
 * components pass their current fields as settings to a shared emitter on every update, which ages
 * and moves the live particles and then emits new ones. Drawing only reads that buffer and derives
 * size and opacity from each particle's age. World particles are kept in world positions, canvas
 * particles in the local space of their rectangle.
 */
#include "engine/reflect/Registry.h"
#include "ui/effects/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace game {

// ---- ParticleEmitter ----

void ParticleEmitter::Emit(const Settings& s, int n, engine::Vec2 at) {
  // Particles beyond `maxParticles` are dropped, not postponed.
  for (int i = 0; i < n && int(particles_.size()) < s.maxParticles; ++i) {
    // Angles centre on 90 degrees, straight up: a spread of 40 gives 70 to 110 degrees, converted
    // to radians for cos and sin.
    const float a = (90 + engine::Random::Range(-s.spread / 2, s.spread / 2)) * 0.0174532925f;
    const float v = s.speed * engine::Random::Range(0.6f, 1.0f);
    // `next_` runs on across bursts and steps, so colours picked by it continue in turn.
    particles_.push_back(Particle{at, {std::cos(a) * v, std::sin(a) * v}, 0, next_++});
  }
}

void ParticleEmitter::Step(const Settings& s, float dt, engine::Vec2 at) {
  // Every particle ages by the same step and new ones join at the back, so the buffer is ordered
  // oldest first and the expired ones are always at its front.
  size_t expired = 0;
  const float fall = s.gravity * dt;
  for (Particle& p : particles_) {
    p.age += dt;
    if (p.age >= s.lifetime) ++expired;
    // Velocity changes before position, so the pull of this step already counts in its movement.
    p.vel.y -= fall;
    p.pos = p.pos + p.vel * dt;
  }
  if (expired) particles_.erase(particles_.begin(), particles_.begin() + std::ptrdiff_t(expired));
  // Leaving only here lets live particles finish their flight after emission has stopped.
  if (!playing_ || !(s.rateOverTime > 0)) return;
  // The fraction of a particle is carried to the next step. At 10 per second and steps of 0.016 s
  // each adds 0.16, so the seventh reaches 1.12, emits one and keeps 0.12.
  carry_ += s.rateOverTime * dt;
  const int n = int(carry_);
  carry_ -= float(n);
  // Emitting last means new particles are first drawn at the origin with age 0.
  Emit(s, n, at);
}

// ---- ParticleEffect ----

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
  // Emission stops at `maxParticles`, so the buffer does not grow while that limit stays as it was
  // here.
  emitter_.Reserve(maxParticles);
  // Start only turns on emission at the rate; the burst comes from Play alone.
  if (playOnAwake) emitter_.Start();
}

void ParticleEffect::OnEnable() {
  // The `registered()` check prevents adding the drawable a second time.
  if (engine::Engine* e = engine::Engine::Current(); e && !registered()) e->renderSystem().Add(this);
}

void ParticleEffect::OnDisable() { Unregister(); }

void ParticleEffect::Play() { emitter_.Play(Settings(), burst, transform().position()); }

void ParticleEffect::Stop(bool clear) { emitter_.Stop(clear); }

// The origin only matters for new particles; when the object moves, those already out stay on
// their own paths.
void ParticleEffect::Update() { emitter_.Step(Settings(), engine::Time::deltaTime(), transform().position()); }

bool ParticleEffect::DrawWorld(engine::Renderer& renderer, const engine::CameraView& view) {
  engine::Sprite* s = sprite.Get();
  if (!s || emitter_.particles().empty()) return false;
  const engine::Texture* tex = s->GetTexture(renderer);
  if (!tex) return false;
  for (const ParticleEmitter::Particle& p : emitter_.particles()) {
    // `k` runs from 1 at birth towards 0 at the end of life; a lifetime of 0 gives 0 instead of a
    // division by zero.
    const float k = lifetime > 0 ? 1 - p.age / lifetime : 0;
    // Width shrinks to 40 percent over the life: a size of 40 starts at 40, is 28 halfway and ends
    // near 16, before the view scale.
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

// ---- UIParticleEffect ----

void UIParticleEffect::Reflect(engine::TypeBuilder<UIParticleEffect>& t) {
  t.Base<engine::Graphic>();
  t.Field("sprite", &UIParticleEffect::sprite)
      .Field("rateOverTime", &UIParticleEffect::rateOverTime)
      .Field("burst", &UIParticleEffect::burst)
      .Field("lifetime", &UIParticleEffect::lifetime)
      .Field("speed", &UIParticleEffect::speed)
      .Field("spread", &UIParticleEffect::spread)
      .Field("gravity", &UIParticleEffect::gravity)
      .Field("size", &UIParticleEffect::size)
      .Field("colors", &UIParticleEffect::colors)
      .Field("playOnAwake", &UIParticleEffect::playOnAwake)
      .Field("maxParticles", &UIParticleEffect::maxParticles)
      .Field("unscaledTime", &UIParticleEffect::unscaledTime);
  t.Method("Play", &UIParticleEffect::Play);
}

void UIParticleEffect::Awake() {
  engine::Graphic::Awake();
  emitter_.Reserve(maxParticles);
  if (playOnAwake) emitter_.Start();
}

// The centre is in local space, so live particles move along with the rectangle; without a
// rectangle it is the zero point.
engine::Vec2 UIParticleEffect::Origin() const {
  const engine::RectTransform* rt = rectTransform();
  return rt ? rt->rect().Center() : engine::Vec2{};
}

void UIParticleEffect::Play() { emitter_.Play(Settings(), burst, Origin()); }

void UIParticleEffect::Stop(bool clear) { emitter_.Stop(clear); }

void UIParticleEffect::Update() {
  // Unscaled time keeps the particles moving while the time scale is 0.
  emitter_.Step(Settings(), unscaledTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime(), Origin());
}

void UIParticleEffect::Draw(engine::Renderer& renderer, float alpha) {
  engine::Sprite* s = sprite.Get();
  if (!s || emitter_.particles().empty()) return;
  const engine::Texture* tex = s->GetTexture(renderer);
  if (!tex) return;
  // Particles live in the rectangle's local space (y up); the screen has y down.
  const engine::Affine2 toScreen =
      engine::Affine2{1, 0, 0, -1, 0, engine::UISystem::ScreenHeight()} * transform().LocalToWorld();
  // The square root of the determinant gives one size factor for the whole transform: scaling both
  // axes by 2 gives 4, hence 2. The y flip makes the determinant negative, so its absolute value
  // is taken.
  const float scale = std::sqrt(std::abs(toScreen.a * toScreen.d - toScreen.b * toScreen.c));
  const engine::Color base = FinalColor(alpha);
  for (const ParticleEmitter::Particle& p : emitter_.particles()) {
    const float k = lifetime > 0 ? 1 - p.age / lifetime : 0;
    const float w = size * (0.5f + 0.5f * k) * scale;
    const engine::Vec2 at = toScreen.Apply(p.pos);
    engine::QuadDraw q;
    q.texture = tex;
    q.src = s->TextureRect();
    q.dest = {at.x - w / 2, at.y - w / 2, w, w};
    // The index spreads the starting angles over seven steps from 0 to 150 degrees, so neighbours
    // don't turn in unison; each then spins 240 degrees per second.
    q.rotationDeg = float(p.tint % 7) * 25.f + p.age * 240.f;
    q.pivot = {w / 2, w / 2};
    // The empty check also guards the modulo against a zero size. With three colours, indices 0 to
    // 3 take the first, second, third and first again.
    engine::Color c = colors.empty() ? base : colors[p.tint % colors.size()];
    // The `k * 3` factor stays capped at 1 until a third of the life is left, then falls to 0;
    // with a lifetime of 1.6 s the fade begins at about 1.07 s.
    c.a *= base.a * std::min(1.f, k * 3);
    q.tint = c;
    renderer.DrawQuad(q);
  }
}

}  // namespace game
