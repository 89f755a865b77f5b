/*
 * Builds a ranking of the player and made-up players on demand, with no timer of its own.
 * UpdatePlayerRank drives it: GetPlayers loads or creates the bots, steps or closes them if their
 * stored day is behind Today, and the rows are then sorted, numbered and cached. RollOverWeek must
 * rank before it resets, because ranking is what brings the old bots to their final scores. Three
 * stored dates steer these choices: the last bot update, the bots' week start and the last week
 * reset. Store keys begin with the asset's id, so assets with different ids keep separate leagues.
 */
#include "home/rank/WeeklyPlayers.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <random>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "engine/io/Files.h"
#include "engine/reflect/Registry.h"
#include "framework/data/Data.h"
#include "framework/time/TimeUtils.h"
#include "home/profile/Login.h"
#include "home/profile/ProfileData.h"
#include "shell/services/RecordCodec.h"

// These specialisations stand above the Reflect functions because C++ needs a specialisation
// declared before the first use that would instantiate it. Each passes itself to RecordCodec,
// which can then reach its Fields.
template <>
struct engine::Codec<game::PlayerBotDayConfig> : game::RecordCodec<game::PlayerBotDayConfig, engine::Codec<game::PlayerBotDayConfig>> {
  // Pairs a key with a member. A member added to the struct is not part of this tuple until it is
  // listed here as well.
  static constexpr auto Fields() {
    return std::make_tuple(game::F("pointIncreaseMin", &game::PlayerBotDayConfig::pointIncreaseMin),
                           game::F("pointIncreaseMax", &game::PlayerBotDayConfig::pointIncreaseMax));
  }
};
template <>
struct engine::Codec<game::PlayerBotConfigData>
    : game::RecordCodec<game::PlayerBotConfigData, engine::Codec<game::PlayerBotConfigData>> {
  // `days` is a list of PlayerBotDayConfig, so the codec for that type is declared before this
  // one.
  static constexpr auto Fields() {
    using C = game::PlayerBotConfigData;
    return std::make_tuple(game::F("type", &C::type), game::F("updatePointWhenOffline", &C::updatePointWhenOffline),
                           game::F("pointMin", &C::pointMin), game::F("pointMax", &C::pointMax), game::F("days", &C::days),
                           game::F("hourPlayTimeMin", &C::hourPlayTimeMin), game::F("hourPlayTimeMax", &C::hourPlayTimeMax),
                           game::F("hourStartTimeMin", &C::hourStartTimeMin),
                           game::F("hourStartTimeMax", &C::hourStartTimeMax));
  }
};
template <>
struct engine::Codec<game::WeeklyPlayerCountConfig>
    : game::RecordCodec<game::WeeklyPlayerCountConfig, engine::Codec<game::WeeklyPlayerCountConfig>> {
  static constexpr auto Fields() {
    return std::make_tuple(game::F("botType", &game::WeeklyPlayerCountConfig::botType),
                           game::F("count", &game::WeeklyPlayerCountConfig::count));
  }
};
template <>
struct engine::Codec<game::WeeklyPlayerNameConfig>
    : game::RecordCodec<game::WeeklyPlayerNameConfig, engine::Codec<game::WeeklyPlayerNameConfig>> {
  static constexpr auto Fields() {
    return std::make_tuple(game::F("botNameType", &game::WeeklyPlayerNameConfig::botNameType),
                           game::F("rate", &game::WeeklyPlayerNameConfig::rate));
  }
};
template <>
struct engine::Codec<game::WeeklyPlayerExtraConfig>
    : game::RecordCodec<game::WeeklyPlayerExtraConfig, engine::Codec<game::WeeklyPlayerExtraConfig>> {
  static constexpr auto Fields() {
    return std::make_tuple(game::F("botType", &game::WeeklyPlayerExtraConfig::botType),
                           game::F("rate", &game::WeeklyPlayerExtraConfig::rate));
  }
};

