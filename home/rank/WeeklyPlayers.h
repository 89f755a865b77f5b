#pragma once
// The offline weekly league: the player against simulated players whose scores grow day by day on
// the device. Weeks count on the local clock from `startWeeklyTime`; the bots are made once a week
// (unique made-up names, random countries, avatars and frames), advanced once a day (per-weekday
// random increases and a share of the player's own progress), shown climbing through their daily
// play hours, and kept as one JSON text in the store. Ranking is by score, ties by player id.
//
// The league's "today" never goes back: a clock set back reads as the latest day the league has
// stored, so nothing is advanced or reset twice.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/reflect/FieldTypes.h"
#include "framework/data/DateTime.h"
#include "framework/entity/EntityAsset.h"
#include "framework/entity/SceneEntity.h"
#include "framework/runner/Subscription.h"
#include "framework/variables/Variables.h"

namespace game {

class ProfileSource;
class CountryResources;

enum class EPlayerBotType : int32_t { easy = 0, normal = 1, hard = 2, very_hard = 3 };
enum class EPlayerBotNameType : int32_t { only_first_name = 0, full_name = 1, first_name_number = 2, nick_name = 3 };

struct PlayerBotDayConfig {
  int32_t pointIncreaseMin = 0;
  int32_t pointIncreaseMax = 0;
  int32_t GetPointIncrease() const;
};

struct PlayerBotConfigData {
  EPlayerBotType type = EPlayerBotType::easy;
  bool updatePointWhenOffline = false;
  int32_t pointMin = 0;
  int32_t pointMax = 0;
  /// Monday (0) to Sunday (6); a missing day adds nothing.
  std::vector<PlayerBotDayConfig> days;
  int32_t hourPlayTimeMin = 5;
  int32_t hourPlayTimeMax = 20;
  int32_t hourStartTimeMin = 0;
  int32_t hourStartTimeMax = 12;

  int32_t GetPointBase() const;
  int32_t GetHourPlayTime() const;
  int32_t GetHourStartTime() const;
  int32_t GetPointIncrease(int32_t dayIndex) const;
};

class PlayerBotConfig : public EntityAsset {
 public:
  std::vector<PlayerBotConfigData> configs;
  const PlayerBotConfigData* GetConfig(EPlayerBotType type) const;
  /// Play hours below 1 would make a bot's day empty: raised to 1 (logged).
  void OnLoaded() override;
  static void Reflect(engine::TypeBuilder<PlayerBotConfig>& t);
};

class PlayerBotNameConfig : public EntityAsset {
 public:
  std::vector<std::string> firstName{"Anna", "Ben", "Clara", "David", "Emma", "Felix", "Grace", "Henry", "Iris", "Jack"};
  std::vector<std::string> lastName{"Smith", "Brown", "Miller", "Wilson", "Moore", "Taylor", "Clark", "Hall", "Young", "King"};
  std::vector<std::string> adjective{"Happy", "Brave", "Lucky", "Sunny", "Swift", "Jolly", "Clever", "Bright", "Merry", "Bold"};
  std::vector<std::string> animal{"Panda", "Tiger", "Otter", "Fox", "Koala", "Eagle", "Dolphin", "Rabbit", "Owl", "Lion"};

  std::string GetName(EPlayerBotNameType type) const;
  static void Reflect(engine::TypeBuilder<PlayerBotNameConfig>& t);
};

struct WeeklyPlayerCountConfig {
  EPlayerBotType botType = EPlayerBotType::easy;
  int32_t count = 0;
};
struct WeeklyPlayerNameConfig {
  EPlayerBotNameType botNameType = EPlayerBotNameType::only_first_name;
  int32_t rate = 0;
};
struct WeeklyPlayerExtraConfig {
  EPlayerBotType botType = EPlayerBotType::easy;
  int32_t rate = 0;  ///< percent of the player's daily gain
};

struct WeeklyBotData {
  std::string playerId;
  std::string playerName;
  EPlayerBotType botType = EPlayerBotType::easy;
  int32_t rank = 0;
  int32_t accumulatedScore = 0;
  int32_t dailyPlayHours = 1;
  int32_t dailyPlayStartHour = 0;
  int32_t dailyScore = 0;
  std::string metadata;
};

struct WeeklyPlayerEntry {
  std::string playerId;
  std::string playerName;
  int32_t rank = 0;
  double score = 0;
  std::string metadata;
};

class WeeklyPlayersData : public EntityAsset {
 public:
  static constexpr const char* kPlayerId = "my_player_rank_id";

