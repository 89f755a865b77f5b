/*
 * Moves an asset between enabled and disabled, with enabled_ turning repeated calls into no-ops.
 * Enabling records which tick lists were joined, and both Disable and the destructor leave the
 * lists through that record.
 */
#include "framework/entity/EntityAsset.h"

#include "engine/reflect/Registry.h"
#include "framework/runner/App.h"

namespace game {
namespace {
using Cb = Delegate<void()>;
}

EntityAsset::~EntityAsset() {
  // Subclass steps cannot run from here; only make sure the runner keeps no callback to this asset.
  if (enabled_) UnsubscribeTicks();
}

void EntityAsset::OnLoaded() { Enable(); }

void EntityAsset::Enable() {
  if (enabled_) return;
  // Set before the steps run, so an Enable call made from inside one of them returns at once.
  enabled_ = true;
  subscribedTicks_ = TickFlags{tick, lateTick, fixedTick};
  if (subscribedTicks_.tick) App::SubTick(Cb::Bind<&IEntity::Tick>(this));
  if (subscribedTicks_.lateTick) App::SubLateTick(Cb::Bind<&IEntity::LateTick>(this));
  if (subscribedTicks_.fixedTick) App::SubFixedTick(Cb::Bind<&IEntity::FixedTick>(this));
  BindVariable();
  ListenEvents();
  DoEnable();
}

void EntityAsset::Disable() {
  if (!enabled_) return;
  // Runs while events, variables and ticks are still attached, so a subclass can use them for its
  // last work.
  DoDisable();
  StopListenEvents();
  UnbindVariable();
  UnsubscribeTicks();
  enabled_ = false;
}

void EntityAsset::UnsubscribeTicks() {
  // What Enable subscribed, whatever the flags say now.
  const TickFlags subscribed = subscribedTicks_;
  // Cleared ahead of the runner check, so the record is empty even when there is no runner left to
  // unsubscribe from.
  subscribedTicks_ = {};
  if (!App::HasRunner()) return;
  if (subscribed.tick) App::UnsubTick(Cb::Bind<&IEntity::Tick>(this));
  if (subscribed.lateTick) App::UnsubLateTick(Cb::Bind<&IEntity::LateTick>(this));
  if (subscribed.fixedTick) App::UnsubFixedTick(Cb::Bind<&IEntity::FixedTick>(this));
}

void EntityAsset::Reflect(engine::TypeBuilder<EntityAsset>& t) {
  t.Field("id", &EntityAsset::id)
      .Field("tick", &EntityAsset::tick)
      .Field("lateTick", &EntityAsset::lateTick)
      .Field("fixedTick", &EntityAsset::fixedTick);
}

}  // namespace game