namespace game {

namespace {
constexpr int64_t kTicksPerDay = int64_t(24) * 3600 * DateTime::kTicksPerSecond;
constexpr int64_t kTicksPerHour = int64_t(3600) * DateTime::kTicksPerSecond;
// Checked only when reading: a longer stored text is refused before it is parsed, and the league
// then makes new bots.
constexpr size_t kMaxBotsTextBytes = 256 * 1024;
// Stands for "no date": it is both the default when a key is absent and the value ResetBots writes
// to forget a date. IsStored accepts only later dates.
const DateTime kNothingStored = DateTime::FromFields(1, 1, 1, 0, 0, 0, 0, DateTimeKind::Local);

// Rounds down, where plain division rounds towards zero. One tick before 1970 must fall on day -1:
// -1 / kTicksPerDay is 0, and the correction for a remainder with unlike signs makes it -1.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
// Days since 1970-01-01 of a local value, and the local midnight of such a day.
int64_t DayNumber(const DateTime& local) { return FloorDiv(local.ticks, kTicksPerDay); }
// The inverse of DayNumber for whole days. Dates are compared as day numbers and turned back into
// a DateTime only to be stored or returned.
DateTime Midnight(int64_t day) { return DateTime{day * kTicksPerDay, DateTimeKind::Local}; }
bool IsStored(const DateTime& d) { return d.ticks > kNothingStored.ticks; }
// Day numbers only compare correctly between local values. A UTC value is converted; one of
// neither kind keeps its ticks and is merely labelled local.
DateTime LocalOf(const DateTime& d) {
  return d.kind == DateTimeKind::Local ? d : d.kind == DateTimeKind::Utc ? d.ToLocal() : DateTime{d.ticks, DateTimeKind::Local};
}
// Monday 0 .. Sunday 6 (1 January 1970 was a Thursday).
int32_t MondayIndex(int64_t day) { return int32_t(((day + 3) % 7 + 7) % 7); }

// The limit counts bytes, not characters. The unsigned cast matters: where char is signed, UTF-8
// bytes from 0x80 up would be negative and be refused as control characters.
bool IsPlainText(const std::string& s, size_t maxBytes) {
  return s.size() <= maxBytes &&
         std::none_of(s.begin(), s.end(), [](char c) { return (unsigned char)c < 0x20 || c == 0x7f; });
}

// Two 64-bit draws are cut into groups of 8, 4, 4, 4 and 12 hex digits. With the prefix and dashes
// that is 40 characters, which fits the buffer and the 64 bytes BotFromJson allows; that reader
// also insists on the "bot_" prefix.
std::string NewBotId() {
  auto& rng = engine::Random::Engine();
  const uint64_t a = rng(), b = rng();
  char out[48];
  std::snprintf(out, sizeof out, "bot_%08x-%04x-%04x-%04x-%012llx", unsigned(a >> 32), unsigned((a >> 16) & 0xffff),
                unsigned(a & 0xffff), unsigned(b >> 48), static_cast<unsigned long long>(b & 0xffffffffffffULL));
  return out;
}

// The list must not be empty, since the result is a reference into it. The index relies on Range
// leaving out its upper bound.
template <class T>
const T& PickFrom(const std::vector<T>& list) {
  return list[size_t(engine::Random::Range(0, int(list.size())))];
}

// Keys and value types must match BotFromJson, which refuses a bot with any of these members
// missing or of another type.
nlohmann::ordered_json BotToJson(const WeeklyBotData& b) {
  return {{"playerId", b.playerId},         {"playerName", b.playerName},
          {"botType", int32_t(b.botType)},  {"rank", b.rank},
          {"accumulatedScore", b.accumulatedScore}, {"dailyPlayHours", b.dailyPlayHours},
          {"dailyPlayStartHour", b.dailyPlayStartHour}, {"dailyScore", b.dailyScore},
          {"metadata", b.metadata}};
}

// A stored bot as written by SaveBots, member by member; false for anything else.
bool BotFromJson(const nlohmann::json& j, WeeklyBotData& b) {
  // The checks below stop at the first failure, so `b` may be left half filled when this returns
  // false. Bots discards it in that case.
  if (!j.is_object()) return false;
  auto text = [&](const char* k, std::string& out, size_t max) {
    auto it = j.find(k);
    if (it == j.end() || !it->is_string() || !IsPlainText(it->get_ref<const std::string&>(), max)) return false;
    out = it->get<std::string>();
    return true;
  };
  // Only JSON integers pass, so 5.0 is refused. The range is tested on the 64-bit value before
  // narrowing, so a number too large for int32_t cannot wrap into a valid one.
  auto number = [&](const char* k, int32_t& out, int64_t lo, int64_t hi) {
    auto it = j.find(k);
    if (it == j.end() || !it->is_number_integer()) return false;
    const int64_t v = it->get<int64_t>();
    if (v < lo || v > hi) return false;
    out = int32_t(v);
    return true;
  };
  int32_t type = 0;
  // Fits in int32_t, so a score that passes the range test is narrowed without loss.
  constexpr int64_t kScoreMax = 1'000'000'000;
  // The order matters for `type`: it is range-checked before the comma expression casts it to the
  // enum. That expression yields true so the chain goes on.
  return text("playerId", b.playerId, 64) && b.playerId.rfind("bot_", 0) == 0 && text("playerName", b.playerName, 64) &&
         number("botType", type, 0, 3) && (b.botType = EPlayerBotType(type), true) && number("rank", b.rank, 0, 1'000'000) &&
         number("accumulatedScore", b.accumulatedScore, -kScoreMax, kScoreMax) &&
         number("dailyPlayHours", b.dailyPlayHours, 1, 24) && number("dailyPlayStartHour", b.dailyPlayStartHour, 0, 23) &&
         number("dailyScore", b.dailyScore, -kScoreMax, kScoreMax) && text("metadata", b.metadata, 1024);
}

// An equal or reversed pair gives `lo` without taking a draw, so a config with min and max both 5
// yields a fixed 5.
int32_t RandomIn(int32_t lo, int32_t hi) { return hi > lo ? engine::Random::Range(lo, hi) : lo; }
}  // namespace

// ---- configs ----

int32_t PlayerBotDayConfig::GetPointIncrease() const { return RandomIn(pointIncreaseMin, pointIncreaseMax); }
int32_t PlayerBotConfigData::GetPointBase() const { return RandomIn(pointMin, pointMax); }
// At least 1, because GetDisplayScore spreads the day's score over these hours and BotFromJson
// refuses a stored 0.
int32_t PlayerBotConfigData::GetHourPlayTime() const { return std::max(1, RandomIn(hourPlayTimeMin, hourPlayTimeMax)); }
int32_t PlayerBotConfigData::GetHourStartTime() const {
  return std::clamp(RandomIn(hourStartTimeMin, hourStartTimeMax), 0, 23);
}
// Each call draws afresh, so two calls for the same day can differ. An index outside the list adds
// 0.
int32_t PlayerBotConfigData::GetPointIncrease(int32_t dayIndex) const {
  if (dayIndex < 0 || size_t(dayIndex) >= days.size()) return 0;
  return days[size_t(dayIndex)].GetPointIncrease();
}

// The first entry of a type wins and later duplicates are ignored. The pointer leads into
// `configs` and is valid only while that vector is unchanged.
const PlayerBotConfigData* PlayerBotConfig::GetConfig(EPlayerBotType type) const {
  for (const auto& c : configs)
    if (c.type == type) return &c;
  return nullptr;
}

void PlayerBotConfig::OnLoaded() {
  for (auto& c : configs) {
    if (c.hourPlayTimeMin < 1) {
      spdlog::error("[PlayerBotConfig] {}: hourPlayTimeMin {} would give a bot no play hours; 1 used", id,
                    c.hourPlayTimeMin);
      c.hourPlayTimeMin = 1;
    }
    // Runs after the minimum is raised, so the pair ends up in order: 0 and 0 become 1 and 1, and
    // 6 with 4 becomes 6 and 6.
    c.hourPlayTimeMax = std::max(c.hourPlayTimeMax, c.hourPlayTimeMin);
  }
  EntityAsset::OnLoaded();
}

// Parts are joined without a space, such as "AnnaSmith" or "HappyPanda". An empty list contributes
// an empty part, and GetUniqueBotName treats a wholly empty name as a failed try.
std::string PlayerBotNameConfig::GetName(EPlayerBotNameType type) const {
  auto pick = [](const std::vector<std::string>& list) { return list.empty() ? std::string() : PickFrom(list); };
  switch (type) {
    case EPlayerBotNameType::only_first_name: return pick(firstName);
    case EPlayerBotNameType::full_name: return pick(firstName) + pick(lastName);
    case EPlayerBotNameType::first_name_number: {
      // Without a first name the result stays empty, so a bare number is not used as a name.
      const std::string first = pick(firstName);
      return first.empty() ? first : first + std::to_string(engine::Random::Range(1, 1000));
    }
    case EPlayerBotNameType::nick_name: return pick(adjective) + pick(animal);
  }
  return {};
}

// ---- the league ----

void WeeklyPlayersData::OnLoaded() {
  if (resetWeeklyDays < 1) {
    spdlog::error("[WeeklyPlayersData] {}: resetWeeklyDays is {}; a week is at least one day, 7 used", id,
                  resetWeeklyDays);
    resetWeeklyDays = 7;
  }
  EntityAsset::OnLoaded();
}

void WeeklyPlayersData::Initialize() {
  bots_.clear();
  UpdatePlayerRank();
}

// Key returns a reference to one shared buffer that the next Key call overwrites, so use it at
// once and do not hold on to it.
DateTime WeeklyPlayersData::LastBotUpdateDate() const {
  return LocalOf(Data::Get<DateTime>(Key("_last_bot_update_date"), kNothingStored));
}
DateTime WeeklyPlayersData::BotsWeekStart() const {
  return LocalOf(Data::Get<DateTime>(Key("_last_bot_update_week_start"), kNothingStored));
}
DateTime WeeklyPlayersData::LastDayReset() const {
  return LocalOf(Data::Get<DateTime>(Key("_last_day_reset"), kNothingStored));
}
void WeeklyPlayersData::SetLastDayReset(const DateTime& day) { Data::Set<DateTime>(Key("_last_day_reset"), day); }
int32_t WeeklyPlayersData::PlayerScoreInLastDay() const {
  return Data::Get<int32_t>(Key("_weekly_player_extra_in_last_day"), 0);
}

// Takes the clock's local day and raises it to the latest stored date. With the 12th stored and
// the clock set back to the 10th, this stays at the 12th until the clock passes it.
DateTime WeeklyPlayersData::Today() const {
  int64_t day = DayNumber(LocalOf(TimeUtils::Now()));
  // A clock set back reads as the latest day stored.
  for (const DateTime& d : {LastBotUpdateDate(), BotsWeekStart(), LastDayReset()})
    if (IsStored(d)) day = std::max(day, DayNumber(d));
  return Midnight(day);
}

// Counts whole weeks from the anchor day. With anchor day 100, a 7-day week and today 117, n is
// 17, 17 / 7 * 7 is 14, and the week began on day 114. Before the anchor, the anchor itself is
// returned; if the start text cannot be parsed, today counts as the start.
DateTime WeeklyPlayersData::GetCurrentWeeklyStart() const {
  const int64_t today = DayNumber(Today());
  auto parsed = DateTime::ParseIso(startWeeklyTime);
  if (!parsed) return Midnight(today);
  // A start time given in UTC is converted first, so the anchor's calendar day depends on the
  // device's time zone.
  const int64_t anchor = DayNumber(LocalOf(*parsed));
  const int64_t n = today - anchor;
  if (n < 0) return Midnight(anchor);
  const int64_t days = std::max(1, resetWeeklyDays);
  return Midnight(anchor + n / days * days);
}

DateTime WeeklyPlayersData::GetNextWeeklyReset() const {
  return Midnight(DayNumber(GetCurrentWeeklyStart()) + std::max(1, resetWeeklyDays));
}

// Stores the new start before returning, so a second call in the same week gives false.
// RollOverWeek relies on this to close a week once.
bool WeeklyPlayersData::CheckAndResetWeekly() {
  const DateTime start = GetCurrentWeeklyStart();
  const DateTime last = LastDayReset();
  if (IsStored(last) && DayNumber(last) >= DayNumber(start)) return false;
  SetLastDayReset(start);
  // `last` was read before the write above, so this tells a real change of week from the very
  // first marking.
  return IsStored(last);
}

// This is the calendar weekday, not the number of days since the league's week began. A week that
// starts on a Wednesday opens at index 2.
int32_t WeeklyPlayersData::GetDayIndexInWeek() const { return MondayIndex(DayNumber(Today())); }

DateTime WeeklyPlayersData::GetEndOfWeek(const DateTime& day) {
  const int64_t d = DayNumber(LocalOf(day));
  // Renumbers the week with Sunday as 0, so the days left are (7 - n) % 7. Wednesday is 3 and lies
  // 4 days before Sunday; Sunday is 0 and returns itself.
  const int32_t sundayZero = (MondayIndex(d) + 1) % 7;
  return Midnight(d + (7 - sundayZero) % 7);
}

// Reads the store only while the cache is empty. After a failed read the cache stays empty, which
// GetPlayers takes as the sign to create new bots.
std::vector<WeeklyBotData>& WeeklyPlayersData::Bots() {
  if (!bots_.empty()) return bots_;
  const std::string text = Data::Get<std::string>(Key("_weekly_bots"), std::string());
  if (text.empty()) return bots_;
  nlohmann::json doc;
  std::string error;
  if (text.size() > kMaxBotsTextBytes || !engine::ParseJson(text, doc, error) || !doc.is_array()) {
    spdlog::error("[WeeklyPlayersData] Error deserializing bots: {}", error.empty() ? "not a list" : error);
    return bots_;
  }
  // Bots are gathered apart and moved into the cache only when all of them were read, so one
  // damaged entry cannot leave a shortened league.
  std::vector<WeeklyBotData> read;
  for (const auto& j : doc) {
    WeeklyBotData b;
    if (!BotFromJson(j, b)) {
      spdlog::error("[WeeklyPlayersData] Error deserializing bots: bot {} is damaged; the league starts anew",
                    read.size());
      return bots_;
    }
    read.push_back(std::move(b));
  }
  bots_ = std::move(read);
  return bots_;
}

void WeeklyPlayersData::SaveBots() {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const auto& b : bots_) list.push_back(BotToJson(b));
  // By default dump throws on text that is not valid UTF-8; the replace handler writes a
  // substitute character instead, so an odd name does not stop the save.
  const std::string text = list.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  Data::Set<std::string>(Key("_weekly_bots"), text);
  spdlog::debug("[WeeklyPlayersData] bots saved: {}", text);
}

