/*
 * Runs a weekly ladder of levels that are paid from a pool of points. AddPoint fills the pool,
 * UpdateLevel moves points into the first level not yet done, and that level's Done makes the next
 * one current. Progress is kept in the store under keys built from each level's id. Initialize,
 * UpdateLevel, AddPointCache and a raised isCheck all pass through UpdateTime, which clears the
 * ladder once the saved reset moment is reached.
 */
#include "events/hunt/DiamondHuntData.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "events/clock/EventClock.h"
#include "framework/data/Data.h"
#include "framework/data/SaturatingMath.h"
#include "framework/time/TimeUtils.h"

namespace game {
namespace {
// The store key `id` + `suffix`, built in one buffer kept between calls: the level's flags are read
// at every diamond, and a key built anew each time would allocate. Valid until the next call.
std::string_view Key(const std::string& id, std::string_view suffix) {
  static thread_local std::string key;
  key.assign(id).append(suffix);
  return key;
}
}  // namespace

// ---- reward and level ----

bool DiamondHuntLevelRewardData::IsComplete() const { return Data::Get<bool>(Key(id, "_is_complete"), false); }
void DiamondHuntLevelRewardData::SetIsComplete(bool value) const { Data::Set(Key(id, "_is_complete"), value); }

void DiamondHuntLevelRewardData::ResetAll() {
  SetIsClaimed(false);
  SetIsComplete(false);
}

void DiamondHuntLevelRewardData::Reflect(engine::TypeBuilder<DiamondHuntLevelRewardData>& t) {
  t.Base<RewardConfigData>();
  t.Field("isChangeBg", &DiamondHuntLevelRewardData::isChangeBg).Field("bg", &DiamondHuntLevelRewardData::bg);
}

int32_t DiamondHuntLevelData::Value() const { return Data::Get<int32_t>(Key(id, "_value"), 0); }
void DiamondHuntLevelData::SetValue(int32_t v) const { Data::Set(Key(id, "_value"), v); }
bool DiamondHuntLevelData::IsUnlocked() const { return Data::Get<bool>(Key(id, "_is_unlocked"), false); }
void DiamondHuntLevelData::SetIsUnlocked(bool v) const { Data::Set(Key(id, "_is_unlocked"), v); }
bool DiamondHuntLevelData::IsDone() const { return Data::Get<bool>(Key(id, "_is_done"), false); }
void DiamondHuntLevelData::SetIsDone(bool v) const { Data::Set(Key(id, "_is_done"), v); }

void DiamondHuntLevelData::Tell(CallbackList<void()>& list, const char* what) {
  list.ForEach(false, [this, what](const char* e) { spdlog::error("[DiamondHuntLevelData] {} {} listener: {}", id, what, e); });
}

// Reaching the level's price does not finish it here; Done is a separate call. The sum stops at
// the int32 limit instead of wrapping.
void DiamondHuntLevelData::Add(int32_t value) {
  SetValue(SaturatingAdd(Value(), value));
  Tell(OnValueChangedEvent, "value");
}

void DiamondHuntLevelData::Unlock() {
  SetIsUnlocked(true);
  Tell(OnUnlockChangedEvent, "unlock");
}

// Listeners are told last, so they find the flag stored and the reward already completed.
void DiamondHuntLevelData::Done() {
  SetIsDone(true);
  if (rewardData) rewardData->Complete();
  Tell(OnDoneChangedEvent, "done");
}

// Only the value listeners are told; those for unlock and done hear nothing of a reset.
void DiamondHuntLevelData::ResetAll() {
  if (rewardData) rewardData->ResetAll();
  SetIsUnlocked(false);
  SetIsDone(false);
  SetValue(0);
  Tell(OnValueChangedEvent, "value");
}

void DiamondHuntLevelData::Reflect(engine::TypeBuilder<DiamondHuntLevelData>& t) {
  t.Base<EntityAsset>();
  t.Field("point", &DiamondHuntLevelData::point).Field("rewardData", &DiamondHuntLevelData::rewardData);
}

// ---- the hunt ----

void DiamondHuntData::Tell(CallbackList<void()>& list, const char* what) {
  list.ForEach(false, [this, what](const char* e) { spdlog::error("[DiamondHuntData] {} {} listener: {}", id, what, e); });
}

bool DiamondHuntData::IsRunning() const {
  // An empty pointCache counts as not running, which is how Break() ends the run.
  return IsLevelEnoughToUnlock() && IsShow() && Int(pointCache) > 0 && GetLevelDataCurrent() != nullptr;
}

void DiamondHuntData::Break() { SetInt(pointCache, 0); }

std::string DiamondHuntData::Description() const { return std::to_string(Int(pointCache)); }

void DiamondHuntData::AddPoint(int32_t count) {
  if (count <= 0 || !point) return;
  point->SetValue(SaturatingAdd(point->GetValue(), count));
  Tell(OnPointChanged, "point");
}

void DiamondHuntData::AddPointCache(int32_t count) {
  if (count <= 0 || !pointCache) return;
  // A diamond of a new week: last week's ladder and pool go first, this level's diamonds stay.
  UpdateTime();
  pointCache->SetValue(SaturatingAdd(pointCache->GetValue(), count));
}

// One call pays one level at most. What is left in the pool waits until that level is done and
// this is called again.
void DiamondHuntData::UpdateLevel() {
  UpdateTime();
  DiamondHuntLevelData* current = GetLevelDataCurrent();
  if (!current) return;
  if (!current->IsUnlocked()) current->Unlock();
  // std::clamp needs its lower bound not to exceed its upper one, so a negative pool is raised to
  // 0 first.
  const int32_t pool = std::max(Point(), 0);
  // Say a level costs 50 and holds 30. A pool of 15 moves all 15, giving 45; a pool of 35 moves
  // the missing 20 and keeps 15.
  const int32_t moved = std::clamp(current->Point() - current->Value(), 0, pool);
  // The pool is lowered first: a listener that pays the level sees the rest of the pool.
  SetInt(point, pool - moved);
  // Called even when nothing moved, so the value listeners are told on each update that has a
  // current level.
  current->Add(moved);
}

// Adds the full price of stepCount levels to the pool, starting with the current one: from index 2
// of 5 with a count of 2 it sums levels 2 and 3. What a level already holds is not subtracted. A
// count of 0 or less sums to 0, which AddPoint ignores.
void DiamondHuntData::NextStep(int32_t stepCount) {
  const int32_t i = GetCurrentLevelIndex();
  if (i < 0) return;
  const int32_t end = std::min(i + std::max(stepCount, 0), Count());
  int32_t sum = 0;
  for (int32_t k = i; k < end; ++k)
    if (DiamondHuntLevelData* l = listLevelData[size_t(k)].Get()) sum = SaturatingAdd(sum, l->Point());
  AddPoint(sum);
}

// Leaves pointCache alone; AddPointCache depends on that when the week turns in the middle of a
// level.
void DiamondHuntData::ResetAll() {
  SetInt(point, 0);
  SetBool(isFirstStart, false);
  for (const auto& l : listLevelData)
    if (l) l->ResetAll();
  Tell(OnReset, "reset");
}

void DiamondHuntData::Initialize() {
  FeatureInGameData::Initialize();
  // Dropped first, so a repeated Initialize keeps no earlier listener even if isCheck is now
  // unset.
  checkSubscription_ = {};
  if (isCheck) checkSubscription_ = isCheck->Listen([this](const bool& v) { Check(v); });
  UpdateTime();
}

void DiamondHuntData::CleanUp() {
  FeatureInGameData::CleanUp();
  checkSubscription_ = {};
}

void DiamondHuntData::Check(bool value) {
  if (value) UpdateTime();
}

bool DiamondHuntData::UpdateTime() {
  bool reset = false;
  // A moment that was never saved reads as the earliest one, so the first run resets at once and
  // saves its first reset moment.
  if (TimeCurrent().ticks >= TimeNextToResetSave().ticks) {
    // Saved before ResetAll, whose listeners may come back here through UpdateLevel. They then
    // find a moment in the future and do not reset a second time.
    SetTimeNextToResetSave(GetNextWeeklyReset());
    ResetAll();
    reset = true;
  }
  // Lowering the flag can call Check(false), which does nothing, so this does not loop.
  if (isCheck && isCheck->GetValue()) isCheck->SetValue(false);
  return reset;
}

bool DiamondHuntData::IsComplete() const {
  // A hidden hunt counts as complete whatever its levels hold. For a shown one, empty list entries
  // are passed over.
  if (!IsShow()) return true;
  for (const auto& l : listLevelData)
    if (l && !l->IsDone()) return false;
  return true;
}

// The first level in list order that is not done; whether it is unlocked plays no part.
DiamondHuntLevelData* DiamondHuntData::GetLevelDataCurrent() const {
  for (const auto& l : listLevelData)
    if (l && !l->IsDone()) return l.Get();
  return nullptr;
}

DiamondHuntLevelData* DiamondHuntData::GetLevelNextData() const {
  const int32_t i = GetCurrentLevelIndex();
  if (i < 0 || i + 1 >= Count()) return nullptr;
  return listLevelData[size_t(i + 1)].Get();
}

int32_t DiamondHuntData::GetLevelIndex(const DiamondHuntLevelData* level) const {
  if (!level) return -1;
  for (int32_t i = 0; i < Count(); ++i)
    if (listLevelData[size_t(i)].Get() == level) return i;
  return -1;
}

DiamondHuntLevelData* DiamondHuntData::GetFirstOfList() const { return listLevelData.empty() ? nullptr : listLevelData.front().Get(); }
DiamondHuntLevelData* DiamondHuntData::GetLastOfList() const { return listLevelData.empty() ? nullptr : listLevelData.back().Get(); }

DiamondHuntLevelData* DiamondHuntData::GetFocus() const {
  if (DiamondHuntLevelData* c = GetLevelDataCurrent()) return c;
  // Once all levels are done, the last one stays in focus.
  return IsComplete() ? GetLastOfList() : GetFirstOfList();
}

DateTime DiamondHuntData::TimeCurrent() { return EventClock::Now(); }

DateTime DiamondHuntData::GetNextWeeklyReset() const {
  const DateTime now = TimeCurrent();
  const int32_t d = TimeUtils::DayOfWeek(now);
  DateTime candidate = TimeUtils::StartOfDay(now);
  candidate.kind = DateTimeKind::Local;
  // With resetDay 1 on day 3, (1 - 3 + 7) % 7 gives 5 days ahead. Adding 7 keeps the remainder
  // from going negative for days 0 to 6.
  candidate.ticks += int64_t((resetDay - d + 7) % 7) * TimeUtils::kTicksPerDay +
                     (int64_t(resetHour) * 3600 + int64_t(resetMinute) * 60) * TimeUtils::kTicksPerSecond;
  // On the reset day itself the offset is 0 days, so with a reset at 08:00 and a time of 10:00 the
  // candidate has passed and moves on a week. Equality moves on too: otherwise a reset at exactly
  // 08:00 would save that same moment and the next UpdateTime would reset again.
  if (candidate.ticks <= now.ticks) candidate.ticks += 7 * TimeUtils::kTicksPerDay;
  return candidate;
}

DateTime DiamondHuntData::TimeNextToResetSave() const {
  const void* store = Data::Service();
  // The moment is kept in memory for the store it came from, so frequent UpdateTime calls do not
  // read it each time. Another service pointer, or none, goes through Data again.
  if (store && store == resetStore_) return resetMoment_;
  DateTime t = EventClock::Min();
  try {
    t = Data::Get<DateTime>(id + "_time_next_reset", EventClock::Min());
    if (t.kind == DateTimeKind::Utc) t = t.ToLocal();
  } catch (const std::exception& e) {
    spdlog::warn("[DiamondHuntData] {}_time_next_reset is unreadable ({}); the hunt resets now", id, e.what());
    t = EventClock::Min();
  }
  // The fallback is remembered as well, so while a store is present an unreadable value is logged
  // once for it.
  resetStore_ = store;
  resetMoment_ = t;
  return t;
}

void DiamondHuntData::SetTimeNextToResetSave(const DateTime& t) const {
  Data::Set(id + "_time_next_reset", t);
  // Updated after Set, so if the write throws, the remembered moment does not run ahead of the
  // store.
  resetStore_ = Data::Service();
  resetMoment_ = t;
}

// Counts to a freshly computed reset moment, not to the saved one.
int32_t DiamondHuntData::TimeRemain() const { return EventClock::ToCountdown(EventClock::SecondsUntil(GetNextWeeklyReset())); }

// The first widget to ask holds the claim, and asking again returns true for it. Others get false
// until the holder calls ReleasePourer. The pointer is only compared, never dereferenced.
bool DiamondHuntData::ClaimPourer(const void* widget) {
  if (pourer_ && pourer_ != widget) return false;
  pourer_ = widget;
  return true;
}

void DiamondHuntData::ReleasePourer(const void* widget) {
  // A release from a widget that does not hold the claim changes nothing, so it cannot free
  // another widget's claim.
  if (pourer_ == widget) pourer_ = nullptr;
}

void DiamondHuntData::Reflect(engine::TypeBuilder<DiamondHuntData>& t) {
  t.Base<FeatureInGameData>();
  t.Field("point", &DiamondHuntData::point)
      .Field("pointCache", &DiamondHuntData::pointCache)
      .Field("isFirstStart", &DiamondHuntData::isFirstStart)
      .Field("isCheck", &DiamondHuntData::isCheck)
      .Field("isShow", &DiamondHuntData::isShow)
      .Field("isUnlocked", &DiamondHuntData::isUnlocked)
      .Field("levelUnlock", &DiamondHuntData::levelUnlock)
      .Field("levelCurrent", &DiamondHuntData::levelCurrent)
      .Field("resetDay", &DiamondHuntData::resetDay)
      .Field("resetHour", &DiamondHuntData::resetHour)
      .Field("resetMinute", &DiamondHuntData::resetMinute)
      .Field("listLevelData", &DiamondHuntData::listLevelData);
  t.Method("FirstStart", &DiamondHuntData::FirstStart).Method("UpdateLevel", &DiamondHuntData::UpdateLevel);
}

// ---- manager ----

void DiamondHuntManager::Initialize() {
  SceneEntity::Initialize();
  if (diamondHuntData) diamondHuntData->Initialize();
}

void DiamondHuntManager::CleanUp() {
  SceneEntity::CleanUp();
  if (diamondHuntData) diamondHuntData->CleanUp();
}

void DiamondHuntManager::Reflect(engine::TypeBuilder<DiamondHuntManager>& t) {
  t.Base<SceneEntity>();
  t.Field("diamondHuntData", &DiamondHuntManager::diamondHuntData);
}

}  // namespace game
