#include "framework/entity/SceneEntity.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/reflect/Registry.h"
#include "framework/runner/App.h"

namespace game {
namespace {
using Cb = Delegate<void()>;

void KeepRootAcrossScenes(engine::GameObject* obj, bool move) {
  if (!obj) return;
  if (obj->parent()) {
    spdlog::warn("[SceneEntity] '{}' is not a root object; only roots survive scene changes", obj->Path());
    return;
  }
  obj->keepAcrossScenes = true;
  engine::World* world = engine::World::Current();
  if (move && world && obj->scene() != world->persistentScene()) world->KeepAcrossScenes(obj);
}
}  // namespace

void SceneEntity::Awake() {
  // Only the flag here: a scene being activated moves its flagged roots once all have awoken, and
  // moving a root now would shift the roots the activation is still walking.
  if (isDontDestroyOnLoad) KeepRootAcrossScenes(gameObject(), false);
}

void SceneEntity::OnEnable() {
  if (!ticksSubscribed_) {
    subscribedTicks_ = TickFlags{tick, lateTick, fixedTick};
    if (subscribedTicks_.tick) App::SubTick(Cb::Bind<&IEntity::Tick>(this));
    if (subscribedTicks_.lateTick) App::SubLateTick(Cb::Bind<&IEntity::LateTick>(this));
    if (subscribedTicks_.fixedTick) App::SubFixedTick(Cb::Bind<&IEntity::FixedTick>(this));
    ticksSubscribed_ = true;
  }
  BindVariable();
  ListenEvents();
  DoEnable();
}

void SceneEntity::Start() {
  // Objects created at run time were not part of an activation; move them now.
  if (isDontDestroyOnLoad) KeepRootAcrossScenes(gameObject(), true);
  if (initOnStart) Initialize();
}

void SceneEntity::OnDisable() {
  DoDisable();
  untilDisable_.clear();
  StopListenEvents();
  UnbindVariable();
  // At shutdown the runner may already be gone, and with it every list. What was subscribed is
  // removed, whatever the flags say now.
  if (ticksSubscribed_ && App::HasRunner()) {
    if (subscribedTicks_.tick) App::UnsubTick(Cb::Bind<&IEntity::Tick>(this));
    if (subscribedTicks_.lateTick) App::UnsubLateTick(Cb::Bind<&IEntity::LateTick>(this));
    if (subscribedTicks_.fixedTick) App::UnsubFixedTick(Cb::Bind<&IEntity::FixedTick>(this));
  }
  ticksSubscribed_ = false;
  subscribedTicks_ = {};
}

void SceneEntity::OnDestroy() {
  CleanUp();
  untilDisable_.clear();
  untilDestroy_.clear();
}

void SceneEntity::Reflect(engine::TypeBuilder<SceneEntity>& t) {
  t.Field("id", &SceneEntity::id)
      .Field("earlyTick", &SceneEntity::earlyTick)
      .Field("tick", &SceneEntity::tick)
      .Field("lateTick", &SceneEntity::lateTick)
      .Field("fixedTick", &SceneEntity::fixedTick)
      .Field("initOnStart", &SceneEntity::initOnStart)
      .Field("isDontDestroyOnLoad", &SceneEntity::isDontDestroyOnLoad);
}

}  // namespace game
