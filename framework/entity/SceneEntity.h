#pragma once
// SceneEntity: base of every scene object of the game. The engine hooks run the lifecycle steps:
//   Awake      keep-across-scenes when isDontDestroyOnLoad
//   OnEnable   subscribe Tick / LateTick / FixedTick (each by its flag), BindVariable, ListenEvents, DoEnable
//   Start      Initialize, when initOnStart
//   OnDisable  DoDisable, StopListenEvents, UnbindVariable, unsubscribe the ticks
//   OnDestroy  CleanUp
// A subclass overriding an engine hook calls the base version first. A tick flag changed while the
// entity is enabled takes effect at the next enable; the disable removes what the enable added.
#include <string>

#include "engine/core/Component.h"
#include "engine/reflect/FieldTypes.h"
#include "framework/entity/IEntity.h"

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

 private:
  bool ticksSubscribed_ = false;
  TickFlags subscribedTicks_;
};

}  // namespace game
