/*
 * Moves UI objects between parents and converts points by going through world space, where y grows
 * upward, while screen y grows downward. The helpers that change the hierarchy mark the layout
 * dirty, and null arguments are tolerated throughout.
 */
#include "jigsaw/JigsawUi.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace game::jigsaw_ui {

using engine::Vec2;

void Reparent(engine::GameObject* child, engine::GameObject* parent, bool keepWorld) {
  if (!child || !parent) return;
  // Both are read before SetParent, since the new parent's transform changes what they return.
  const Vec2 worldPos = child->transform().position();
  const Vec2 worldScale = child->transform().lossyScale();
  child->SetParent(parent);
  if (keepWorld) {
    child->transform().SetPosition(worldPos);
    const Vec2 ps = parent->transform().lossyScale();
    // Dividing by the parent's scale keeps the size on screen: world scale 1 under a parent of 0.5
    // gives local 2. The floor avoids dividing by zero.
    child->transform().SetLocalScale({worldScale.x / std::max(std::fabs(ps.x), 1e-6f), worldScale.y / std::max(std::fabs(ps.y), 1e-6f)});
  }
  engine::UISystem::MarkLayoutDirty();
}

void SetLast(engine::GameObject* obj) {
  if (!obj || !obj->parent()) return;
  obj->SetSiblingIndex(int(obj->parent()->children().size()) - 1);
  engine::UISystem::MarkLayoutDirty();
}

void Centre(engine::RectTransform* r) {
  if (!r) return;
  r->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  r->SetPivot({0.5f, 0.5f});
}

bool ScreenToLocal(const engine::RectTransform* r, Vec2 screen, Vec2& out) {
  if (!r) return false;
  const Vec2 world{screen.x, engine::UISystem::ScreenHeight() - screen.y};
  out = r->gameObject()->transform().LocalToWorld().Inverse().Apply(world);
  // A rectangle scaled to zero has no usable inverse; non-finite results are reported as failure.
  return std::isfinite(out.x) && std::isfinite(out.y);
}

Vec2 LocalToLocal(const engine::RectTransform* from, Vec2 p, const engine::RectTransform* to) {
  Vec2 world = from ? from->gameObject()->transform().LocalToWorld().Apply(p) : p;
  return to ? to->gameObject()->transform().LocalToWorld().Inverse().Apply(world) : world;
}

Vec2 ScreenCentre(const engine::RectTransform* r) {
  if (!r) return {};
  const engine::Rect& rc = r->rect();
  return r->LocalToScreen({rc.x + rc.w * 0.5f, rc.y + rc.h * 0.5f});
}

float WorldScaleX(const engine::GameObject* obj) { return obj ? std::fabs(obj->transform().lossyScale().x) : 1.f; }

}  // namespace game::jigsaw_ui
