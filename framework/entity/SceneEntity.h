#pragma once
// SceneEntity: base of every scene object of the game. The engine hooks run the lifecycle steps:
//   Awake      keep-across-scenes when isDontDestroyOnLoad
//   OnEnable   subscribe Tick / LateTick / FixedTick (each by its flag), BindVariable, ListenEvents, DoEnable
//   Start      Initialize, when initOnStart
//   OnDisable  DoDisable, drop the subscriptions kept until disable, StopListenEvents,
//              UnbindVariable, unsubscribe the ticks
//   OnDestroy  CleanUp, drop every subscription kept
// A subclass overriding an engine hook calls the base version first. A tick flag changed while the
// entity is enabled takes effect at the next enable; the disable removes what the enable added.
// Subscriptions to events, variables and callback lists are held by the entity itself: an enable
// step keeps its handles with KeepUntilDisable, a step that runs once (Awake, Initialize) with
// KeepUntilDestroy, and the entity undoes them at the matching end.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/FieldTypes.h"
#include "framework/entity/IEntity.h"
#include "framework/runner/Subscription.h"

namespace game {

class SceneEntity : public engine::Component, public IEntity {
 public:
  std::string id;
  bool earlyTick = false;  // declared for data; not used by the framework
  bool tick = false;
  bool lateTick = false;
  bool fixedTick = false;
  bool initOnStart = true;
  bool isDontDestroyOnLoad = false;

  /// The entity's id text (Object::Id() stays the engine handle, which Ref and ObjectRef use).
  const std::string& GetId() const { return id; }

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void Reflect(engine::TypeBuilder<SceneEntity>& t);

 protected:
  /// Keeps a subscription made while enabled; the next disable undoes it (destruction too).
  void KeepUntilDisable(Subscription s) { untilDisable_.push_back(std::move(s)); }
  /// Keeps a subscription for the entity's life; destruction undoes it.
  void KeepUntilDestroy(Subscription s) { untilDestroy_.push_back(std::move(s)); }
  /// Whether handles are kept until the next disable: an enable step that may run twice in one
  /// enable period checks it, so it subscribes once. The sets are the entity's, not a class's: a
  /// step whose base class keeps handles in the same set does not use this check.
  bool SubscribedUntilDisable() const { return !untilDisable_.empty(); }
  /// Whether handles are kept for life: a once-only step that may be called again checks it.
  bool SubscribedUntilDestroy() const { return !untilDestroy_.empty(); }
  /// Undoes the subscriptions kept for life now (a tear-down that must stop hearing events before
  /// it goes on).
  void DropUntilDestroy() { untilDestroy_.clear(); }

 private:
  std::vector<Subscription> untilDisable_;
  std::vector<Subscription> untilDestroy_;
  bool ticksSubscribed_ = false;
  TickFlags subscribedTicks_;
};

}  // namespace game
