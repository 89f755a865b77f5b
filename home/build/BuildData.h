#pragma once
// The room-decoration data: the rooms in play order (BuildManagerData), each room's items
// (BuildData), and each item's looks, one per built step (BuildItemData, BuildItemDataConfig).
// Progress lives in the key-value store only:
//   "build_item_<id>_level"        the item's level, 1 (new) .. N (fully built), N = its looks
//   "build_<id>_isCompleted"       a room's completed mark
//   "build_<id>_isRewardClaimed"   a room's coin gift has been paid
// A stored level outside 1..N (an edited file, a cloud copy from other content) reads as the nearest
// end; content faults (an item without looks, a negative price, no room at all) are logged once with
// "[BuildManagerData]" and the screens work around them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/reflect/Codec.h"
#include "engine/render/Sprite.h"
#include "framework/entity/EntityAsset.h"
#include "framework/runner/CallbackList.h"
#include "services/analytics/TrackingSources.h"

namespace game {

/// One look of an item, and the price of the step that reaches it.
struct BuildItemDataConfig {
  engine::AssetRef<engine::Sprite> icon;
  bool isAnimation = false;
  std::string animationName;
  bool isHaveSkin = false;
  std::string skinName;
  int32_t price = 0;
};

class BuildItemData : public EntityAsset {
 public:
  std::string title;
  std::string description;
  bool isPlayAnimationWhenUnlock = false;
  std::string animationUnlock;
  std::vector<BuildItemDataConfig> configs;
  /// Told after each bought step.
  CallbackList<void()> OnUnlocked;

  const std::string& Id() const { return id; }
  const std::string& Title() const { return title; }
  const std::string& Description() const { return description; }
  bool IsPlayAnimationWhenUnlock() const { return isPlayAnimationWhenUnlock; }
  const std::string& AnimationUnlock() const { return animationUnlock; }

  std::string LevelKey() const { return "build_item_" + id + "_level"; }
  /// The stored level, read within 1..N (1 for an item without looks).
  int32_t Level() const;
  void SetLevel(int32_t value);
  /// configs[min(level, N - 1)], clamped below at 0 too; an empty look for an item without looks.
  const BuildItemDataConfig& GetConfig(int32_t level) const;
  /// The price of the next step (never below 0).
  int32_t Price() const;
  const BuildItemDataConfig& OldConfig() const { return GetConfig(Level() - 1); }
  const BuildItemDataConfig& NewConfig() const { return GetConfig(Level()); }
  engine::Sprite* OldICon() const { return OldConfig().icon.Get(); }
  engine::Sprite* NewIcon() const { return NewConfig().icon.Get(); }
  /// The current look's icon.
  engine::Sprite* Icon() const { return IsUnlocked() ? NewIcon() : OldICon(); }
  /// The current look.
  const BuildItemDataConfig& CurrentConfig() const { return IsUnlocked() ? NewConfig() : OldConfig(); }
  bool IsAnimation() const { return CurrentConfig().isAnimation; }
  bool IsHaveSkin() const { return CurrentConfig().isHaveSkin; }
  const std::string& AnimationName() const { return CurrentConfig().animationName; }
  const std::string& SkinName() const { return CurrentConfig().skinName; }
  /// Fully built: Level >= N.
  bool IsUnlocked() const { return Level() >= ConfigCount(); }
  int32_t GetLevelUpgradeCount() const { return ConfigCount() - 1; }
  int32_t GetLevelUnlockedCount() const { return Level() - 1; }
  /// A next step exists and the stars cover it.
  bool IsCanBuy() const;
  /// Level + 1 (within N), then OnUnlocked. False, with nothing changed, when the item is full.
  bool Unlock();

  static void Reflect(engine::TypeBuilder<BuildItemData>& t);

 private:
  int32_t ConfigCount() const { return configs.empty() ? 1 : int32_t(configs.size()); }
};

class BuildData : public EntityAsset {
 public:
  std::string name;
  std::string description;
  int32_t rewardValue = 0;
  /// Prefab key of the room's view (its root holds a BuildUI).
  std::string viewTemplate;
  engine::AssetRef<engine::Sprite> iconDataUnlock;
  engine::AssetRef<engine::Sprite> iconDataLock;
  std::vector<engine::AssetRef<BuildItemData>> listData;

  const std::string& Id() const { return id; }
  const std::string& Name() const { return name; }
  const std::string& Description() const { return description; }
  int32_t RewardValue() const { return rewardValue < 0 ? 0 : rewardValue; }
  const std::string& ViewTemplate() const { return viewTemplate; }
  engine::Sprite* IconDataUnlock() const { return iconDataUnlock.Get(); }
  engine::Sprite* IconDataLock() const { return iconDataLock.Get(); }

  /// The items in order, each id once (the first wins); items without looks are left out.
  const std::vector<BuildItemData*>& GetListData();
  const std::vector<BuildItemData*>& ListData() { return GetListData(); }
  int32_t TotalItemDataBuild();
  int32_t TotalItemDataBuildCompleted();
  bool IsCompleted() const;
  void SetIsCompleted(bool value);
  bool IsRewardClaimed() const;
  void SetIsRewardClaimed(bool value);
  void Complete() { SetIsCompleted(true); }
  void Reward() { SetIsRewardClaimed(true); }
  /// Some item short of full whose next step the stars cover.
  bool IsCanBuy();

  static void Reflect(engine::TypeBuilder<BuildData>& t);

 private:
  std::vector<BuildItemData*> listDataCache_;
  bool cached_ = false;
};

class BuildManagerData : public EntityAsset, public ITrackingAreasSource {
 public:
  std::vector<engine::AssetRef<BuildData>> listData;

  /// The rooms present in the list (missing entries left out).
  std::vector<BuildData*> ListData() const;
  /// The first room with neither mark, else the last room; nullptr without rooms.
  BuildData* BuildDataCurrent() const;
  int32_t BuildCompletedCount() const;
  BuildData* GetBuildDataByIndex(int32_t index) const;
  BuildData* GetNextBuildData(const BuildData* current) const;
  /// "room{claimed + 1}_{steps bought in the current room}"; nothing without rooms.
  std::optional<std::string> GetAreasName() override;
  /// Logs the content faults once (no room, items without looks, negative prices or rewards).
  void CheckContent() const;

  void OnLoaded() override;
  static void Reflect(engine::TypeBuilder<BuildManagerData>& t);

 private:
  mutable bool checked_ = false;
};

}  // namespace game

#include "shell/services/RecordCodec.h"

namespace engine {
template <>
struct Codec<game::BuildItemDataConfig>
    : game::RecordCodec<game::BuildItemDataConfig, Codec<game::BuildItemDataConfig>> {
  using R = game::BuildItemDataConfig;
  static auto Fields() {
    return std::make_tuple(game::F("icon", &R::icon), game::F("isAnimation", &R::isAnimation),
                           game::F("animationName", &R::animationName), game::F("isHaveSkin", &R::isHaveSkin),
                           game::F("skinName", &R::skinName), game::F("price", &R::price));
  }
};
}  // namespace engine
