#pragma once
// Fly-to effects. A GenerationBase serves the requests of one GenerationEvent: each request is a
// run that rents copies of an icon from the shared pool, places them at the start, lets them do
// their own opening move (BeforeMove) and flies them to the landing point (MoveAnimationTo), then
// returns them. Runs overlap freely and each has its own cancellation state. Every move and wait
// runs on unscaled time, so effects play on screens that pause the game at time scale 0.
//
// Flight targets are expressed in the effect's own space: the effect needs a rectangle of its own
// and a view to map world points (the canvas above it, or the main camera); without them no
// flight tween is made and each copy lands at once.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/FieldTypes.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "framework/entity/SceneEntity.h"
#include "framework/events/GameEvents.h"
#include "framework/runner/Subscription.h"
#include "shell/sound/SoundData.h"
#include "ui/effects/GenerationData.h"

namespace game {

/// The state of one run, shared by its routines: cancelled, how many copies have started and landed.
struct GenerationRun {
  GenerationData data;
  int32_t count = 0;
  int32_t started = 0;
  int32_t finished = 0;
  bool cancelled = false;
  bool ended = false;
};

class GenerationBase : public SceneEntity {
 public:
  engine::ObjectRef<engine::GameObject> template_;
  engine::ObjectRef<engine::GameObject> from;
  engine::ObjectRef<engine::GameObject> to;
  /// Upper bound of the random wait before each copy, in seconds.
  float delay = 0.05f;
  float scale = 1;
  int32_t defaultCount = 20;
  float durationTarget = 0.5f;
  engine::Ease easeTarget = engine::Ease::InOutSine;
  engine::AssetRef<PlaySoundOneShotEvent> playSoundEvent;
  engine::AssetRef<engine::AudioClip> defaultStartMoveSound;
  engine::AssetRef<GenerationEvent> generationEvent;
  engine::AssetRef<GameObjectGameEvent> onSetMoveToEvent;

  void Initialize() override;
  void CleanUp() override;

  /// Cancels every run, returns every copy in flight to the pool and empties both lists.
  virtual void Cancel();
  virtual void OnSetMoveTo(engine::GameObject* obj);
  /// Starts one run for `data` without waiting for it.
  virtual void Create(const GenerationData& data);

  /// `value` when above 0, else `defaultCount`.
  int32_t GetCount(int32_t value) const { return value > 0 ? value : defaultCount; }
  /// Moves `obj` to a world position through the effect's space; no tween without a rectangle or view.
  engine::TweenHandle MoveToScreenPosition(engine::GameObject* obj, engine::Vec2 worldPos, float duration, engine::Ease ease);
  void PlaySound(engine::AudioClip* clip);

  /// Copies on screen now.
  const std::vector<engine::Ref<engine::GameObject>>& InFlight() const { return inFlight_; }
  /// Runs not yet ended or cancelled.
  size_t RunningCount() const;

  static void Reflect(engine::TypeBuilder<GenerationBase>& t);

 protected:
  void OnGeneration(const GenerationData& data);
  virtual engine::Routine HandleGeneration(std::shared_ptr<GenerationRun> run);
  virtual void OnMoveAll(const GenerationData& data);
  virtual engine::Routine HandleOne(engine::Ref<engine::GameObject> obj, engine::Vec2 target, std::shared_ptr<GenerationRun> run);
  virtual engine::TweenHandle MoveToTarget(engine::GameObject* obj, engine::Vec2 worldPos);
  /// The copy's opening move, or an inert handle for none.
  virtual engine::TweenHandle BeforeMove(engine::GameObject* obj) = 0;
  /// The flight to `localPos`, a position in the copy's parent space (the effect's space).
  virtual engine::TweenHandle MoveAnimationTo(engine::GameObject* obj, engine::Vec2 localPos, float duration, engine::Ease ease) = 0;

 private:
  void RemoveInFlight(engine::GameObject* obj);
  bool HasView() const;

  engine::Ref<engine::RectTransform> canvasRect_;
  bool hasCanvas_ = false;
  std::vector<std::shared_ptr<GenerationRun>> runs_;
  std::vector<engine::Ref<engine::GameObject>> inFlight_;
  Subscription generationSub_;
  Subscription moveToSub_;
};

/// Coins: a short burst to a random point around the start, then a straight flight.
class CoinGeneration : public GenerationBase {
 public:
  /// Radius of the burst around the start, in world pixels.
  float moveNearRadius = 200;
  float durationNear = 0.3f;
  engine::Ease easeNear = engine::Ease::OutBack;

  static void Reflect(engine::TypeBuilder<CoinGeneration>& t);

 protected:
  engine::TweenHandle BeforeMove(engine::GameObject* obj) override;
  engine::TweenHandle MoveAnimationTo(engine::GameObject* obj, engine::Vec2 localPos, float duration, engine::Ease ease) override;
};

/// Stars: no burst, an arc flight.
class StarGeneration : public GenerationBase {
 public:
  float height = 1;

  static void Reflect(engine::TypeBuilder<StarGeneration>& t);

 protected:
  engine::TweenHandle BeforeMove(engine::GameObject*) override { return {}; }
  engine::TweenHandle MoveAnimationTo(engine::GameObject* obj, engine::Vec2 localPos, float duration, engine::Ease ease) override;
};

/// Collected items: an arc flight, and a pulse of the landing object once every copy has landed.
class RewardCollectGeneration : public GenerationBase {
 public:
  float height = 1;
  float toScale = 1.5f;
  float timeToScaleUp = 0.5f;
  float timeToScaleDown = 0.25f;
  engine::Ease easeToScale = engine::Ease::OutQuad;

  void Cancel() override;

  static void Reflect(engine::TypeBuilder<RewardCollectGeneration>& t);

 protected:
  void OnMoveAll(const GenerationData& data) override;
  engine::TweenHandle BeforeMove(engine::GameObject*) override { return {}; }
  engine::TweenHandle MoveAnimationTo(engine::GameObject* obj, engine::Vec2 localPos, float duration, engine::Ease ease) override;

 private:
  engine::Sequence pulse_;
};

}  // namespace game