  engine::AssetRef<ProfileSource> frameSource;
  engine::AssetRef<ProfileSource> avatarSource;
  engine::AssetRef<StringVariable> playerName;
  engine::AssetRef<IntVariable> playerScore;
  engine::AssetRef<CountryResources> countryResource;
  engine::AssetRef<StringVariable> countryCode;
  std::string startWeeklyTime = "2025-10-01T00:00:00Z";
  int32_t resetWeeklyDays = 7;
  std::vector<WeeklyPlayerCountConfig> countConfigs;
  engine::AssetRef<PlayerBotConfig> botConfigs;
  std::vector<WeeklyPlayerNameConfig> nameConfigs;
  engine::AssetRef<PlayerBotNameConfig> botNameConfigs;
  std::vector<WeeklyPlayerExtraConfig> extraConfigs;

  /// A week shorter than a day is refused (7 used, logged).
  void OnLoaded() override;
  /// Drops the bot cache (the store is read again) and ranks.
  void Initialize();

  std::vector<WeeklyPlayerEntry> UpdatePlayerRank();
  std::vector<WeeklyPlayerEntry> GetPlayers();
  const std::vector<WeeklyPlayerEntry>& CurrentRanking() const { return ranking_; }
  int32_t GetPlayerCurrentRank() const;
  std::string GetPlayerCurrentName() const;
  int32_t GetPlayerCurrentScore() const;

  /// The league's today (local midnight), never before the latest day it stored.
  DateTime Today() const;
  DateTime GetCurrentWeeklyStart() const;
  DateTime GetNextWeeklyReset() const;
  /// True once when a new week began since the stored one (the very first call marks the week).
  bool CheckAndResetWeekly();
  DateTime LastDayReset() const;
  void SetLastDayReset(const DateTime& day);
  /// Monday 0 .. Sunday 6 of today.
  int32_t GetDayIndexInWeek() const;
  /// The Sunday on or after `day`.
  static DateTime GetEndOfWeek(const DateTime& day);

  std::vector<WeeklyBotData>& Bots();
  void SetBots(std::vector<WeeklyBotData> bots) { bots_ = std::move(bots); }
  void SaveBots();
  /// A new week: no bots, nothing stored, the week start of today; then ranks (new bots).
  void ResetBots();
  /// Closes an ended week: the player's final rank is kept as a pending reward (until claimed),
  /// the player's weekly count goes to 0 and new bots start the new week. True when it rolled over.
  bool RollOverWeek();
  /// The final rank (from 1) of an ended week whose reward is not claimed yet; 0 when none.
  int32_t PendingRewardRank() const;
  /// Forgets the pending reward (the player claimed it).
  void ClearPendingReward();
  int32_t GetDisplayScore(const WeeklyBotData& bot) const;
  int32_t PlayerScoreInLastDay() const;

  static void Reflect(engine::TypeBuilder<WeeklyPlayersData>& t);

 private:
  const std::string& Key(const char* suffix) const {
    key_.assign(id);
    key_.append(suffix);
    return key_;
  }
  WeeklyPlayerEntry GetCurrentPlayer() const;
  void CreateNewBots();
  bool CreateBotData(const PlayerBotConfigData& config, int32_t dayIndex, std::vector<std::string>& usedNames,
                     WeeklyBotData& out) const;
  std::string GetUniqueBotName(const std::vector<std::string>& usedNames, int maxRetries) const;
  bool SelectNameTypeByRate(EPlayerBotNameType& out) const;
  static int32_t GetAccumulateScore(const PlayerBotConfigData& config, int32_t dayIndex);
  int32_t GetExtraRate(EPlayerBotType type) const;
  /// The score model of a bot type; nullptr without one (such bots stay as they are).
  const PlayerBotConfigData* ConfigOf(EPlayerBotType type) const;
  void AddDailyScoreToBots();
  void CloseWeek();
  bool IsBotScoreOutdated() const;
  bool IsBotResetInNewWeek();
  void UpdateBotScoreDateToday();
  DateTime LastBotUpdateDate() const;
  DateTime BotsWeekStart() const;

  mutable std::string key_;
  std::vector<WeeklyBotData> bots_;
  std::vector<WeeklyPlayerEntry> ranking_;
  bool rollingOver_ = false;
};

/// Ranks the league when the home scene starts and again when a new day begins.
class WeeklyRankBotManager : public SceneEntity {
 public:
  engine::AssetRef<WeeklyPlayersData> weeklyPlayersData;
  engine::AssetRef<BoolVariable> weeklyPlayersResetInNewDay;

  void Initialize() override;
  void CleanUp() override;
  void OnUpdatePlayer(bool value);
  static void Reflect(engine::TypeBuilder<WeeklyRankBotManager>& t);

 private:
  Subscription newDay_;
};

/// Marks a simulated player's look in a scene; it has no behaviour.
class PlayerBot : public engine::Component {
 public:
  int32_t type = 0;
  static void Reflect(engine::TypeBuilder<PlayerBot>& t);
};

}  // namespace game
