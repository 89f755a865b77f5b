#pragma once
// Mission pools. A MissionData pairs a persisted counter (MissionVariable) with a target and a
// reward list; a MissionSource holds every mission of a feature and the pick rules (MissionConfig)
// that draw the current missions at random, each rule from one difficulty, optionally replacing the
// drawn missions' rewards with a random subset of a reward pool. The picks are stored as one JSON
// document under "<id>_picked_mission", so the same missions and rewards come back after a restart;
// the reset flag (set at the day change) clears every counter and claim and draws again.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/reflect/Codec.h"
#include "engine/reflect/FieldTypes.h"
#include "engine/render/Sprite.h"
#include "framework/entity/EntityAsset.h"
#include "framework/events/GameEvents.h"
#include "framework/runner/CallbackList.h"
#include "framework/variables/Variables.h"
#include "shell/services/RecordCodec.h"
#include "framework/variables/MissionVariable.h"
#include "ui/rewards/RewardData.h"

namespace game {

enum class EMissionType : int32_t { easy = 0, normal = 1, hard = 2 };

class MissionData : public EntityAsset {
 public:
  EMissionType type = EMissionType::easy;
  engine::AssetRef<engine::Sprite> icon;
  /// A translation key (or text) in which {0} stands for `max`.
  std::string description;
  /// Shown when the mission has no link event.
  std::string message;
  engine::AssetRef<MissionVariable> variable;
  int32_t max = 5;
  /// Weekly points the mission gives when claimed among the daily missions.
  int32_t point = 1;
  bool isCheckLevelShow = false;
  engine::AssetRef<IntVariable> levelShow;
  engine::AssetRef<IntVariable> levelCurrent;
  std::vector<engine::AssetRef<RewardData>> rewards;
  engine::AssetRef<GameEvent> onLinkEvent;

  bool IsActive() const;
  /// The counter, capped at `max`.
  int32_t Count() const;
  bool IsClaimed() const;
  void SetClaimed(bool value);
  void Claim() { SetClaimed(true); }
  /// Not claimed and the counter has reached `max`.
  bool IsCanClaim() const;
  /// The replacement rewards when a pick rule gave some, else `rewards`.
  std::vector<RewardData*> Rewards() const;
  /// `description` with `max` for {0}; the text as it stands when it does not format.
  std::string Description() const;
  engine::Sprite* Icon() const { return icon.Get(); }
  int32_t Max() const { return max; }
  int32_t Point() const { return point; }
  EMissionType Type() const { return type; }
  const std::string& Message() const { return message; }
  GameEvent* OnLinkEvent() const { return onLinkEvent.Get(); }

  void SetOverrideRewards(const std::vector<RewardData*>& list);
  void ClearOverrideRewards() { overrideRewards_.clear(); }
  bool HasOverrideRewards() const { return !overrideRewards_.empty(); }
  /// Counter back to 0, unclaimed, no replacement rewards.
  void ResetAll();

  std::string ClaimedKey() const { return id + "_is_claimed"; }

  static void Reflect(engine::TypeBuilder<MissionData>& t);

 private:
  std::vector<engine::Ref<RewardData>> overrideRewards_;
};

/// One pick rule of a source.
struct MissionConfig {
  /// Key of the pick in the cache and the stored document; empty draws anew at every use.
  std::string id;
  EMissionType missionType = EMissionType::easy;
  /// How many to draw; negative means every active mission of the difficulty.
  int32_t count = 0;
  bool randomReward = false;
  std::vector<engine::AssetRef<RewardData>> randomRewards;
  /// Rewards per mission; 0 or less, or at least the pool size, means the whole pool.
  int32_t randomRewardCount = -1;
};

// ---- the stored document ----

struct MissionRewardSelection {
  std::string missionId;
  std::vector<std::string> rewardIds;
};
struct MissionListData {
  std::string Id;
  std::vector<std::string> missionsId;
  /// Present only for a rule with random rewards.
  std::optional<std::vector<MissionRewardSelection>> missionRewards;
};
struct MissionSourceSaveData {
  std::optional<std::vector<MissionListData>> missionLists;

  /// Compact JSON, fields in declaration order; an absent list is written as null.
  std::string ToJson() const;
  /// Reads both the null and the absent form of each list; throws on a document of another shape.
  static MissionSourceSaveData FromJson(const std::string& text);
};

class MissionSource : public EntityAsset {
 public:
  static constexpr const char* PickedMissionKey = "_picked_mission";

  engine::AssetRef<BoolVariable> isReset;
  std::vector<engine::AssetRef<MissionData>> listData;
  std::vector<MissionConfig> configs;

  /// Invoked after every reset (the list screens rebind their rows).
  CallbackList<void()> OnResetEvent;

  void Initialize() override;
  void CleanUp() override;

  /// The current missions, in the order of the pick rules.
  const std::vector<MissionData*>& GetMissionData() const { return listMissionData_; }
  MissionData* GetById(const std::string& missionId) const;
  const std::vector<MissionData*>& GetByType(EMissionType type);
  std::vector<MissionData*> Get(const std::string& missionId, EMissionType type, int32_t count);
  std::vector<MissionData*> GetRandomMissions(EMissionType type, int32_t count);
  static MissionData* GetRandom(const std::vector<MissionData*>& listData, const std::vector<MissionData*>& listIgnore);
  static std::vector<RewardData*> PickRandomRewards(const std::vector<engine::AssetRef<RewardData>>* source,
                                                    int32_t count);

  void RefreshMissionData();
  void SaveToFile();
  void LoadFromFile();
  void OnResetChanged(bool value);

  virtual void OnReset();
  virtual bool IsCanClaimReward();
  virtual void ResetAll();

  std::string PickedKey() const { return id + PickedMissionKey; }
  bool IsInitialized() const { return initialized_; }

  static void Reflect(engine::TypeBuilder<MissionSource>& t);

 protected:
  const MissionConfig* FindConfig(const std::string& ruleId) const;

 private:
  std::map<EMissionType, std::vector<MissionData*>> missionListType_;
  /// Picks by rule id, in insertion order.
  std::vector<std::pair<std::string, std::vector<MissionData*>>> missionListsById_;
  std::vector<MissionData*> listMissionData_;
  std::set<std::string> persistedRandomListIds_;
  Subscription resetSubscription_;
  bool initialized_ = false;
};

}  // namespace game

template <>
struct engine::Codec<game::MissionConfig> : game::RecordCodec<game::MissionConfig, engine::Codec<game::MissionConfig>> {
  static constexpr auto Fields() {
    return std::make_tuple(game::F("id", &game::MissionConfig::id),
                           game::F("missionType", &game::MissionConfig::missionType),
                           game::F("count", &game::MissionConfig::count),
                           game::F("randomReward", &game::MissionConfig::randomReward),
                           game::F("randomRewards", &game::MissionConfig::randomRewards),
                           game::F("randomRewardCount", &game::MissionConfig::randomRewardCount));
  }
};
