/*
 * Keeps the rules of the daily race: the number drawn for each step, the roster, the race's flags
 * and counters, and a one-second countdown object. Wins raise levelCurrentCache, and a step is
 * pending while levelCurrent is below it. Draws and in-race flags go through Data, so the
 * in-memory roster can be rebuilt from them. A reset flag found at start, the same flag raised
 * later and an expired losing countdown all lead to ResetAll, which also redraws the step numbers
 * and empties the roster.
 */
#include "events/race/GlamRushData.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "events/clock/EventRandom.h"
#include "engine/reflect/Registry.h"
#include "events/clock/EventClock.h"
#include "framework/data/Data.h"
#include "shell/localization/TextFormat.h"

namespace game {

// ---- steps ----

int32_t GlamRushConfigData::RandomValue() const { return Data::Get<int32_t>(Key(), 0); }
void GlamRushConfigData::SetRandomValue(int32_t value) const { Data::Set(Key(), value); }

int32_t GlamRushConfigData::Random() const {
  // With min 3 and max 6 this stores 3, 4 or 5. The range is drawn only when it is not empty;
  // otherwise min is stored as it is.
  SetRandomValue(max > min ? EventRandom::Range(min, max) : min);
  return RandomValue();
}

const GlamRushConfigData* GlamRushConfig::GetData(int32_t level) const {
  for (const GlamRushConfigData& d : listData)
    if (d.level == level) return &d;
  return nullptr;
}

// Returns 0 both for a step without an entry and for one whose number was never drawn.
int32_t GlamRushConfig::GetDataRandom(int32_t level) const {
  const GlamRushConfigData* d = GetData(level);
  return d ? d->RandomValue() : 0;
}

// Leaves no empty values behind: each entry gets a new stored number, ready for the next race.
void GlamRushConfig::Reset() const {
  for (const GlamRushConfigData& d : listData) d.Reset();
}

bool GlamRushConfig::IsValidFor(int32_t levelMax) const {
  bool ok = true;
  // Goes on after a bad step so that one run logs them all. A levelMax of 0 checks nothing and
  // passes.
  for (int32_t step = 1; step <= levelMax; ++step) {
    const GlamRushConfigData* d = GetData(step);
    if (!d) {
      spdlog::error("[GlamRushConfig] no entry for step {} of {}", step, levelMax);
      ok = false;
    } else if (d->min > d->max) {
      spdlog::error("[GlamRushConfig] step {}: min {} is above max {}", step, d->min, d->max);
      ok = false;
    }
  }
  return ok;
}

void GlamRushConfig::Reflect(engine::TypeBuilder<GlamRushConfig>& t) { t.Field("listData", &GlamRushConfig::listData); }

// ---- roster ----

bool GlamRushPlayerData::IsPlaying() const { return Data::Get<bool>(Key(), false); }
void GlamRushPlayerData::SetIsPlaying(bool value) const { Data::Set(Key(), value); }

void GlamRushPlayerData::Reflect(engine::TypeBuilder<GlamRushPlayerData>& t) {
  t.Field("id", &GlamRushPlayerData::id).Field("icon", &GlamRushPlayerData::icon).Field("isMyPlayer", &GlamRushPlayerData::isMyPlayer);
}

void GlamRushPlayerPlaying::Add(GlamRushPlayerData* player) {
  if (!player) return;
  // Lets SetUp and Initialize add the player without checking whether the list already holds them.
  for (const auto& p : listData)
    if (p.Get() == player) return;
  listData.emplace_back(player);
}

int32_t GlamRushPlayerPlaying::TotalPlayerActive() const {
  int32_t n = 0;
  for (const auto& p : listData)
    if (p && p->IsPlaying()) ++n;
  return n;
}

void GlamRushPlayerPlaying::Reflect(engine::TypeBuilder<GlamRushPlayerPlaying>& t) {
  t.Field("listData", &GlamRushPlayerPlaying::listData);
}

std::vector<GlamRushPlayerData*> GlamRushPlayerManagerData::GetData(int32_t count) const {
  std::vector<GlamRushPlayerData*> pool;
  for (const auto& p : listData)
    if (p) pool.push_back(p.Get());
  // A negative count or too small a pool gives the whole pool in configured order, without a draw.
  if (count < 0 || int32_t(pool.size()) < count) return pool;
  std::vector<GlamRushPlayerData*> out;
  for (int32_t i = 0; i < count; ++i) {
    const size_t k = size_t(EventRandom::Range(0, int(pool.size())));
    out.push_back(pool[k]);
    // Removing the pick keeps the next draws distinct: 2 out of 5 draws an index below 5, then one
    // below 4.
    pool.erase(pool.begin() + std::ptrdiff_t(k));
  }
  return out;
}

// Adds to the kept roster without clearing it, so Reset must have run since the previous race.
void GlamRushPlayerManagerData::SetUp(int32_t count) {
  GlamRushPlayerPlaying* kept = playersPlaying.Get();
  for (GlamRushPlayerData* p : GetData(count)) {
    p->SetIsPlaying(true);
    if (kept) kept->Add(p);
  }
  if (GlamRushPlayerData* me = playerData.Get()) {
    me->SetIsPlaying(true);
    if (kept) kept->Add(me);
  }
  Data::Set(kRosterDrawnKey, true);
}

bool GlamRushPlayerManagerData::IsRosterDrawn() const { return Data::Get<bool>(kRosterDrawnKey, false); }

// Opponents come back in configured order, not in the order they were drawn.
void GlamRushPlayerManagerData::Initialize() {
  GlamRushPlayerPlaying* kept = playersPlaying.Get();
  if (!kept) return;
  kept->Clear();
  for (const auto& p : listData)
    if (p && p->IsPlaying()) kept->Add(p.Get());
  // The player is listed whatever their flag says; TotalPlayerActive still counts them only once
  // the flag is set.
  kept->Add(playerData.Get());
}

void GlamRushPlayerManagerData::Reset() {
  if (GlamRushPlayerPlaying* kept = playersPlaying.Get()) kept->Clear();
  for (const auto& p : listData)
    if (p) p->Reset();
  if (GlamRushPlayerData* me = playerData.Get()) me->Reset();
  Data::Set(kRosterDrawnKey, false);
}

void GlamRushPlayerManagerData::Reflect(engine::TypeBuilder<GlamRushPlayerManagerData>& t) {
  t.Field("listData", &GlamRushPlayerManagerData::listData)
      .Field("playerData", &GlamRushPlayerManagerData::playerData)
      .Field("playersPlaying", &GlamRushPlayerManagerData::playersPlaying);
}

// ---- the race ----

bool GlamRushData::IsRunning() const {
  if (Bool(isFinished)) return false;
  // With 5 steps, a fifth win ends the running state here while IsPlaying stays true, so pending
  // steps can still be shown. The test is skipped when no step count is set.
  if (IsStarting() && LevelMax() > 0 && Int(levelCurrentCache) >= LevelMax()) return false;
  return IsStarting();
}

// Records only the moment. The race counts as lost once Finished has set isFinished as well.
void GlamRushData::Break() {
  if (finishedTime) finishedTime->SetValue(EventClock::Now().ToIsoString());
}

std::string GlamRushData::Description() const {
  return FormatText("{0}/{1}", {std::to_string(LevelCurrent()), std::to_string(LevelMax())});
}

void GlamRushData::AddCountCache(int32_t count) {
  if (!IsPlaying()) return;
  SetInt(levelCurrentCache, Int(levelCurrentCache) + count);
}

void GlamRushData::Finished() { SetBool(isFinished, true); }

int32_t GlamRushData::TimeLosingRemain() const {
  DateTime finished = EventClock::Min();
  if (finishedTime) {
    if (auto parsed = DateTime::ParseIso(finishedTime->GetValue())) {
      finished = parsed->kind == DateTimeKind::Utc ? parsed->ToLocal() : *parsed;
    }
  }
  // The earliest moment means that nothing was recorded: ResetAll writes it, and a missing or
  // unreadable value falls back to it.
  if (finished.ticks == EventClock::Min().ticks) return EventClock::ToCountdown(-1);
  DateTime end = finished;
  // Given up at 10:00 with losingTime 1800, the countdown ends at 10:30 and has 1200 seconds left
  // at 10:10. The seconds are widened to 64 bits before they are multiplied into ticks.
  end.ticks += int64_t(Int(losingTime)) * DateTime::kTicksPerSecond;
  return EventClock::ToCountdown(EventClock::SecondsUntil(end));
}

int32_t GlamRushData::TimeRemain() const {
  if (IsLost()) return TimeLosingRemain();
  return EventClock::SecondsToMidnight();
}

void GlamRushData::Tell(CallbackList<void()>& list, const char* what) {
  // An error from a listener is logged under the event's name.
  list.ForEach(false, [what](const char* e) { spdlog::error("[GlamRushData] {} listener: {}", what, e); });
}

void GlamRushData::Initialize() {
  LevelRaceData::Initialize();
  if (!config || !config->IsValidFor(LevelMax()))
    spdlog::error("[GlamRushData] {}: the step table does not cover {} steps; those steps show no drop", id, LevelMax());
  // A reset due at start is done, and the roster is rebuilt and the flag listened to either way,
  // so the next midnight is seen too.
  if (Bool(isReset)) {
    // Cleared before the listener below exists, so this write does not reach OnReset and
    // OnResetEvent is not told.
    SetBool(isReset, false);
    ResetAll();
  }
  resetSubscription_ = {};
  if (isReset) resetSubscription_ = isReset->Listen([this](const bool& v) { OnReset(v); });
  if (playerManager) playerManager->Initialize();
  // Covers a losing countdown that ran out while the game was closed.
  if (IsLost() && TimeLosingRemain() <= 0) ResetAll();
}

void GlamRushData::CleanUp() {
  LevelRaceData::CleanUp();
  // The listener captures this object, so it must not outlive the clean-up.
  resetSubscription_ = {};
}

void GlamRushData::OnReset(bool value) {
  // Clearing the flag below can call this listener again with false, and that call ends here.
  if (!value) return;
  ResetAll();
  SetBool(isReset, false);
  // Told last, so listeners find the state already reset.
  Tell(OnResetEvent, "reset");
}

void GlamRushData::Start() {
  SetBool(isStarting, true);
  Tell(OnStartEvent, "start");
}

// isDone is set before isFinished because IsLost means finished but not done. In the other order,
// a listener on isFinished would see a completed race as lost.
void GlamRushData::Done() {
  SetBool(isClamed, true);
  SetBool(isDone, true);
  SetBool(isFinished, true);
  Tell(OnDoneEvent, "done");
}

// ResetAll leaves this flag alone, so the introduction is due once and not again each day.
void GlamRushData::Showed() { SetBool(isFirstShow, true); }

void GlamRushData::ResetAll() {
  // Goes first: with isStarting off, neither IsPlaying nor IsStepPending holds while the counters
  // below change one by one.
  SetBool(isStarting, false);
  // Cleared before isDone, so a completed race does not look lost in between.
  SetBool(isFinished, false);
  SetInt(playerCurrent, Int(playerMax));
  SetInt(levelCurrent, 0);
  SetInt(levelCurrentCache, 0);
  SetBool(isFirstShowInNewDay, false);
  SetBool(isDone, false);
  if (finishedTime) finishedTime->SetValue(EventClock::Min().ToIsoString());
  SetBool(isClamed, false);
  if (config) config->Reset();
  if (playerManager) playerManager->Reset();
}

void GlamRushData::Reflect(engine::TypeBuilder<GlamRushData>& t) {
  t.Base<LevelRaceData>();
  t.Field("isShow", &GlamRushData::isShow)
      .Field("reward", &GlamRushData::reward)
      .Field("isFirstShowInNewDay", &GlamRushData::isFirstShowInNewDay)
      .Field("isReset", &GlamRushData::isReset)
      .Field("isStarting", &GlamRushData::isStarting)
      .Field("isDone", &GlamRushData::isDone)
      .Field("isFinished", &GlamRushData::isFinished)
      .Field("playerCurrent", &GlamRushData::playerCurrent)
      .Field("playerMax", &GlamRushData::playerMax)
      .Field("levelCurrent", &GlamRushData::levelCurrent)
      .Field("levelCurrentCache", &GlamRushData::levelCurrentCache)
      .Field("levelMax", &GlamRushData::levelMax)
      .Field("finishedTime", &GlamRushData::finishedTime)
      .Field("losingTime", &GlamRushData::losingTime)
      .Field("isClamed", &GlamRushData::isClamed)
      .Field("levelShow", &GlamRushData::levelShow)
      .Field("isFirstShow", &GlamRushData::isFirstShow)
      .Field("config", &GlamRushData::config)
      .Field("playerManager", &GlamRushData::playerManager);
}

// ---- checker ----

void GlamRushChecker::SetUp(const DateTime& timeFinish) {
  timeFinish_ = timeFinish;
  time_ = EventClock::ToCountdown(EventClock::SecondsUntil(timeFinish_));
  // A moment already past calls back from inside SetUp, so OnFinished must be assigned before
  // SetUp is called.
  if (time_ <= 0) {
    Finished();
    return;
  }
  // A second SetUp replaces the running countdown, so two never run side by side.
  routine_.Stop();
  routine_ = engine::StartRoutine(this, IEChecker());
}

engine::Routine GlamRushChecker::IEChecker() {
  while (true) {
    co_await engine::WaitForSeconds(1);
    // Read from the clock again instead of counted down, so late ticks do not add up to an error.
    time_ = EventClock::ToCountdown(EventClock::SecondsUntil(timeFinish_));
    if (time_ <= 0) {
      Finished();
      co_return;
    }
  }
}

void GlamRushChecker::Finished() {
  // Called before the destroy, while this object still exists. The whole game object goes, not
  // just this component.
  if (OnFinished) OnFinished();
  engine::Destroy(gameObject());
}

// Stops the countdown for good; enabling the object again does not resume it without a new SetUp.
void GlamRushChecker::DoDisable() {
  SceneEntity::DoDisable();
  routine_.Stop();
}

void GlamRushChecker::Reflect(engine::TypeBuilder<GlamRushChecker>& t) { t.Base<SceneEntity>(); }

}  // namespace game
