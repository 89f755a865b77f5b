/*
 * Turns the clock into numbered periods, decides when the finished period's archive should be
 * read, and keeps the list of players found there. Control starts in CheckTopPlayer, which passes
 * through the archive helper's chain of service callbacks, adds the entries to the list in memory,
 * then stores the version, the next check time and the list. The list is loaded lazily, so the
 * methods that touch it go through ListPlayerReward first. Times are compared in whole UTC
 * seconds, and a moment at year 1 stands for "never stored".
 */
#include "home/rank/WeeklyData.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/io/Files.h"
#include "engine/reflect/Registry.h"
#include "framework/data/Data.h"
#include "shell/startup/OnlineServices.h"
#include "framework/time/TimeUtils.h"

namespace game {

namespace {
constexpr int64_t kSecondsPerDayUtc = 24 * 60 * 60;
constexpr size_t kMaxRewardedPlayersBytes = 64 * 1024;
constexpr size_t kMaxPlayerIdBytes = 128;
constexpr int32_t kMaxRewardedRank = 1000;
const DateTime kMinMoment = DateTime::FromFields(1, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);

// Counts from DateTime's own tick zero. FromEpochSeconds uses the same origin, so a round trip
// loses just the fraction of a second.
int64_t EpochSeconds(const DateTime& utc) { return utc.ticks / DateTime::kTicksPerSecond; }
DateTime FromEpochSeconds(int64_t s) { return DateTime{s * DateTime::kTicksPerSecond, DateTimeKind::Utc}; }
DateTime NowUtc() { return TimeUtils::Now().ToUtc(); }
bool IsSet(const DateTime& d) { return d.ticks > kMinMoment.ticks; }

// The cast to unsigned char matters where char is signed: bytes of 0x80 and above in UTF-8 text
// would otherwise be negative and be refused as control characters.
bool IsUsablePlayerId(const std::string& id) {
  return !id.empty() && id.size() <= kMaxPlayerIdBytes &&
         std::none_of(id.begin(), id.end(), [](char c) { return (unsigned char)c < 0x20 || c == 0x7f; });
}
}  // namespace

void WeeklyData::OnLoaded() {
  if (resetWeeklyDays < 1) {
    spdlog::error("[WeeklyData] {}: resetWeeklyDays is {}; a period is at least one day, 7 used", id, resetWeeklyDays);
    resetWeeklyDays = 7;
  }
  if (timeDelayCheckReward < 0) timeDelayCheckReward = 0;
  EntityAsset::OnLoaded();
}

// The lower bound of one day keeps the division in GetLastResetFromStart from dividing by zero if
// this runs before OnLoaded has corrected the field. Seven days give 604800 seconds.
int64_t WeeklyData::PeriodSeconds() const { return int64_t(std::max(1, resetWeeklyDays)) * kSecondsPerDayUtc; }

const std::vector<RewardedPlayer>& WeeklyData::ListPlayerReward() {
  if (playersRead_) return players_;
  // Set before parsing, so an empty or damaged store is read and reported once, not on every call.
  playersRead_ = true;
  players_.clear();
  const std::string text = Data::Get<std::string>(Key("_rewarded_players"), std::string());
  if (text.empty()) return players_;
  nlohmann::json doc;
  std::string error;
  // The size test comes first, so an oversized text is never parsed.
  if (text.size() > kMaxRewardedPlayersBytes || !engine::ParseJson(text, doc, error) || !doc.is_array()) {
    spdlog::error("[WeeklyData] {}: the rewarded players are damaged ({}); none kept", id,
                  error.empty() ? "not a list" : error);
    return players_;
  }
  size_t index = 0;
  for (const auto& r : doc) {
    // Counts damaged records too, so the logged number is the position in the stored list.
    const size_t at = index++;
    // The order of the tests is a precondition: presence and type are settled before a value is
    // fetched. Rank is compared as 64 bits because narrowing first would let 4294967297 pass as
    // rank 1.
    const bool ok = r.is_object() && r.contains("PlayerId") && r["PlayerId"].is_string() &&
                    IsUsablePlayerId(r["PlayerId"].get_ref<const std::string&>()) && r.contains("Rank") &&
                    r["Rank"].is_number_integer() && r["Rank"].get<int64_t>() >= 1 &&
                    r["Rank"].get<int64_t>() <= kMaxRewardedRank;
    if (!ok) {
      spdlog::error("[WeeklyData] {}: rewarded player {} is damaged; left out", id, at);
      continue;
    }
    players_.push_back({r["PlayerId"].get<std::string>(), int32_t(r["Rank"].get<int64_t>())});
  }
  return players_;
}

void WeeklyData::AddPlayerReward(const std::string& playerId, int32_t rank) {
  // Loads the stored list before appending. A first load after the append would clear the new
  // entry.
  ListPlayerReward();
  if (!IsUsablePlayerId(playerId) || rank < 1 || rank > kMaxRewardedRank) return;
  // The first rank stays: a player listed at 2 and added again at 5 is still remembered at 2.
  for (const auto& p : players_)
    if (p.PlayerId == playerId) return;
  players_.push_back({playerId, rank});
}

void WeeklyData::RemovePlayerReward(const std::string& playerId) {
  ListPlayerReward();
  std::erase_if(players_, [&](const RewardedPlayer& p) { return p.PlayerId == playerId; });
  SaveRewardedPlayers();
}

void WeeklyData::SaveRewardedPlayers() {
  // Without this load, a save made before the first read would overwrite the stored players with
  // an empty list.
  ListPlayerReward();
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const auto& p : players_) list.push_back({{"PlayerId", p.PlayerId}, {"Rank", p.Rank}});
  Data::Set<std::string>(Key("_rewarded_players"), list.dump());
}

