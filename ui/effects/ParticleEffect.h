#pragma once
// ParticleEffect: a small world particle emitter (sprites that rise, shrink and fade). It emits at
// `rateOverTime` per second while playing and in `burst` at each Play; Stop(clear) ends emission
// and optionally removes the live particles. The particles live in a buffer reserved at Awake.
// UIParticleEffect is the same emitter on a canvas (confetti over a popup): its particles start at
// the centre of its rectangle, may fall under `gravity` and take their tint from `colors` in turn.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/Registry.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace game {

/// The emitter both effects share: emission, ageing and movement of the particles.
class ParticleEmitter {
 public:
  struct Particle {
    engine::Vec2 pos, vel;
    float age = 0;
    uint32_t tint = 0;  // index into the owner's colours
  };
  struct Settings {
    float rateOverTime, lifetime, speed, spread, gravity;
    int32_t maxParticles;
  };
  void Reserve(int32_t n) { particles_.reserve(size_t(n < 0 ? 0 : n)); }
  void Play(const Settings& s, int32_t burst, engine::Vec2 at) {
    playing_ = true;
    carry_ = 0;
    Emit(s, burst, at);
  }
  void Stop(bool clear) {
    playing_ = false;
    carry_ = 0;
    if (clear) particles_.clear();
  }
  void Start() { playing_ = true; }
  bool IsPlaying() const { return playing_; }
  /// Ages and moves the particles by `dt`, drops the expired ones, emits at the rate at `at`.
  void Step(const Settings& s, float dt, engine::Vec2 at);
  const std::vector<Particle>& particles() const { return particles_; }

 private:
  void Emit(const Settings& s, int n, engine::Vec2 at);
  std::vector<Particle> particles_;
  float carry_ = 0;
  bool playing_ = false;
  uint32_t next_ = 0;
};

class ParticleEffect : public engine::Component, public engine::WorldDrawable {
 public:
  engine::AssetRef<engine::Sprite> sprite;
  float rateOverTime = 10;
  int32_t burst = 0;
  float lifetime = 0.8f;
  float speed = 120;
  /// Spread of the emission direction around straight up, in degrees.
  float spread = 40;
  float size = 40;
  engine::Color color = engine::Color::White();
  bool playOnAwake = true;
  int32_t maxParticles = 200;
  int sortingOrder = 15;

  void Play();
  /// Ends emission; `clear` also removes the live particles.
  void Stop(bool clear = true);
  bool IsPlaying() const { return emitter_.IsPlaying(); }
  size_t ParticleCount() const { return emitter_.particles().size(); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  int WorldSortingOrder() const override { return sortingOrder; }
  bool DrawWorld(engine::Renderer& renderer, const engine::CameraView& view) override;

  static void Reflect(engine::TypeBuilder<ParticleEffect>& t);

 private:
  ParticleEmitter::Settings Settings() const { return {rateOverTime, lifetime, speed, spread, 0, maxParticles}; }
  ParticleEmitter emitter_;
};

class UIParticleEffect : public engine::Graphic {
 public:
  engine::AssetRef<engine::Sprite> sprite;
  float rateOverTime = 0;
  int32_t burst = 60;
  float lifetime = 1.6f;
  float speed = 900;
  float spread = 120;
  /// Downward pull in canvas units per second squared.
  float gravity = 1400;
  float size = 30;
  /// Tints taken in turn; empty: the graphic's colour.
  std::vector<engine::Color> colors;
  bool playOnAwake = false;
  int32_t maxParticles = 200;
  /// Runs on unscaled time (over a paused game) unless off.
  bool unscaledTime = true;

  void Play();
  void Stop(bool clear = true);
  bool IsPlaying() const { return emitter_.IsPlaying(); }
  size_t ParticleCount() const { return emitter_.particles().size(); }

  void Awake() override;
  void Update() override;
  void Draw(engine::Renderer& renderer, float alpha) override;

  static void Reflect(engine::TypeBuilder<UIParticleEffect>& t);

 private:
  ParticleEmitter::Settings Settings() const { return {rateOverTime, lifetime, speed, spread, gravity, maxParticles}; }
  engine::Vec2 Origin() const;
  ParticleEmitter emitter_;
};

}  // namespace game
