#pragma once
// Spawn: streams physics objects into the level scene. It asks the pool keeper for instances
// through the rent request event and places each answer at its root with a vertical jitter: a
// first batch 0.05 s after initialisation, then (while timed creation is on) one request per
// `timeCreate`, until `countCreateMax` objects have been placed. Spawners and pool keepers meet
// only through the four pool events, so one keeper can serve several spawners.
//
// Distances are world pixels (100 px make one unit of the physics scale).
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/reflect/Codec.h"
#include "framework/entity/SceneEntity.h"
#include "framework/events/GameEvents.h"
#include "framework/runner/Subscription.h"
#include "framework/runner/DelayHandle.h"
#include "framework/variables/Variables.h"
#include "scene/core/SceneEvents.h"
#include "shell/sound/SoundData.h"

namespace game {

class Spawn : public SceneEntity {
 public:
  Spawn() { tick = true; }

  bool isPlayWhenStart = true;
  engine::ObjectRef<engine::GameObject> root;
  std::vector<engine::ObjectRef<engine::GameObject>> listObject;
  int32_t countCreateOnStart = 50;
  int32_t countCreateMax = 1000;
  float randMin = -50;
  float randMax = 50;
  float timeCreate = 0.15f;
  engine::AssetRef<PlaySoundEvent> sfxPlayEvent;
  engine::AssetRef<StopSoundEvent> sfxStopEvent;
  engine::AssetRef<SoundData> soundStart;
  engine::AssetRef<IntGameEvent> onCreateEvent;
  engine::AssetRef<GameEvent> onFullEvent;
  engine::AssetRef<SceneObjectGameEvent> onRentRequest;
  engine::AssetRef<SceneObjectGameEvent> onRentResponse;
  engine::AssetRef<GameEvent> onReturnAllEvent;
  engine::AssetRef<IntVariable> maxItem;

  int32_t MaxSpawnCount() const { return countCreateMax; }
  /// Objects placed since the stream (re)started.
  int32_t Count() const { return count_; }
  int32_t PendingRequests() const { return pendingRequests_; }
  bool IsCreating() const { return isCreate_; }

  /// Requests `count` objects at once (listener of onCreateEvent).
  void Create(int32_t count);
  /// Turns timed creation on.
  void Play();
  /// Turns timed creation off.
  void Stop();
  /// Asks the pool keeper to take every object back and restarts the count.
  void ReturnAll();

  void Awake() override;
  void Initialize() override;
  void Tick() override;
  void ListenEvents() override;
  void DoDisable() override;

  static void Reflect(engine::TypeBuilder<Spawn>& t);

 private:
  void RequestOne();
  void OnRentResponse(engine::GameObject* const& instance);
  void OnCreateEvent(const int32_t& count) { Create(count); }

  int32_t count_ = 0;
  bool isCreate_ = false;
  float timeCache_ = 0;
  int32_t pendingRequests_ = 0;
  DelayHandle startDelay_;
};

}  // namespace game
