#pragma once
// Collect animations: a collect manager turns each reward item a group announces into an animated
// copy of the item. The fly-to manager queues the copies and flies each to the heads-up element of
// its reward kind, then pulses that element and plays the claim sound; the rise manager lets each
// copy bounce, rise and fade where it stands. Everything runs on unscaled time, so the animations
// play on screens that pause the game at time scale 0.
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/reflect/Codec.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "framework/entity/SceneEntity.h"
#include "framework/events/GameEvents.h"
#include "framework/runner/Subscription.h"
#include "shell/sound/SoundData.h"
#include "ui/rewardgroups/RewardGroupUI.h"

namespace game {

/// Makes and forgets the copies; subclasses animate them.
class CollectRewardUIManager : public SceneEntity {
 public:
  engine::ObjectRef<engine::GameObject> root;
  engine::AssetRef<CollectRewardEvent> onCollectRewardEvent;

  void Initialize() override;
  void CleanUp() override;
  void DoDisable() override;

  virtual void OnCollectReward(const CollectRewardInfo& info);
  /// Destroys every remembered copy that still exists and forgets them all.
  virtual void Clear();

  /// Copies made and not yet forgotten.
  size_t CopyCount() const { return copies_.size(); }

  static void Reflect(engine::TypeBuilder<CollectRewardUIManager>& t);

 protected:
  /// A copy of the announced item under `root`, at the group's position with the announced scale;
  /// nullptr when the item is gone.
  engine::GameObject* MakeCopy(const CollectRewardInfo& info);
  /// Forgets `copy` (and destroys it when `destroy`).
  void Forget(engine::GameObject* copy, bool destroy);

 private:
  std::vector<engine::Ref<engine::GameObject>> copies_;
  Subscription sub_;
};

/// The heads-up element a reward kind flies to.
struct RewardMoveToConfig {
  ERewardType type = ERewardType::None;
  engine::ObjectRef<engine::GameObject> to;
  /// Extra scale of the copy while it flies.
  float scale = 1.25f;
  /// Optional: the heads-up element names itself here (a counter raises its icon), replacing `to`,
  /// so a configuration in a prefab can point at a counter of the scene it is placed in.
  engine::AssetRef<GameObjectGameEvent> onSetMoveTo;
};

/// On a flying copy: the flight itself; its tweens die with it.
class RewardMoveToUI : public SceneEntity {
 public:
  void Show(engine::GameObject* to, float duration, engine::Ease ease, std::function<void()> onComplete);
  void OnDestroy() override;
};

class CollectRewardMoveToUIManger : public CollectRewardUIManager {
 public:
  std::vector<RewardMoveToConfig> moveToConfigs;
  float delay = 0.25f;
  float timeNextStep = 0.25f;
  float duration = 1;
  engine::Ease easeMove = engine::Ease::OutQuad;
  float toScale = 1.25f;
  float timeToScaleUp = 0.5f;
  float timeToScaleDown = 0.25f;
  engine::Ease easeScale = engine::Ease::OutQuad;
  engine::AssetRef<PlaySoundEvent> playSoundEvent;
  engine::AssetRef<SoundData> soundClaim;

  void Initialize() override;
  void CleanUp() override;
  void OnCollectReward(const CollectRewardInfo& info) override;
  void DoDisable() override;

  size_t PendingCount() const { return queue_.size(); }
  size_t PulseCount() const { return pulses_.size(); }

  static void Reflect(engine::TypeBuilder<CollectRewardMoveToUIManger>& t);

 private:
  struct Pending {
    engine::Ref<engine::GameObject> copy;
    ERewardType type;
  };
  struct Pulse {
    engine::Ref<engine::GameObject> target;
    engine::Sequence seq;
  };
  const RewardMoveToConfig* ConfigFor(ERewardType type) const;
  engine::Routine RunQueue();
  void OnArrived(engine::GameObject* copy, engine::GameObject* target);

  std::deque<Pending> queue_;
  engine::RoutineHandle queueRoutine_;
  std::vector<Pulse> pulses_;
};

/// On a rising copy: the bounce, the rise and the fade.
class RewardMoveUpUI : public SceneEntity {
 public:
  void Show(float startScale, float timeDelayMove, float moveUpDistance, float duration, float fadeDelay,
            std::function<void()> onShowComplete);
  /// Places the object at a world position and takes its local position as the new start.
  void SetStartPos(engine::Vec2 pos);
  engine::CanvasGroup* Group() const { return group_.Get(); }

 private:
  engine::Routine ShowRoutine(float startScale, float timeDelayMove, float moveUpDistance, float duration,
                              float fadeDelay, std::function<void()> onShowComplete);
  engine::Routine ScaleBounce(float startScale, float peakScale, float time);

  engine::Ref<engine::CanvasGroup> group_;
  engine::Vec2 start_{};
  engine::RoutineHandle routine_;
};

class CollectRewardUpUIManger : public CollectRewardUIManager {
 public:
  /// Rise in local units.
  float moveUpDistance = 200;
  float delay = 0.25f;
  float duration = 1;
  /// Share of `duration` after which the copy fades.
  float fadeDelay = 0.5f;
  /// Radius around a chest's centre where its copies appear, in world pixels.
  float circleRange = 100;

  void OnCollectReward(const CollectRewardInfo& info) override;

  static void Reflect(engine::TypeBuilder<CollectRewardUpUIManger>& t);
};

}  // namespace game

#include "shell/services/RecordCodec.h"

namespace engine {
template <>
struct Codec<game::RewardMoveToConfig> : game::RecordCodec<game::RewardMoveToConfig, Codec<game::RewardMoveToConfig>> {
  using R = game::RewardMoveToConfig;
  static auto Fields() {
    return std::make_tuple(game::F("type", &R::type), game::F("to", &R::to), game::F("scale", &R::scale),
                           game::F("onSetMoveTo", &R::onSetMoveTo));
  }
};
}  // namespace engine
