#pragma once
// Laser: a beam from `pos1` toward `pos2` cut short by the first obstacle in its way, with an
// effect at its end. Each segment (LaserLine) casts a ray every tick along its current beam and
// moves its end to the nearest hit that is not part of a laser.
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collision2D.h"
#include "framework/entity/SceneEntity.h"
#include "scene/render/SceneDrawables.h"

namespace game {

class Laser;

class LaserLine : public SceneEntity {
 public:
  /// Reach of the ray, in pixels.
  static constexpr float kRayDistance = 1500;
  static constexpr int kMaxHits = 10;

  LaserLine() { tick = true; }

  engine::ObjectRef<LineRenderer> line;
  /// The ray starts 100 / nearStartPosOffset pixels along the beam (0: at the start itself).
  float nearStartPosOffset = 10;
  uint32_t collisionMask = 0xFFFFFFFFu;

  void Setup(Laser* laser, engine::Vec2 start, engine::Vec2 end, int index);
  engine::Vec2 StartPos() const { return startPos_; }
  engine::Vec2 EndPos() const { return endPos_; }
  int Index() const { return index_; }

  void Tick() override;

  static void Reflect(engine::TypeBuilder<LaserLine>& t);

 private:
  engine::Ref<Laser> laser_;
  engine::Vec2 startPos_;
  engine::Vec2 endPos_;
  int index_ = 0;
  std::vector<engine::RaycastHit2D> hits_;
};

class Laser : public SceneEntity {
 public:
  engine::ObjectRef<engine::GameObject> pos1;
  engine::ObjectRef<engine::GameObject> pos2;
  engine::ObjectRef<engine::GameObject> endEffect;
  engine::ObjectRef<engine::GameObject> lineTemplate;

  const std::vector<engine::Ref<LaserLine>>& Lines() const { return lines_; }
  engine::GameObject* EndEffect() const { return effect_.Get(); }
  /// Puts the end effect at `pos`.
  void MoveEndEffect(engine::Vec2 pos);

  void Awake() override;

  static void Reflect(engine::TypeBuilder<Laser>& t);

 private:
  std::vector<engine::Ref<LaserLine>> lines_;
  engine::Ref<engine::GameObject> effect_;
};

}  // namespace game
