#pragma once
// ParticleEffect: a small world particle emitter (sprites that rise, shrink and fade). It emits at
// `rateOverTime` per second while playing and in `burst` at each Play; Stop(clear) ends emission
// and optionally removes the live particles. The particles live in a buffer reserved at Awake.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/Registry.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"

namespace game {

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
  bool IsPlaying() const { return playing_; }
  size_t ParticleCount() const { return particles_.size(); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  int WorldSortingOrder() const override { return sortingOrder; }
  bool DrawWorld(engine::Renderer& renderer, const engine::CameraView& view) override;

  static void Reflect(engine::TypeBuilder<ParticleEffect>& t);

 private:
  struct Particle {
    engine::Vec2 pos, vel;
    float age = 0;
  };
  void Emit(int n);
  std::vector<Particle> particles_;
  float carry_ = 0;
  bool playing_ = false;
};

}  // namespace game
