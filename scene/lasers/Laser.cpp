/*
 * Laser::Awake clones the beam template and the end effect under its own object and gives the
 * cloned LaserLine its two end points through Setup. From then on LaserLine::Tick does the work:
 * it casts from start toward end, moves endPos_ to the hit it accepts, has the owning Laser move
 * the effect there and redraws the line. endPos_ is both the result of one tick and the aim of the
 * next, so a tick without an accepted hit leaves the beam as it was.
 */
#include "engine/reflect/Registry.h"
#include "scene/lasers/Laser.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/SceneLoader.h"

namespace game {

void LaserLine::Reflect(engine::TypeBuilder<LaserLine>& t) {
  t.Base<SceneEntity>();
  t.Field("line", &LaserLine::line).Field("nearStartPosOffset", &LaserLine::nearStartPosOffset).Field("collisionMask", &LaserLine::collisionMask);
}

void LaserLine::Setup(Laser* laser, engine::Vec2 start, engine::Vec2 end, int index) {
  laser_ = laser;
  startPos_ = start;
  endPos_ = end;
  index_ = index;
  hits_.reserve(kMaxHits);
}

void LaserLine::Tick() {
  const engine::Vec2 d = endPos_ - startPos_;
  const float len = std::sqrt(d.x * d.x + d.y * d.y);
  engine::Physics2D* physics = engine::Physics2D::Current();
  // A beam of no length has no direction to cast along: its end stays where it is.
  if (len > 1e-3f && physics) {
    const engine::Vec2 dir{d.x / len, d.y / len};
    // The default 10 starts the ray 100 / 10 = 10 pixels along the beam; 50 would start it at 2
    // pixels, so a larger value means a smaller gap.
    const engine::Vec2 origin = nearStartPosOffset != 0 ? startPos_ + dir * (100.0f / nearStartPosOffset) : startPos_;
    physics->RaycastAll(origin, dir, kRayDistance, hits_, collisionMask);
    // The first hit is the nearest one, whatever order the query gave.
    std::sort(hits_.begin(), hits_.end(), [](const engine::RaycastHit2D& a, const engine::RaycastHit2D& b) { return a.distance < b.distance; });
    const size_t n = std::min(hits_.size(), size_t(kMaxHits));
    for (size_t i = 0; i < n; ++i) {
      const engine::RaycastHit2D& h = hits_[i];
      if (!h.collider || !h.collider->gameObject()) continue;
      // Colliders under any Laser are passed over, and the next nearest hit gets its turn.
      if (h.collider->gameObject()->GetComponentInParent<Laser>()) continue;
      // The ray's reach does not depend on the current beam length, so the end can also move
      // outward: once an obstacle at 200 pixels is gone, a hit at 600 becomes the new end.
      endPos_ = h.point;
      if (Laser* l = laser_.Get()) l->MoveEndEffect(h.point);
      break;
    }
  }
  // Drawn without a hit too, so a beam that has met nothing still reaches its second point.
  if (LineRenderer* l = line.Get()) l->SetPositions(startPos_, endPos_);
}

void Laser::Reflect(engine::TypeBuilder<Laser>& t) {
  t.Base<SceneEntity>();
  t.Field("pos1", &Laser::pos1).Field("pos2", &Laser::pos2).Field("endEffect", &Laser::endEffect).Field("lineTemplate", &Laser::lineTemplate);
}

void Laser::Awake() {
  SceneEntity::Awake();
  engine::GameObject* p1 = pos1.Get();
  engine::GameObject* p2 = pos2.Get();
  if (!p1 || !p2) {
    spdlog::warn("[Laser] '{}' needs both end points; no beam", gameObject()->Path());
    return;
  }
  if (engine::GameObject* templ = lineTemplate.Get()) {
    if (engine::GameObject* copy = engine::SceneLoader::Clone(*templ, gameObject())) {
      copy->SetActive(true);
      if (auto* ll = copy->GetComponent<LaserLine>()) {
        if (auto* own = copy->GetComponent<LineRenderer>()) ll->line.Set(own);
        ll->Setup(this, p1->transform().position(), p2->transform().position(), 0);
        lines_.emplace_back(ll);
      } else {
        spdlog::warn("[Laser] '{}': the beam template has no LaserLine", gameObject()->Path());
      }
    }
  } else {
    spdlog::warn("[Laser] '{}' has no beam template", gameObject()->Path());
  }
  if (engine::GameObject* fx = endEffect.Get()) {
    if (engine::GameObject* copy = engine::SceneLoader::Clone(*fx, gameObject())) {
      copy->SetActive(true);
      copy->transform().SetPosition(p2->transform().position());
      effect_ = copy;
    }
  }
}

void Laser::MoveEndEffect(engine::Vec2 pos) {
  if (engine::GameObject* e = effect_.Get()) e->transform().SetPosition(pos);
}

}  // namespace game