int32_t WeeklyData::RewardedRank(const std::string& playerId) {
  for (const auto& p : ListPlayerReward())
    if (p.PlayerId == playerId) return p.Rank;
  return 0;
}

// The stored values are keyed by the asset's id plus a suffix, so changing the id leaves the
// earlier records behind.
DateTime WeeklyData::LastDayReset() const { return Data::Get<DateTime>(Key("_last_reset"), kMinMoment).ToUtc(); }
void WeeklyData::SetLastDayReset(const DateTime& utc) { Data::Set<DateTime>(Key("_last_reset"), utc); }
DateTime WeeklyData::TimeCheckReward() const {
  return Data::Get<DateTime>(Key("_time_check_reward"), kMinMoment).ToUtc();
}
void WeeklyData::SetTimeCheckReward(const DateTime& utc) { Data::Set<DateTime>(Key("_time_check_reward"), utc); }
std::string WeeklyData::RewardedVersion() const { return Data::Get<std::string>(Key("_rewarded_version"), std::string()); }

// With a last reset of 2025-10-01 00:00 UTC, 7 days and a delay of 180 seconds, the next check
// falls at 2025-10-08 00:03 UTC. If no reset is stored yet, the period start is computed from the
// clock instead.
void WeeklyData::UpdateTimeCheckReward() {
  const DateTime last = LastDayReset();
  const DateTime base = IsSet(last) ? last : GetLastResetFromStart(StartUtc(), NowUtc());
  SetTimeCheckReward(FromEpochSeconds(EpochSeconds(base) + PeriodSeconds() + timeDelayCheckReward));
}

DateTime WeeklyData::StartUtc() const {
  if (auto parsed = DateTime::ParseIso(startWeeklyTime)) {
    DateTime d = *parsed;
    if (d.kind == DateTimeKind::Unspecified) d.kind = DateTimeKind::Local;  // no zone: the device's
    return d.ToUtc();
  }
  const int64_t now = EpochSeconds(NowUtc());
  // Steps back to midnight UTC. The second remainder keeps the offset between 0 and 86399 even for
  // a negative count of seconds.
  return FromEpochSeconds(now - ((now % kSecondsPerDayUtc) + kSecondsPerDayUtc) % kSecondsPerDayUtc);
}

// Integer division drops the unfinished period. For a start of 1 October and a `now` of 20 October
// at noon, 19.5 days hold two full weeks, so the result is 15 October.
DateTime WeeklyData::GetLastResetFromStart(const DateTime& start, const DateTime& now) const {
  const int64_t s = EpochSeconds(start.ToUtc()), n = EpochSeconds(now.ToUtc());
  if (n < s) return FromEpochSeconds(s);
  return FromEpochSeconds(s + (n - s) / PeriodSeconds() * PeriodSeconds());
}

bool WeeklyData::CheckAndResetWeekly() {
  const DateTime current = GetLastResetFromStart(StartUtc(), NowUtc());
  const DateTime stored = LastDayReset();
  // The first run has no earlier period to close, so it records the current one and reports no
  // reset.
  if (!IsSet(stored)) {
    SetLastDayReset(current);
    return false;
  }
  if (EpochSeconds(current) <= EpochSeconds(stored)) return false;  // same period, or a clock set back
  SetLastDayReset(current);
  return true;
}

// Measured from the stored start, so once that period is over the result stays 0 until
// CheckAndResetWeekly moves the start on.
int64_t WeeklyData::SecondsToPeriodEnd() {
  const DateTime stored = LastDayReset();
  const DateTime now = NowUtc();
  const DateTime last = IsSet(stored) ? stored : GetLastResetFromStart(StartUtc(), now);
  return std::max<int64_t>(0, EpochSeconds(last) + PeriodSeconds() - EpochSeconds(now));
}

// With no check time stored, the year 1 default makes the check due at once.
bool WeeklyData::IsCheckDue() const { return TimeCheckReward().ticks < NowUtc().ticks; }

void WeeklyData::RewardPlayer(const RankEntry& entry) { AddPlayerReward(entry.playerId, entry.rank + 1); }