// Both the cache and the stored text must be emptied, or Bots would load the old league again. The
// dates are set before ranking, because the ranking creates the new bots and reads them.
void WeeklyPlayersData::ResetBots() {
  bots_.clear();
  Data::Set<std::string>(Key("_weekly_bots"), std::string());
  Data::Set<DateTime>(Key("_last_bot_update_date"), kNothingStored);
  Data::Set<DateTime>(Key("_last_bot_update_week_start"), GetCurrentWeeklyStart());
  Data::Set<int32_t>(Key("_weekly_player_extra_in_last_day"), 0);
  UpdatePlayerRank();
}

bool WeeklyPlayersData::RollOverWeek() {
  // The steps below rank and set playerScore, whose listeners may call back into this method; such
  // a nested call returns at once.
  if (rollingOver_) return false;
  // Nothing to close within the week (the common case: before each level's increase).
  const DateTime last = LastDayReset();
  if (!IsStored(last)) {
    SetLastDayReset(GetCurrentWeeklyStart());
    return false;
  }
  if (DayNumber(last) >= DayNumber(GetCurrentWeeklyStart())) return false;
  rollingOver_ = true;
  // The ranking first: an ended week is closed through its Sunday with the player's count as it
  // stands, which is the week's final standing.
  UpdatePlayerRank();
  // Moves the stored week forward. It must follow the ranking, and the rank read below comes from
  // that cached ranking.
  const bool rolled = CheckAndResetWeekly();
  if (rolled) {
    const int32_t rank = GetPlayerCurrentRank();
    // Stored from 1, as 0 means no reward is pending. A rank left unclaimed from an earlier week
    // is overwritten.
    if (rank >= 0) Data::Set<int32_t>(Key("_pending_reward_rank"), rank + 1);
    spdlog::info("[WeeklyPlayersData] {}: the week ended with the player at rank {}", id, rank + 1);
    // Zeroed before ResetBots, which ranks again, so the first ranking of the new week starts the
    // player at 0.
    if (playerScore) playerScore->SetValue(0);
    ResetBots();
    Data::Save();
  }
  rollingOver_ = false;
  return rolled;
}

