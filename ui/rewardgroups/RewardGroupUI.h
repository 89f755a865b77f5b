#pragma once
// Reward lists on screen: a row of RewardUI items (RewardGroupUI) or a chest that opens to show
// the row (ChestRewardUI). When the player claims, the group announces its items one after another
// on a CollectRewardEvent, on unscaled time; the collect managers turn each announcement into an
// animated copy. The group only shows and announces: the grant is the caller's.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/reflect/FieldTypes.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "framework/entity/SceneEntity.h"
#include "framework/events/GameEventBase.h"
#include "shell/sound/SoundData.h"
#include "ui/rewards/RewardData.h"

namespace game {

enum class ERewardGroupType : int32_t { none = 0, chest = 1 };

/// One announced reward item.
struct CollectRewardInfo {
  ERewardGroupType type = ERewardGroupType::none;
  /// The item's object, the template of the animated copy.
  engine::Ref<engine::GameObject> template_;
  engine::Ref<RewardData> rewardData;
  /// The item's local scale times the x scale of the group's content.
  engine::Vec2 scale{1, 1};
  /// The group's world position.
  engine::Vec2 posGroup{};
};

class CollectRewardEvent : public GameEventBase<CollectRewardInfo> {};

/// One reward of a group: its icon and its shown amount.
class RewardUI : public SceneEntity {
 public:
  engine::ObjectRef<engine::Image> icon;
  engine::ObjectRef<engine::Text> txtValue;
  /// Optional shine shown on highlighted items.
  engine::ObjectRef<engine::GameObject> effect;

  void SetUp(RewardData* data, bool isEffect);
  /// Shows `sprite` at its native size.
  void UpdateIcon(engine::Sprite* sprite);
  RewardData* Data() const { return data_.Get(); }

  static void Reflect(engine::TypeBuilder<RewardUI>& t);

 private:
  engine::Ref<RewardData> data_;
};

class RewardGroupUI : public SceneEntity {
 public:
  ERewardGroupType type = ERewardGroupType::none;
  engine::ObjectRef<RewardUI> template_;
  engine::ObjectRef<engine::GameObject> content;
  bool isEffect = false;
  engine::AssetRef<CollectRewardEvent> onCollectRewardEvent;
  float timeNextToCreate = 0.25f;
  bool isHaveSound = false;
  engine::AssetRef<PlaySoundEvent> playSoundEvent;
  engine::AssetRef<SoundData> soundClaim;

  engine::GameObject* Content() const { return content.Get(); }
  const std::vector<RewardUI*>& Items() const { return items_; }
  /// True while the announcements run.
  bool IsAnnouncing() const { return step_.IsRunning(); }

  /// Replaces the items with one per reward, in order; coin rewards show `coinRewardSpriteOverride`
  /// when it is given.
  virtual void SetUp(const std::vector<RewardData*>& listData, engine::Sprite* coinRewardSpriteOverride);
  /// Announces every item, `timeNextToCreate` apart, then calls `actionComplete` and clears the
  /// items when `isClearAfterCreate`. With nothing to announce (no event or no rewards) it completes
  /// at once. Claiming again restarts the announcements; every completion given is still called
  /// once, when the announcements end or the group is disabled.
  virtual void CreateResource(std::function<void()> actionComplete = {}, bool isClearAfterCreate = false);
  /// Destroys every item.
  void ClearContent();

  void DoDisable() override;

  static void Reflect(engine::TypeBuilder<RewardGroupUI>& t);

 protected:
  engine::Routine Step(bool isClearAfterCreate);
  void FinishCompletions();

  std::vector<engine::Ref<RewardData>> rewards_;
  std::vector<RewardUI*> items_;
  engine::RoutineHandle step_;
  std::vector<std::function<void()>> completions_;
};

/// A chest: the row stays hidden until the chest is opened; a press outside it closes it again.
class ChestRewardUI : public RewardGroupUI {
 public:
  ChestRewardUI() { tick = true; }

  void Show();
  void Hide();
  /// Toggles the open flag and shows or hides the row.
  void Open();
  bool IsOpen() const { return isOpen_; }

  void SetUp(const std::vector<RewardData*>& listData, engine::Sprite* coinRewardSpriteOverride) override;
  void CreateResource(std::function<void()> actionComplete = {}, bool isClearAfterCreate = false) override;
  void Tick() override;
  void DoDisable() override;

  static void Reflect(engine::TypeBuilder<ChestRewardUI>& t);

 private:
  bool isOpen_ = false;
};

}  // namespace game
