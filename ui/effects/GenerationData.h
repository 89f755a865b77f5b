#pragma once
// A fly-effect request: where copies of an icon start, where they land, how many fly and what to
// call as they land. Any feature raises a GenerationEvent with one; every fly effect listening to
// that event starts one run (GenerationBase). Unset fields fall back to the effect's own values.
#include <cstdint>
#include <functional>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/events/GameEventBase.h"

namespace game {

struct GenerationData {
  /// Start object; unset: the effect's own `from`.
  engine::Ref<engine::GameObject> from;
  /// Landing object; unset: the effect's current `to`.
  engine::Ref<engine::GameObject> to;
  /// Copies to fly; 0 or less: the effect's `defaultCount`.
  int32_t number = -1;
  /// Template of one copy; unset: the effect's `template`.
  engine::Ref<engine::GameObject> template_;
  /// Played once when the run starts; unset: the effect's `defaultStartMoveSound`.
  engine::AudioClip* startMoveSound = nullptr;
  /// Played as each copy is shown.
  engine::AudioClip* startOneSound = nullptr;
  /// Played as each copy lands.
  engine::AudioClip* endOneSound = nullptr;
  /// Invoked as each copy lands.
  std::function<void()> onOneMoved;
  /// Invoked when the last copy has landed.
  std::function<void()> onAllMoved;
  /// Invoked when the run is cancelled before every copy has started.
  std::function<void()> onCancelled;
};

/// The requests one or more fly effects serve.
class GenerationEvent : public GameEventBase<GenerationData> {};

}  // namespace game