int32_t WeeklyPlayersData::PendingRewardRank() const {
  const int32_t rank = Data::Get<int32_t>(Key("_pending_reward_rank"), 0);
  return rank >= 1 ? rank : 0;
}

void WeeklyPlayersData::ClearPendingReward() { Data::Remove(Key("_pending_reward_rank")); }

// The rank of 0 is only a placeholder until UpdatePlayerRank numbers the rows. The metadata keys
// are the same ones CreateBotData writes, so player and bot rows can be read alike.
WeeklyPlayerEntry WeeklyPlayersData::GetCurrentPlayer() const {
  nlohmann::ordered_json meta = {
      {"countryCode", countryCode ? countryCode.Get()->Value() : std::string("US")},
      {"avaterId", avatarSource && avatarSource->Current() ? avatarSource->Current()->id : std::string()},
      {"frameId", frameSource && frameSource->Current() ? frameSource->Current()->id : std::string()}};
  return {kPlayerId, GetPlayerCurrentName(), 0, double(GetPlayerCurrentScore()),
          meta.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)};
}

std::string WeeklyPlayersData::GetPlayerCurrentName() const { return playerName ? playerName.Get()->Value() : std::string(); }
int32_t WeeklyPlayersData::GetPlayerCurrentScore() const { return playerScore ? playerScore.Get()->Value() : 0; }

