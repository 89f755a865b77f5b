#pragma once
// EntityAsset: base of every shared data asset of the game (events, variables, configurations).
// The asset is enabled when it is loaded (OnLoaded) and disabled when it is unloaded or destroyed:
//   Enable   subscribe Tick / LateTick / FixedTick (each by its flag), BindVariable, ListenEvents, DoEnable
//   Disable  DoDisable, StopListenEvents, UnbindVariable, unsubscribe the ticks
// Initialize and CleanUp run only when the asset's owner calls them. A subclass overriding OnLoaded
// calls the base version first.
#include <string>

#include "engine/assets/Asset.h"
#include "engine/reflect/FieldTypes.h"
#include "framework/entity/IEntity.h"

namespace game {

class EntityAsset : public engine::Asset, public IEntity {
 public:
  ~EntityAsset() override;

  std::string id;
  bool tick = false;
  bool lateTick = false;
  bool fixedTick = false;

  /// The entity's id text (Object::Id() stays the engine handle, which Ref and ObjectRef use).
  const std::string& GetId() const { return id; }
  bool IsEnabled() const { return enabled_; }

  void OnLoaded() override;
  /// Runs the enable steps (nothing when already enabled).
  void Enable();
  /// Runs the disable steps (nothing when not enabled).
  void Disable();

  static void Reflect(engine::TypeBuilder<EntityAsset>& t);

 private:
  void UnsubscribeTicks();
  bool enabled_ = false;
  TickFlags subscribedTicks_;
};

}  // namespace game
