#pragma once
// The daily race: once a day the player may join a race of `playerMax` players against simulated
// opponents drawn from a roster. Every level won while the race runs earns one step; a step shown
// drops the number of players to a number drawn for it. A level given up while the race runs ends
// it for the player (one last step shows the drop-out) and a losing countdown starts. The last step
// completes the race, whose coin pool is shared by the players left. Local midnight resets it.
//
// The state lives in shared persistent variables (the race screens are wired to the same ones);
// the opponents' in-race flags and the per-step draws live in the store.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/reflect/Codec.h"
#include "engine/reflect/FieldTypes.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"
#include "framework/entity/SceneEntity.h"
#include "framework/runner/CallbackList.h"
#include "framework/variables/Variables.h"
#include "level/features/FeatureInGame.h"
#include "services/analytics/TrackingSources.h"
#include "shell/services/RecordCodec.h"

namespace game {

/// One step of the race.
struct GlamRushConfigData {
  int32_t level = 0;
  /// Players left after this step: drawn in [min, max), `max` excluded (min == max gives min).
  int32_t min = 0;
  int32_t max = 0;
  /// Opponents who leave when this step is shown (the last step drops to the drawn number instead).
  int32_t drop = 0;

  std::string Key() const { return "glam_rush_config_" + std::to_string(level) + "_random_value"; }
  int32_t RandomValue() const;
  void SetRandomValue(int32_t value) const;
  /// Draws, stores and returns the stored number.
  int32_t Random() const;
  int32_t Reset() const { return Random(); }
};

class GlamRushConfig : public engine::Asset {
 public:
  std::vector<GlamRushConfigData> listData;

  const GlamRushConfigData* GetData(int32_t level) const;
  int32_t GetDataRandom(int32_t level) const;
  void Reset() const;
  /// An entry for every step 1..levelMax with min <= max; logs what is wrong.
  bool IsValidFor(int32_t levelMax) const;

  static void Reflect(engine::TypeBuilder<GlamRushConfig>& t);
};

class GlamRushPlayerData : public engine::Asset {
 public:
  std::string id;
  engine::AssetRef<engine::Sprite> icon;
  bool isMyPlayer = false;

  std::string Key() const { return "glam_rush_player_" + id + "_is_playing"; }
  bool IsPlaying() const;
  void SetIsPlaying(bool value) const;
  void Reset() const { SetIsPlaying(false); }

  static void Reflect(engine::TypeBuilder<GlamRushPlayerData>& t);
};

/// The roster of the current race as kept in memory (a player who drops out stays listed).
class GlamRushPlayerPlaying : public engine::Asset {
 public:
  std::vector<engine::AssetRef<GlamRushPlayerData>> listData;

  int32_t Count() const { return int32_t(listData.size()); }
  const std::vector<engine::AssetRef<GlamRushPlayerData>>& Data() const { return listData; }
  void Clear() { listData.clear(); }
  void Add(GlamRushPlayerData* player);
  void Sort() {}
  /// Entries whose stored in-race flag is set, the player included.
  int32_t TotalPlayerActive() const;

  static void Reflect(engine::TypeBuilder<GlamRushPlayerPlaying>& t);
};

class GlamRushPlayerManagerData : public engine::Asset {
 public:
  static constexpr const char* kRosterDrawnKey = "glam_rush_roster_drawn";

  std::vector<engine::AssetRef<GlamRushPlayerData>> listData;
  engine::AssetRef<GlamRushPlayerData> playerData;
  engine::AssetRef<GlamRushPlayerPlaying> playersPlaying;

  const std::vector<engine::AssetRef<GlamRushPlayerData>>& ListData() const { return listData; }
  GlamRushPlayerData* PlayerData() const { return playerData.Get(); }
  /// `count` distinct opponents in draw order (all of them when fewer are configured).
  std::vector<GlamRushPlayerData*> GetData(int32_t count) const;
  /// Draws the race's opponents, marks them and the player in the race and records the draw.
  void SetUp(int32_t count);
  /// Whether this race's roster has been drawn (stored: a rebuild after drops must not draw again).
  bool IsRosterDrawn() const;
  /// Rebuilds the kept roster from the stored flags.
  void Initialize();
  void Reset();