// Looks up the last computed ranking and does not refresh it. Ranks count from 0; -1 means nothing
// has been ranked yet.
int32_t WeeklyPlayersData::GetPlayerCurrentRank() const {
  for (const auto& e : ranking_)
    if (e.playerId == kPlayerId) return e.rank;
  return -1;
}

bool WeeklyPlayersData::IsBotScoreOutdated() const {
  const DateTime last = LastBotUpdateDate();
  return !IsStored(last) || DayNumber(last) < DayNumber(Today());
}

// True while the bots belong to the current week. Bots with no week start stored are given the
// current one, so they are stepped on rather than closed.
bool WeeklyPlayersData::IsBotResetInNewWeek() {
  const DateTime start = GetCurrentWeeklyStart();
  if (!IsStored(BotsWeekStart())) Data::Set<DateTime>(Key("_last_bot_update_week_start"), start);
  return DayNumber(BotsWeekStart()) >= DayNumber(start);
}

void WeeklyPlayersData::UpdateBotScoreDateToday() { Data::Set<DateTime>(Key("_last_bot_update_date"), Today()); }

const PlayerBotConfigData* WeeklyPlayersData::ConfigOf(EPlayerBotType type) const {
  return botConfigs ? botConfigs->GetConfig(type) : nullptr;
}

