#pragma once
// The weekly online board's period and the players it rewards. A period is `resetWeeklyDays`
// days counted in UTC from `startWeeklyTime`; the backend keeps each finished period as a version
// of the board. Some minutes after a period's end the archive's top entries are read and every
// listed player is remembered with its rank (the local player's record stays until claimed).
// The newest version read is stored, so a version already rewarded is never read again (a clock
// set back, or a check before the next week ends, pays nothing twice).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/FieldTypes.h"
#include "framework/data/DateTime.h"
#include "framework/entity/EntityAsset.h"
#include "home/rank/RankEntry.h"

namespace game {

struct RewardedPlayer {
  std::string PlayerId;
  int32_t Rank = 0;  ///< from 1
};

class WeeklyData : public EntityAsset {
 public:
  std::string startWeeklyTime = "2025-10-01T00:00:00Z";
  int32_t resetWeeklyDays = 7;
  int32_t timeDelayCheckReward = 180;

  void OnLoaded() override;

  /// The remembered players (read from the store on first use; a damaged list reads as empty,
  /// a damaged record is left out).
  const std::vector<RewardedPlayer>& ListPlayerReward();
  /// Appends unless the player is listed; does not save.
  void AddPlayerReward(const std::string& playerId, int32_t rank);
  /// Removes the player's records and saves.
  void RemovePlayerReward(const std::string& playerId);
  void SaveRewardedPlayers();
  /// The rank (from 1) remembered for the player; 0 when none.
  int32_t RewardedRank(const std::string& playerId);

  DateTime LastDayReset() const;
  void SetLastDayReset(const DateTime& utc);
  DateTime TimeCheckReward() const;
  void SetTimeCheckReward(const DateTime& utc);
  /// The newest archived version already read ("" before the first).
  std::string RewardedVersion() const;
  /// Check due again `timeDelayCheckReward` seconds after the current period's end.
  void UpdateTimeCheckReward();

  /// The first period's start in UTC (today 00:00 UTC when the text cannot be read).
  DateTime StartUtc() const;
  /// The start of the period holding `now` (the start itself before it), in whole seconds.
  DateTime GetLastResetFromStart(const DateTime& start, const DateTime& now) const;
  /// Whether a period ended since the stored one: stores the current period's start, reached in
  /// one step however many periods were missed (the caller then resets the board once). A clock
  /// set back changes nothing.
  bool CheckAndResetWeekly();
  /// Whole seconds to the end of the current period, at least 0.
  int64_t SecondsToPeriodEnd();
  /// Whether the archive check is due now.
  bool IsCheckDue() const;

  /// Reads the top `topCount` entries of the board's newest finished period, unless that version
  /// was read before, and remembers them (every listed player, rank + 1). `done(true)` once the
  /// archive answered (with or without a new version), `done(false)` on a failure (the check stays due).
  void CheckTopPlayer(const std::string& leaderboardId, int32_t topCount, std::function<void(bool)> done);
  void RewardPlayer(const RankEntry& entry);
  /// Developer action: remembers the signed-in player at `rank` and saves.
  void AddPlayerDebug(int32_t rank);

  static void Reflect(engine::TypeBuilder<WeeklyData>& t);

 private:
  const std::string& Key(const char* suffix) const {
    key_.assign(id);
    key_.append(suffix);
    return key_;
  }
  int64_t PeriodSeconds() const;
  mutable std::string key_;
  std::vector<RewardedPlayer> players_;
  bool playersRead_ = false;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

/// Reads the top entries of a board's newest archived version.
class LeaderboardArchiveHelper {
 public:
  /// `done(ok, versionId, entries)`: ok with an empty version when the board has none yet.
  using Done = std::function<void(bool ok, const std::string& versionId, std::vector<RankEntry> entries)>;
  static void GetTopNArchived(const std::string& leaderboardId, int32_t count, Done done);
};

}  // namespace game