  static void Reflect(engine::TypeBuilder<GlamRushPlayerManagerData>& t);
};

class GlamRushData : public LevelRaceData, public ITrackingRaceSource {
 public:
  engine::AssetRef<BoolVariable> isShow;
  int32_t reward = 10000;
  engine::AssetRef<BoolVariable> isFirstShowInNewDay;
  engine::AssetRef<BoolVariable> isReset;
  engine::AssetRef<BoolVariable> isStarting;
  engine::AssetRef<BoolVariable> isDone;
  engine::AssetRef<BoolVariable> isFinished;
  engine::AssetRef<IntVariable> playerCurrent;
  engine::AssetRef<IntVariable> playerMax;
  engine::AssetRef<IntVariable> levelCurrent;
  engine::AssetRef<IntVariable> levelCurrentCache;
  engine::AssetRef<IntVariable> levelMax;
  /// The moment a level was given up, as ISO 8601 local time ("" or unreadable: the earliest moment).
  engine::AssetRef<StringVariable> finishedTime;
  engine::AssetRef<IntVariable> losingTime;
  engine::AssetRef<BoolVariable> isClamed;
  engine::AssetRef<IntVariable> levelShow;
  engine::AssetRef<BoolVariable> isFirstShow;
  engine::AssetRef<GlamRushConfig> config;
  engine::AssetRef<GlamRushPlayerManagerData> playerManager;

  CallbackList<void()> OnDoneEvent;
  CallbackList<void()> OnStartEvent;
  CallbackList<void()> OnResetEvent;

  // The live-feature face the level flow reads.
  bool IsStarted() const override { return IsStarting(); }
  /// Joined, not over, and not every step earned (a completed race waits for its claim).
  bool IsRunning() const override;
  void Break() override;
  std::string Description() const override;
  void AddCountCache(int32_t count) override;
  void Finished() override;
  bool IsIntroductionDue(int32_t levelShowed) const override {
    return IsShow() && !IsFirstShow() && !IsStarting() && levelShowed + 1 >= LevelShow();
  }
  bool IsStepPending() const override { return IsPlaying() && IsHaveUpdate(); }
  // The analytics sink reports the race step while the race runs.
  bool IsRunning() override { return static_cast<const GlamRushData&>(*this).IsRunning(); }
  int32_t LevelCurrent() override { return Int(levelCurrent); }

  bool IsShow() const { return Bool(isShow); }
  bool IsStarting() const { return IsShow() && Bool(isStarting); }
  bool IsPlaying() const { return IsStarting() && !Bool(isFinished); }
  bool IsHaveUpdate() const { return Int(levelCurrent) < Int(levelCurrentCache); }
  /// Lost: over for the player without the claim.
  bool IsLost() const { return Bool(isFinished) && !Bool(isDone); }
  int32_t LevelShow() const { return Int(levelShow); }
  int32_t LevelCurrent() const { return Int(levelCurrent); }
  int32_t LevelMax() const { return Int(levelMax); }
  int32_t PlayerCurrent() const { return Int(playerCurrent); }
  int32_t PlayerMax() const { return Int(playerMax); }
  bool IsFirstShow() const { return Bool(isFirstShow); }
  bool IsDone() const { return Bool(isDone); }
  bool IsFinished() const { return Bool(isFinished); }
  bool IsClamed() const { return Bool(isClamed); }
  int32_t Reward() const { return reward; }
  BoolVariable* IsResetVariable() const { return isReset.Get(); }
  int32_t TimeLosingRemain() const;
  int32_t TimeRemain() const;

  void Initialize() override;
  void CleanUp() override;
  void OnReset(bool value);
  void Start();
  void Done();
  void Showed() override;
  void ResetAll();

  static void Reflect(engine::TypeBuilder<GlamRushData>& t);

 private:
  static bool Bool(const engine::AssetRef<BoolVariable>& v) { return v && v->GetValue(); }
  static int32_t Int(const engine::AssetRef<IntVariable>& v) { return v ? v->GetValue() : 0; }
  static void SetBool(const engine::AssetRef<BoolVariable>& v, bool value) {
    if (v) v->SetValue(value);
  }
  static void SetInt(const engine::AssetRef<IntVariable>& v, int32_t value) {
    if (v) v->SetValue(value);
  }
  void Tell(CallbackList<void()>& list, const char* what);
  Subscription resetSubscription_;
};

/// Counts down to a moment and then calls back once; kept across scene changes.
class GlamRushChecker : public SceneEntity {
 public:
  GlamRushChecker() { isDontDestroyOnLoad = true; }

  std::function<void()> OnFinished;

  void SetUp(const DateTime& timeFinish);
  void Finished();
  int32_t Remaining() const { return time_; }
  void DoDisable() override;

  static void Reflect(engine::TypeBuilder<GlamRushChecker>& t);

 private:
  engine::Routine IEChecker();
  int32_t time_ = 0;
  DateTime timeFinish_{};
  engine::RoutineHandle routine_;
};

}  // namespace game

template <>
struct engine::Codec<game::GlamRushConfigData>
    : game::RecordCodec<game::GlamRushConfigData, engine::Codec<game::GlamRushConfigData>> {
  static constexpr auto Fields() {
    return std::make_tuple(game::F("level", &game::GlamRushConfigData::level), game::F("min", &game::GlamRushConfigData::min),
                           game::F("max", &game::GlamRushConfigData::max), game::F("drop", &game::GlamRushConfigData::drop));
  }
};