int32_t WeeklyPlayersData::GetExtraRate(EPlayerBotType type) const {
  for (const auto& c : extraConfigs)
    if (c.botType == type) return c.rate;
  return 0;
}

// Sums a fresh base and the increases up to `dayIndex`. With base 10 and 5 a day, index 2 gives 10
// + 15 = 25, or 10 + 5 = 15 when updatePointWhenOffline is off. Index -1, the day before a Monday,
// gives 0.
int32_t WeeklyPlayersData::GetAccumulateScore(const PlayerBotConfigData& config, int32_t dayIndex) {
  if (dayIndex < 0) return 0;
  int32_t score = config.GetPointBase();
  if (!config.updatePointWhenOffline) return score + config.GetPointIncrease(dayIndex);
  for (int32_t i = 0; i <= dayIndex; ++i) score += config.GetPointIncrease(i);
  return score;
}

// A weighted draw. With rates 70 and 30, r runs from 0 to 99: 69 is below the running sum of 70
// and picks the first entry, 70 goes on to the second. With no entries or a sum of 0 or less,
// `out` is left unset.
bool WeeklyPlayersData::SelectNameTypeByRate(EPlayerBotNameType& out) const {
  int64_t sum = 0;
  for (const auto& c : nameConfigs) sum += c.rate;
  if (nameConfigs.empty() || sum <= 0) return false;
  const int64_t r = engine::Random::Range(0, int(std::min<int64_t>(sum, INT32_MAX)));
  int64_t running = 0;
  for (const auto& c : nameConfigs) {
    running += c.rate;
    if (running > r) {
      out = c.botNameType;
      return true;
    }
  }
  out = nameConfigs.back().botNameType;
  return true;
}

// Gives up after `maxRetries` tries and returns an empty name. Small name lists can therefore
// yield fewer bots than configured.
std::string WeeklyPlayersData::GetUniqueBotName(const std::vector<std::string>& usedNames, int maxRetries) const {
  if (nameConfigs.empty() || !botNameConfigs) return {};
  for (int i = 0; i < maxRetries; ++i) {
    EPlayerBotNameType type;
    if (!SelectNameTypeByRate(type)) continue;
    std::string name = botNameConfigs->GetName(type);
    if (!name.empty() && std::find(usedNames.begin(), usedNames.end(), name) == usedNames.end()) return name;
  }
  return {};
}

bool WeeklyPlayersData::CreateBotData(const PlayerBotConfigData& config, int32_t dayIndex,
                                      std::vector<std::string>& usedNames, WeeklyBotData& out) const {
  std::string name = GetUniqueBotName(usedNames, 5);
  // Returns before `out` or `usedNames` is touched, so the caller can simply skip this bot.
  if (name.empty()) return false;
  usedNames.push_back(name);
  nlohmann::ordered_json meta = {
      {"countryCode", countryResource ? countryResource->GetRandom() : std::string("US")},
      {"avaterId", avatarSource ? avatarSource->GetRandomId() : std::string()},
      {"frameId", frameSource ? frameSource->GetRandomId() : std::string()}};
  out.playerId = NewBotId();
  out.playerName = std::move(name);
  out.botType = config.type;
  out.rank = 0;
  // Covers the days up to yesterday, while dailyScore below runs through today. The two are drawn
  // separately, so their difference is not exactly one day's increase.
  out.accumulatedScore = GetAccumulateScore(config, dayIndex - 1);
  out.dailyPlayHours = config.GetHourPlayTime();
  out.dailyPlayStartHour = config.GetHourStartTime();
  out.dailyScore = GetAccumulateScore(config, dayIndex);
  out.metadata = meta.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  return true;
}

void WeeklyPlayersData::CreateNewBots() {
  // Starts with the player's own name so that no bot is given it.
  std::vector<std::string> used{GetPlayerCurrentName()};
  const int32_t d = GetDayIndexInWeek();
  bots_.clear();
  for (const auto& count : countConfigs) {
    const PlayerBotConfigData* config = ConfigOf(count.botType);
    if (!config) continue;
    for (int32_t i = 0; i < count.count; ++i) {
      WeeklyBotData bot;
      if (CreateBotData(*config, d, used, bot)) bots_.push_back(std::move(bot));
    }
  }
  // The bots know their week from the start, so a week that ends before any reset is closed
  // (not rolled into the next as if it went on).
  Data::Set<DateTime>(Key("_last_bot_update_week_start"), GetCurrentWeeklyStart());
  // Marks the new bots as up to date; otherwise GetPlayers, which goes on to check their day,
  // would step them at once.
  UpdateBotScoreDateToday();
  SaveBots();
}

