#pragma once
// The daily missions: a mission pool that opens at a player level and draws anew every day, and its
// weekly points track. Every claimed daily mission adds its points to the track; the track's chests
// open at point thresholds and each holds one of several reward slots, chosen at random the first
// time the chest is looked at and kept (in the store) until the weekly reset, which a configured
// weekday and time of the local clock brings: points back to 0, every chest unclaimed, every
// choice forgotten.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/reflect/Codec.h"
#include "engine/render/Sprite.h"
#include "framework/entity/IUnlocker.h"
#include "events/missions/MissionData.h"
#include "shell/services/RecordCodec.h"

namespace game {

/// One entry of a reward slot: `randomRewardCount` rewards drawn from `list` (all of it for 0 or less).
struct DailyMissionWeeklyRewardSlotData {
  bool randomReward = false;
  int32_t randomRewardCount = -1;
  std::vector<engine::AssetRef<RewardData>> list;

  bool RandomReward() const { return randomReward; }
  int32_t RandomRewardCount() const { return randomRewardCount; }
  const std::vector<engine::AssetRef<RewardData>>& List() const { return list; }
};

/// One possible content of a chest: its entries' picks one after another.
struct DailyMissionWeeklyRewardSlot {
  std::vector<DailyMissionWeeklyRewardSlotData> datas;
  const std::vector<DailyMissionWeeklyRewardSlotData>& Datas() const { return datas; }
};

/// One chest of the weekly track.
class DailyMissionWeeklyItemData : public EntityAsset {
 public:
  static constexpr const char* PickedRewardsKeySuffix = "_picked_rewards_";
  static constexpr const char* SelectedSlotKeySuffix = "_selected_slot";

  /// The weekly points at which the chest can be claimed.
  int32_t point = 0;
  std::vector<DailyMissionWeeklyRewardSlot> rewardSlots;
  engine::AssetRef<engine::Sprite> icon;

  int32_t Point() const { return point; }
  engine::Sprite* Icon() const { return icon.Get(); }
  bool IsClaimCheck(int32_t current) const { return current >= point; }
  bool IsClaimed() const;
  void SetClaimed(bool value);
  void Claim() { SetClaimed(true); }

  /// The chest's content (a new list each call); chooses and stores the slot and the picks on first use.
  std::vector<RewardData*> Rewards() { return ResolveRewards(); }
  std::vector<RewardData*> ResolveRewards();
  void ResetAll();
  void ClearAllPickedRewards();
  void ClearSelectedSlots();
  void EnsurePickedCacheInitialized();
  std::vector<RewardData*> GetOrPickRewardsForSlotData(int slotIndex, int dataIndex,
                                                       const DailyMissionWeeklyRewardSlotData& slotData);
  static int32_t ComputePickCount(const DailyMissionWeeklyRewardSlotData& slotData);
  static std::vector<RewardData*> PickRandomRewards(const std::vector<engine::AssetRef<RewardData>>& source,
                                                    int32_t count);
  static void PersistPickedRewards(const std::string& key, const std::vector<RewardData*>& picked);

  std::string ClaimedKey() const { return id + "_is_claimed"; }
  std::string SelectedSlotKey() const { return id + SelectedSlotKeySuffix; }
  std::string PickedKey(int slot, int entry) const;

  static void Reflect(engine::TypeBuilder<DailyMissionWeeklyItemData>& t);

 private:
  std::optional<std::vector<std::optional<std::vector<engine::Ref<RewardData>>>>> pickedCache_;
  std::optional<int32_t> selectedSlotIndexCache_;
};

/// The weekly points track.
class DailyMissionWeeklyData : public EntityAsset {
 public:
  engine::AssetRef<IntVariable> point;
  std::vector<engine::AssetRef<DailyMissionWeeklyItemData>> datas;
  /// Sunday 0 ... Saturday 6.
  int32_t resetDay = 1;
  int32_t resetHour = 0;
  int32_t resetMinute = 0;

  /// Invoked after points are added and after a weekly reset.
  CallbackList<void()> OnPointChangedEvent;

  void Initialize() override;

  int32_t Point() const { return point ? point->GetValue() : 0; }
  IntVariable* PointVariable() const { return point.Get(); }
  std::vector<DailyMissionWeeklyItemData*> Datas() const;
  /// The last chest's threshold: the full length of the track.
  int32_t Max() const;

  /// Runs the weekly check, then adds and tells the listeners.
  void Add(int32_t count);
  /// The weekly check, then: some chest unclaimed and reached.
  bool IsCanClaimReward();
  /// Pays a chest once: the weekly check, then only an unclaimed chest of this track whose threshold
  /// is reached is marked claimed; its content is returned for the grant (empty when refused).
  std::vector<RewardData*> ClaimChest(DailyMissionWeeklyItemData* chest);

  DateTime TimeCurrent() const;
  DateTime TimeNextToResetSave() const;
  void SetTimeNextToResetSave(const DateTime& t);
  DateTime TimeNextToReset() const { return GetNextWeeklyReset(); }
  DateTime GetNextWeeklyReset() const;
  /// Resets when the stored next moment has come; true when it did.
  bool UpdateTime();
  int32_t TimeRemain() const;
  void ResetAll();
  /// Counts the weekly resets of this run: a screen built before a reset rebuilds when it changes.
  int32_t Generation() const { return generation_; }

  std::string NextResetKey() const { return id + "_time_next_reset"; }

  static void Reflect(engine::TypeBuilder<DailyMissionWeeklyData>& t);

 private:
  int32_t generation_ = 0;
};

class DailyMissionSource : public MissionSource, public IUnlocker {
 public:
  engine::AssetRef<IntVariable> levelUnlock;
  engine::AssetRef<IntVariable> levelCurrent;
  engine::AssetRef<DailyMissionWeeklyData> weeklyData;

  void Initialize() override;
  void CleanUp() override;
  bool IsCanClaimReward() override;

  int32_t LevelUnlock() const override { return levelUnlock ? levelUnlock->GetValue() : 0; }
  bool IsUnlock() const override;
  void Unlock() override {}

  void AddWeeklyPoint(int32_t count);
  DailyMissionWeeklyData* WeeklyData() const { return weeklyData.Get(); }

  static void Reflect(engine::TypeBuilder<DailyMissionSource>& t);
};

}  // namespace game

template <>
struct engine::Codec<game::DailyMissionWeeklyRewardSlotData>
    : game::RecordCodec<game::DailyMissionWeeklyRewardSlotData, engine::Codec<game::DailyMissionWeeklyRewardSlotData>> {
  static constexpr auto Fields() {
    return std::make_tuple(game::F("randomReward", &game::DailyMissionWeeklyRewardSlotData::randomReward),
                           game::F("randomRewardCount", &game::DailyMissionWeeklyRewardSlotData::randomRewardCount),
                           game::F("list", &game::DailyMissionWeeklyRewardSlotData::list));
  }
};
template <>
struct engine::Codec<game::DailyMissionWeeklyRewardSlot>
    : game::RecordCodec<game::DailyMissionWeeklyRewardSlot, engine::Codec<game::DailyMissionWeeklyRewardSlot>> {
  static constexpr auto Fields() { return std::make_tuple(game::F("datas", &game::DailyMissionWeeklyRewardSlot::datas)); }
};
