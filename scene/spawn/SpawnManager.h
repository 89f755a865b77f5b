#pragma once
// SpawnManager: the pool keeper of the level scene. It answers rent requests (a template) with an
// instance from that template's pool, raised on the rent response event, and takes instances back
// on the return request and return-all events. A pool makes a new instance only when it has none
// free; instances live (inactive when free) under the keeper until it is destroyed.
#include <cstddef>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/reflect/Codec.h"
#include "framework/entity/SceneEntity.h"
#include "framework/events/GameEvents.h"
#include "framework/runner/Subscription.h"
#include "scene/core/SceneEvents.h"

namespace game {

class SpawnManager : public SceneEntity {
 public:
  engine::AssetRef<SceneObjectGameEvent> onRentRequest;
  engine::AssetRef<SceneObjectGameEvent> onRentResponse;
  engine::AssetRef<SceneObjectGameEvent> onReturnRequest;
  engine::AssetRef<GameEvent> onReturnAllEvent;
  /// Instances each template's pool makes at its first request, beside the one it hands out, so
  /// a level's stream reuses them instead of building objects while it plays (0: a pool makes
  /// one instance whenever it has none free).
  int32_t prewarmCount = 0;

  /// Rents an instance of `templ` and raises the rent response with it (nothing for no template).
  void Rent(engine::GameObject* templ);
  /// Takes `instance` back: into its pool when recorded and active, else only deactivated.
  void Return(engine::GameObject* instance);
  /// Takes back every recorded instance.
  void ReturnAll();

  /// Instances made so far, over every pool.
  size_t InstanceCount() const;
  /// Instances handed out and not yet returned.
  size_t RentedCount() const { return rented_.size(); }
  /// The same two counts for one template's pool.
  size_t InstanceCount(const engine::GameObject* templ) const;
  size_t RentedCount(const engine::GameObject* templ) const;

  void Awake() override;
  void OnDestroy() override;

  static void Reflect(engine::TypeBuilder<SpawnManager>& t);

 private:
  struct Pool {
    engine::ObjectId templ;
    std::vector<engine::Ref<engine::GameObject>> free;
    size_t made = 0;
  };
  struct Record {
    engine::Ref<engine::GameObject> instance;
    engine::ObjectId templ;
  };
  Pool* PoolOf(engine::ObjectId templ);
  /// A new inactive instance of `templ` for `pool`, or null (logged).
  engine::GameObject* Make(engine::GameObject* templ, Pool& pool);
  void OnRent(engine::GameObject* const& templ) { Rent(templ); }
  void OnReturn(engine::GameObject* const& instance) { Return(instance); }

  std::vector<Pool> pools_;
  std::vector<Record> rented_;
  size_t aheadTotal_ = 0;  // the prewarmed instances of every pool, plus one each
};

}  // namespace game