// Takes one step per call, however many days have passed. With 100 accumulated, a daily score of
// 20, a player gain of 60 and a rate of 25, a bot gets 100 + 20 + 60 * 25 / 100 = 135.
void WeeklyPlayersData::AddDailyScoreToBots() {
  const int32_t d = GetDayIndexInWeek();
  const int64_t gain = int64_t(GetPlayerCurrentScore()) - PlayerScoreInLastDay();
  for (auto& bot : bots_) {
    const PlayerBotConfigData* config = ConfigOf(bot.botType);
    if (!config) continue;
    // The finished day is banked before dailyScore grows below; the other way round, today's
    // increase would be counted in yesterday's score.
    bot.accumulatedScore += bot.dailyScore;
    bot.accumulatedScore += int32_t(gain * GetExtraRate(bot.botType) / 100);
    bot.dailyPlayHours = config->GetHourPlayTime();
    bot.dailyPlayStartHour = config->GetHourStartTime();
    bot.dailyScore += config->GetPointIncrease(d);
  }
  // Written after the loop as the baseline for the next gain, so the same progress is not shared
  // out twice.
  Data::Set<int32_t>(Key("_weekly_player_extra_in_last_day"), GetPlayerCurrentScore());
}

// Plays out the days from the last update through that week's Sunday, both included, without a
// share of the player's gain. From a Friday with a daily score of 10 growing by 2, the bot banks
// 10 + 12 + 14 = 36. The last update date must be stored, which GetPlayers checks.
void WeeklyPlayersData::CloseWeek() {
  const int64_t from = DayNumber(LastBotUpdateDate());
  const int64_t end = DayNumber(GetEndOfWeek(LastBotUpdateDate()));
  for (int64_t x = from; x <= end; ++x)
    for (auto& bot : bots_) {
      const PlayerBotConfigData* config = ConfigOf(bot.botType);
      if (!config) continue;
      bot.accumulatedScore += bot.dailyScore;
      bot.dailyScore += config->GetPointIncrease(MondayIndex(x));
    }
}

namespace {
// The league's draws leave the game's own stream where it was: a run repeats with its seed
// (a recorded level replays the same) whether or not the league made or advanced its bots.
class KeepGameDraws {
 public:
  // Copies the whole engine state by value; the destructor puts it back on every way out of the
  // scope.
  KeepGameDraws() : saved_(engine::Random::Engine()) {}
  ~KeepGameDraws() { engine::Random::Engine() = saved_; }
  KeepGameDraws(const KeepGameDraws&) = delete;
  KeepGameDraws& operator=(const KeepGameDraws&) = delete;

 private:
  std::mt19937_64 saved_;
};
}  // namespace

std::vector<WeeklyPlayerEntry> WeeklyPlayersData::GetPlayers() {
  // Declared first so that it covers every draw below, both for creating bots and for stepping
  // them.
  KeepGameDraws keep;
  std::vector<WeeklyPlayerEntry> rows{GetCurrentPlayer()};
  if (Bots().empty()) CreateNewBots();
  if (IsBotScoreOutdated()) {
    // Bots of the current week take a daily step; those of an earlier week are closed instead, so
    // their scores do not run on into the new one.
    if (IsBotResetInNewWeek()) {
      AddDailyScoreToBots();
    } else if (IsStored(LastBotUpdateDate())) {
      CloseWeek();
    }
    // The closed week is saved with its date, so a restart before the rollover keeps it.
    UpdateBotScoreDateToday();
    SaveBots();
  }
  for (const auto& bot : bots_) rows.push_back({bot.playerId, bot.playerName, bot.rank, double(GetDisplayScore(bot)), bot.metadata});
  return rows;
}