void WeeklyData::AddPlayerDebug(int32_t rank) {
  AddPlayerReward(OnlineServices::Get().PlayerId(), rank);
  SaveRewardedPlayers();
}

void WeeklyData::CheckTopPlayer(const std::string& leaderboardId, int32_t topCount, std::function<void(bool)> done) {
  std::weak_ptr<int> alive = life_;
  LeaderboardArchiveHelper::GetTopNArchived(
      leaderboardId, topCount,
      [this, alive, topCount, done](bool ok, const std::string& version, std::vector<RankEntry> entries) {
        // The asset may be gone when the services answer. Its life_ pointer has then expired, and
        // this test must come before any member is touched; `done` is not called in that case.
        if (!alive.lock()) return;
        if (!ok) {
          spdlog::error("[WeeklyData] Error fetching top players: the archive could not be read");
          if (done) done(false);
          return;
        }
        // An empty archive counts as an answer but leaves the check time alone, so a check that
        // was due remains due.
        if (version.empty() || entries.empty()) {
          spdlog::info("[WeeklyData] No top player data found.");
          if (done) done(true);
          return;
        }
        if (version <= RewardedVersion()) {
          // Read before: nothing new until the next period ends.
          UpdateTimeCheckReward();
          if (done) done(true);
          return;
        }
        spdlog::info("[WeeklyData] Top {} players:", topCount);
        // RewardPlayer changes the list in memory only; the single save after the loop writes all
        // the entries together.
        for (const RankEntry& e : entries) {
          spdlog::info("[WeeklyData] Rank {}: {} - Score: {}", e.rank + 1, DisplayRankName(e.playerName), e.score);
          RewardPlayer(e);
        }
        Data::Set<std::string>(Key("_rewarded_version"), version);
        UpdateTimeCheckReward();
        SaveRewardedPlayers();
        if (done) done(true);
      });
}

void WeeklyData::Reflect(engine::TypeBuilder<WeeklyData>& t) {
  t.Base<EntityAsset>()
      .Field("startWeeklyTime", &WeeklyData::startWeeklyTime)
      .Field("resetWeeklyDays", &WeeklyData::resetWeeklyDays)
      .Field("timeDelayCheckReward", &WeeklyData::timeDelayCheckReward);
}

// ---- archive ----

void LeaderboardArchiveHelper::GetTopNArchived(const std::string& leaderboardId, int32_t count, Done done) {
  // The helpers capture by value because the service callbacks can run after this function has
  // returned.
  auto fail = [done](const char* step, const platform::ServiceResult& r) {
    spdlog::warn("[LeaderboardArchiveHelper] {} failed: {}", step, r.message);
    if (done) done(false, {}, {});
  };
  if (count < 1) {
    if (done) done(true, {}, {});
    return;
  }
  count = std::min(count, platform::IGameServices::kMaxPageSize);
  // Takes the first listed version as the newest and reads its scores from offset 0. A missing
  // version ends the chain as a success with an empty id, which CheckTopPlayer treats as no data.
  auto readNewest = [leaderboardId, count, done, fail] {
    OnlineServices::Get().GetVersions(
        leaderboardId, 2,
        [leaderboardId, count, done, fail](const platform::ServiceResult& r,
                                           const std::vector<platform::LeaderboardVersion>& versions) {
          if (!r.ok()) return fail("listing the versions", r);
          if (versions.empty() || versions.front().id.empty()) {
            if (done) done(true, {}, {});
            return;
          }
          const std::string version = versions.front().id;
          OnlineServices::Get().GetVersionScores(
              leaderboardId, version, 0, count, false,
              [version, done, fail](const platform::ServiceResult& r, const platform::LeaderboardPage& page) {
                if (!r.ok()) return fail("reading the version", r);
                std::vector<RankEntry> entries;
                entries.reserve(page.entries.size());
                for (const auto& e : page.entries)
                  entries.push_back({e.playerId, e.playerName, int32_t(e.rank), e.score, e.metadata});
                if (done) done(true, version, std::move(entries));
              });
        });
  };
  // Signs in only when needed, then goes on to readNewest; a failed step ends the chain through
  // `fail`, so `done` still gets its answer.
  auto signedIn = [readNewest, fail] {
    auto& services = OnlineServices::Get();
    if (services.IsSignedIn()) return readNewest();
    services.SignInAnonymously([readNewest, fail](const platform::ServiceResult& r, const std::string&) {
      if (!r.ok()) return fail("signing in", r);
      readNewest();
    });
  };
  auto& services = OnlineServices::Get();
  // Initialisation has to come before the sign-in test, so the chain enters at the first step not
  // yet completed.
  if (services.IsInitialized()) return signedIn();
  services.Initialize([signedIn, fail](const platform::ServiceResult& r) {
    if (!r.ok()) return fail("initialising the services", r);
    signedIn();
  });
}

}  // namespace game
