#pragma once
// IEntity: the eleven lifecycle steps shared by scene entities and entity assets, in slot order.
// All are empty; subclasses override the ones they need and never subscribe ticks themselves.
namespace game {

/// Which of the runner's tick lists an entity joined, kept so that leaving removes exactly those.
struct TickFlags {
  bool tick = false;
  bool lateTick = false;
  bool fixedTick = false;
};

class IEntity {
 public:
  virtual ~IEntity() = default;
  /// Attach to variable assets (first step of enabling, after tick subscription).
  virtual void BindVariable() {}
  /// Subscribe to event assets.
  virtual void ListenEvents() {}
  /// One-time set-up.
  virtual void Initialize() {}
  /// Per-frame work (when the tick flag is set).
  virtual void Tick() {}
  /// Per-frame work after all frame updates (late-tick flag).
  virtual void LateTick() {}
  /// Per-physics-step work (fixed-tick flag).
  virtual void FixedTick() {}
  /// Last step of enabling.
  virtual void DoEnable() {}
  /// First step of disabling.
  virtual void DoDisable() {}
  /// Unsubscribe from event assets.
  virtual void StopListenEvents() {}
  /// Detach from variable assets.
  virtual void UnbindVariable() {}
  /// Tear-down at destruction.
  virtual void CleanUp() {}
};

}  // namespace game