// Releases the day's score evenly over the play hours. With 100 accumulated, a daily score of 50
// and 10 hours from 8:00, it shows 100 before 8:00, 125 at 13:00 and 150 from 18:00. If midnight
// cuts the hours short, the next daily step banks the full amount.
int32_t WeeklyPlayersData::GetDisplayScore(const WeeklyBotData& bot) const {
  const DateTime start = GetCurrentWeeklyStart();
  const DateTime botsWeek = BotsWeekStart();
  // Bots of an ended week show only what they banked, since CloseWeek has already counted their
  // remaining days.
  if (IsStored(botsWeek) && DayNumber(botsWeek) < DayNumber(start)) return bot.accumulatedScore;
  const DateTime now = LocalOf(TimeUtils::Now());
  // Uses the league's day, not the clock's. With the clock set back, `now` lies before this start
  // and only the banked score shows.
  const int64_t startTicks = Today().ticks + int64_t(bot.dailyPlayStartHour) * kTicksPerHour;
  if (now.ticks < startTicks) return bot.accumulatedScore;
  const float hours = std::min(float(double(now.ticks - startTicks) / double(kTicksPerHour)), float(bot.dailyPlayHours));
  return bot.accumulatedScore + int32_t(double(hours) / double(std::max(1, bot.dailyPlayHours)) * double(bot.dailyScore));
}

std::vector<WeeklyPlayerEntry> WeeklyPlayersData::UpdatePlayerRank() {
  std::vector<WeeklyPlayerEntry> rows = GetPlayers();
  // Highest first; equal scores by player id, so a ranking repeats.
  std::stable_sort(rows.begin(), rows.end(), [](const WeeklyPlayerEntry& a, const WeeklyPlayerEntry& b) {
    // Bot ids begin with "bot_", which sorts before kPlayerId, so on equal scores the bots stand
    // above the player.
    return a.score != b.score ? a.score > b.score : a.playerId < b.playerId;
  });
  // Ranks count from 0 and tied rows still get different ones. Only the rows are numbered; the
  // rank inside the stored bots is not changed.
  for (size_t i = 0; i < rows.size(); ++i) rows[i].rank = int32_t(i);
  ranking_ = rows;
  return rows;
}

void WeeklyPlayersData::Reflect(engine::TypeBuilder<WeeklyPlayersData>& t) {
  using W = WeeklyPlayersData;
  t.Base<EntityAsset>()
      .Field("frameSource", &W::frameSource)
      .Field("avatarSource", &W::avatarSource)
      .Field("playerName", &W::playerName)
      .Field("playerScore", &W::playerScore)
      .Field("countryResource", &W::countryResource)
      .Field("countryCode", &W::countryCode)
      .Field("startWeeklyTime", &W::startWeeklyTime)
      .Field("resetWeeklyDays", &W::resetWeeklyDays)
      .Field("countConfigs", &W::countConfigs)
      .Field("botConfigs", &W::botConfigs)
      .Field("nameConfigs", &W::nameConfigs)
      .Field("botNameConfigs", &W::botNameConfigs)
      .Field("extraConfigs", &W::extraConfigs);
}

void PlayerBotConfig::Reflect(engine::TypeBuilder<PlayerBotConfig>& t) {
  t.Base<EntityAsset>().Field("configs", &PlayerBotConfig::configs);
}

void PlayerBotNameConfig::Reflect(engine::TypeBuilder<PlayerBotNameConfig>& t) {
  t.Base<EntityAsset>()
      .Field("firstName", &PlayerBotNameConfig::firstName)
      .Field("lastName", &PlayerBotNameConfig::lastName)
      .Field("adjective", &PlayerBotNameConfig::adjective)
      .Field("animal", &PlayerBotNameConfig::animal);
}

// ---- the manager ----

void WeeklyRankBotManager::Initialize() {
  if (!weeklyPlayersData) return;
  weeklyPlayersData->Initialize();
  if (weeklyPlayersResetInNewDay)
    newDay_ = weeklyPlayersResetInNewDay->Listen([this](const bool& value) { OnUpdatePlayer(value); });
}

// The listener captures `this`, so it is dropped here, before the manager goes away.
void WeeklyRankBotManager::CleanUp() { newDay_.Reset(); }

void WeeklyRankBotManager::OnUpdatePlayer(bool value) {
  // Ignoring false is what ends the exchange: the reset to false below may notify this same
  // listener, which then does nothing.
  if (!value || !weeklyPlayersData) return;
  weeklyPlayersData->UpdatePlayerRank();
  if (weeklyPlayersResetInNewDay) weeklyPlayersResetInNewDay->SetValue(false);
}

void WeeklyRankBotManager::Reflect(engine::TypeBuilder<WeeklyRankBotManager>& t) {
  t.Base<SceneEntity>()
      .Field("weeklyPlayersData", &WeeklyRankBotManager::weeklyPlayersData)
      .Field("weeklyPlayersResetInNewDay", &WeeklyRankBotManager::weeklyPlayersResetInNewDay);
}

void PlayerBot::Reflect(engine::TypeBuilder<PlayerBot>& t) { t.Field("type", &PlayerBot::type); }

}  // namespace game
