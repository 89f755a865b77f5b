/*
 * Keeps the colliders now inside in `inside_` and passes each change to the matching callback
 * list. Enter adds to the list and exit removes from it before the listeners run, and each fixed
 * step drops what can no longer be used. Disabling empties it, so after a new enabling a collider
 * counts as inside only once another enter arrives.
 */
#include "engine/reflect/Registry.h"
#include "gameplay/TriggerRelay.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"

namespace game {
namespace {
void LogThrow(const char* what) { spdlog::error("[TriggerRelay] listener threw: {}", what); }
bool Usable(const engine::Collider2D* c) {
  return c && !c->IsDestroyed() && c->gameObject() && c->IsActiveAndEnabled();
}
}  // namespace

void TriggerRelay::Reflect(engine::TypeBuilder<TriggerRelay>& t) { t.Base<SceneEntity>(); }

bool TriggerRelay::Live() const { return IsActiveAndEnabled(); }

void TriggerRelay::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!Live() || !other) return;
  bool known = false;
  for (auto& r : inside_) known = known || r.Get() == other;
  if (!known) inside_.emplace_back(other);
  OnEnter2DEvent.ForEach(false, LogThrow, other);
}

void TriggerRelay::OnTriggerExit2D(engine::Collider2D* other) {
  // Runs ahead of the Live test, so a disabled relay still forgets colliders that leave; dead
  // references go with them.
  std::erase_if(inside_, [other](const engine::Ref<engine::Collider2D>& r) { return !r.Get() || r.Get() == other; });
  if (!Live() || !other) return;
  OnExit2DEvent.ForEach(false, LogThrow, other);
}

void TriggerRelay::FixedUpdate() {
  std::erase_if(inside_, [](const engine::Ref<engine::Collider2D>& r) { return !Usable(r.Get()); });
  if (inside_.empty() || OnStay2DEvent.Empty() || !Live()) return;
  // Listeners may change the set (a return disables the collider): walk a snapshot by id.
  const size_t n = inside_.size();
  // Colliders entering during the walk wait for the next step, as `n` is fixed; the size test ends
  // the loop if a listener empties the list.
  for (size_t i = 0; i < n && i < inside_.size(); ++i)
    if (engine::Collider2D* c = inside_[i].Get(); Usable(c)) OnStay2DEvent.ForEach(false, LogThrow, c);
}

void TriggerRelay::DoDisable() { inside_.clear(); }

size_t TriggerRelay::InsideCount() const {
  size_t n = 0;
  for (auto& r : inside_) n += Usable(r.Get()) ? 1 : 0;
  return n;
}

}  // namespace game
