/*
 * Keeps the state of a monthly battle pass: its time window, level ladder, bonus bank and premium
 * rewards. Saved flags and counters go through Read and Write under keys made from each asset's
 * id. UpdateTime compares the clock with the stored reset times and either starts a new month or
 * closes the running one; Initialize calls it once. Points gather in a pool, from which
 * UpdateLevel feeds the first level not yet done, and with premium on and the ladder complete
 * AddBonus fills the bonus bank. Claimable rewards are first listed, then marked claimed, and
 * MergeRewards can sum such a list by kind.
 */
#include "shop/pass/BattlePassData.h"

#include <algorithm>
#include <chrono>

#include <spdlog/spdlog.h>

#include "engine/reflect/Registry.h"
#include "framework/data/Data.h"
#include "framework/data/LocalDateText.h"
#include "framework/data/SaturatingMath.h"
#include "shell/services/RecordCodec.h"
#include "framework/time/TimeUtils.h"
#include "shop/iap/IAPPackData.h"
#include "ui/rewards/RewardData.h"

namespace engine {
// Ties the text names of a season record to its members. The specialisation has to be declared
// before anything makes the compiler instantiate the codec for this type, such as the reflected
// battlePassSeasons list at the end of BattlePassData.
template <>
struct Codec<game::BattlePassSeason> : game::RecordCodec<game::BattlePassSeason, Codec<game::BattlePassSeason>> {
  using R = game::BattlePassSeason;
  static auto Fields() {
    return std::make_tuple(game::F("seasonName", &R::seasonName), game::F("type", &R::type),
                           game::F("fromDateTime", &R::fromDateTime), game::F("toDateTime", &R::toDateTime),
                           game::F("reward", &R::reward), game::F("rewardUltimate", &R::rewardUltimate));
  }
};
}  // namespace engine

namespace game {

namespace {

bool StoreReady() { return Data::IsInitialized(); }

template <class T>
T Read(const std::string& key, T fallback) {
  // Before the store is initialised a read gives the fallback, and Write drops the change without
  // a message. Code that must not act on fallbacks, such as UpdateTime, checks StoreReady itself.
  return StoreReady() ? Data::Get<T>(key, fallback) : fallback;
}

template <class T>
void Write(const std::string& key, const T& value) {
  if (StoreReady()) Data::Set(key, value);
}

void Raise(CallbackList<void()>& list, const char* tag, const std::string& id) {
  list.ForEach(false, [&](const char* what) { spdlog::error("[{}] listener of '{}' threw: {}", tag, id, what); });
}

std::chrono::year_month_day CivilOf(const DateTime& t) {
  int64_t days = t.ticks / TimeUtils::kTicksPerDay;
  // Division rounds toward zero, so a moment before the epoch needs one day less: -1 tick divides
  // to day 0 but belongs to day -1, 31 December 1969.
  if (t.ticks % TimeUtils::kTicksPerDay < 0) --days;
  return std::chrono::year_month_day{std::chrono::sys_days{std::chrono::days{days}}};
}

int DaysIn(int year, unsigned month) {
  using namespace std::chrono;
  return static_cast<int>(unsigned(year_month_day_last{std::chrono::year{year}, month_day_last{std::chrono::month{month}}}.day()));
}

DateTime DayOfMonth(int year, unsigned month, int day, DateTimeKind kind) {
  // Keeps the day inside the month: 31 in April becomes 30, and 0 becomes 1. The result is
  // midnight at the start of that day.
  day = std::clamp(day, 1, DaysIn(year, month));
  return DateTime::FromFields(year, static_cast<int>(month), day, 0, 0, 0, 0, kind);
}

/// The same day a calendar month later, clamped to that month's length.
DateTime AddOneMonth(const DateTime& t) {
  // Works on the calendar date alone, so the time of day is lost: 15 December 18:00 becomes 15
  // January 00:00 of the next year, and 31 January becomes 28 or 29 February.
  const auto ymd = CivilOf(t);
  int year = int(ymd.year());
  unsigned month = unsigned(ymd.month()) + 1;
  if (month > 12) {
    month = 1;
    ++year;
  }
  return DayOfMonth(year, month, static_cast<int>(unsigned(ymd.day())), t.kind);
}

}  // namespace

// Hooks to the code that knows hearts and boosters, so the pass needs no details of either. They
// are null until that code fills them in, and their users below test for that first.
void (*PassLinks::setHeartsMax)(const engine::AssetRef<EnergyData>&, int32_t) = nullptr;
void (*PassLinks::resetHeartsMax)(const engine::AssetRef<EnergyData>&) = nullptr;
int32_t (*PassLinks::boosterKindOf)(const RewardData&) = nullptr;
std::unique_ptr<RewardData> (*PassLinks::makeBooster)(const RewardData&, int32_t, int32_t) = nullptr;

RewardData* PassRewardList::Own(std::unique_ptr<RewardData> r) {
  // The returned pointer stays valid while the list lives: when the container grows or moves, the
  // unique_ptrs move but the rewards they own stay in place.
  owned.push_back(std::move(r));
  return owned.back().get();
}

// ---- level rewards ----

bool BattlePassLevelRewardData::IsComplete() const { return Read<bool>(CachedKey(completeKey_, id, "_is_complete"), false); }
// The suffixes are part of the saved data: change one, and values stored under the old key are no
// longer found.
void BattlePassLevelRewardData::SetIsComplete(bool value) { Write(CachedKey(completeKey_, id, "_is_complete"), value); }

void BattlePassLevelRewardData::ResetAll() {
  SetIsClaimed(false);
  SetIsComplete(false);
}

void BattlePassLevelRewardData::Reflect(engine::TypeBuilder<BattlePassLevelRewardData>& t) { t.Base<RewardConfigData>(); }

// ---- levels ----

int32_t BattlePassLevelData::Value() const { return Read<int32_t>(CachedKey(valueKey_, id, "_value"), 0); }
void BattlePassLevelData::SetValue(int32_t value) { Write(CachedKey(valueKey_, id, "_value"), value); }
bool BattlePassLevelData::IsUnlocked() const { return Read<bool>(CachedKey(unlockedKey_, id, "_is_unlocked"), false); }
void BattlePassLevelData::SetIsUnlocked(bool value) { Write(CachedKey(unlockedKey_, id, "_is_unlocked"), value); }
bool BattlePassLevelData::IsDone() const { return Read<bool>(CachedKey(doneKey_, id, "_is_done"), false); }
void BattlePassLevelData::SetIsDone(bool value) { Write(CachedKey(doneKey_, id, "_is_done"), value); }

void BattlePassLevelData::Notify(CallbackList<void()>& list) { Raise(list, "BattlePassLevelData", id); }

void BattlePassLevelData::Add(int32_t value) {
  SetValue(SaturatingAdd(Value(), value));
  Notify(OnValueChangedEvent);
}

void BattlePassLevelData::Unlock() {
  SetIsUnlocked(true);
  Notify(OnUnlockChangedEvent);
}

void BattlePassLevelData::Done() {
  SetIsDone(true);
  if (freeData) freeData->Complete();
  if (premiumData) premiumData->Complete();
  Notify(OnDoneChangedEvent);
}

void BattlePassLevelData::ResetAll() {
  if (freeData) freeData->ResetAll();
  if (premiumData) premiumData->ResetAll();
  SetIsUnlocked(false);
  SetIsDone(false);
  SetValue(0);
  Notify(OnValueChangedEvent);
}

bool BattlePassLevelData::IsCanClaim(bool isPremiumBuy) const {
  // A finished level is claimable as soon as one of its two rewards is open. Free claimed and
  // premium unclaimed gives true for a premium owner and false for others.
  if (!IsDone()) return false;
  if (freeData && !freeData->IsClaimed()) return true;
  return isPremiumBuy && premiumData && !premiumData->IsClaimed();
}

void BattlePassLevelData::Reflect(engine::TypeBuilder<BattlePassLevelData>& t) {
  t.Base<EntityAsset>();
  t.Field("point", &BattlePassLevelData::point)
      .Field("freeData", &BattlePassLevelData::freeData)
      .Field("premiumData", &BattlePassLevelData::premiumData);
}

// ---- bonus bank ----

bool BonusBankRewardData::IsClaimed() const { return Read<bool>(CachedKey(claimedKey_, id, "_is_claimed"), false); }
void BonusBankRewardData::SetIsClaimed(bool value) { Write(CachedKey(claimedKey_, id, "_is_claimed"), value); }

void BonusBankRewardData::Reflect(engine::TypeBuilder<BonusBankRewardData>& t) {
  t.Base<EntityAsset>();
  t.Field("point", &BonusBankRewardData::point).Field("icon", &BonusBankRewardData::icon);
}

int32_t BonusBankData::Point() const { return Read<int32_t>(CachedKey(pointKey_, id, "_point"), 0); }
void BonusBankData::SetPoint(int32_t value) { Write(CachedKey(pointKey_, id, "_point"), value); }

int32_t BonusBankData::Max() const {
  // Takes the last threshold as the highest, so listData has to be in ascending order; nothing
  // here sorts it.
  return listData.empty() || !listData.back() ? 0 : listData.back()->point;
}

void BonusBankData::AddPoint(int32_t count) {
  SetPoint(SaturatingAdd(Point(), count));
  Raise(OnPointChangedEvent, "BonusBankData", id);
}

void BonusBankData::ResetAll() {
  SetPoint(0);
  for (const auto& r : listData)
    if (r) r->ResetAll();
}

bool BonusBankData::IsCanClaim() const {
  const int32_t have = Point();
  for (const auto& r : listData)
    if (r && !r->IsClaimed() && r->point <= have) return true;
  return false;
}

void BonusBankData::GetAllRewardCanClaim(PassRewardList& out) const {
  // Each reached threshold pays as many coins as its own point number, and the bank's points are
  // not spent. With unclaimed thresholds 100, 200 and 300 and 250 points in the bank, the list
  // gains 100 and 200 coins.
  const int32_t have = Point();
  for (const auto& r : listData)
    if (r && !r->IsClaimed() && r->point <= have)
      out.rewards.push_back(out.Own(std::make_unique<RewardCoinData>(ERewardType::Coin, r->point)));
}

void BonusBankData::DoneAllReward() {
  // Has to run after GetAllRewardCanClaim and use the same test: once claimed, a threshold no
  // longer passes it and would be missing from the list.
  const int32_t have = Point();
  for (const auto& r : listData)
    if (r && !r->IsClaimed() && r->point <= have) r->Claim();
}

void BonusBankData::Reflect(engine::TypeBuilder<BonusBankData>& t) {
  t.Base<EntityAsset>();
  t.Field("listData", &BonusBankData::listData);
}

// ---- premium rewards ----

bool PassProfileItem::IsUnlocked() const { return Read<bool>(id + "_unlocked", false); }
void PassProfileItem::Unlock() { Write(id + "_unlocked", true); }
void PassProfileItem::Reflect(engine::TypeBuilder<PassProfileItem>& t) { t.Base<EntityAsset>(); }

void BattlePassActiveReward::Reflect(engine::TypeBuilder<BattlePassActiveReward>& t) { t.Base<EntityAsset>(); }

void BattlePassActiveNormalReward::Collect() {
  if (energyData && PassLinks::setHeartsMax) PassLinks::setHeartsMax(energyData, energyAmount);
  if (frameReward) frameReward->Unlock();
  if (avatarReward) avatarReward->Unlock();
}

void BattlePassActiveNormalReward::ResetAll() {
  // Takes back only the hearts limit; the frame and avatar unlocked by Collect are left as they
  // are.
  if (energyData && PassLinks::resetHeartsMax) PassLinks::resetHeartsMax(energyData);
}

void BattlePassActiveNormalReward::Reflect(engine::TypeBuilder<BattlePassActiveNormalReward>& t) {
  t.Base<BattlePassActiveReward>();
  // "energyData" is listed by level/energy, which knows the hearts' type.
  t.Field("energyAmount", &BattlePassActiveNormalReward::energyAmount)
      .Field("frameReward", &BattlePassActiveNormalReward::frameReward)
      .Field("avatarReward", &BattlePassActiveNormalReward::avatarReward);
}

void BattlePassActiveUltimateReward::Collect() {
  if (reward) reward->Collect();
}

void BattlePassActiveUltimateReward::Reflect(engine::TypeBuilder<BattlePassActiveUltimateReward>& t) {
  t.Base<BattlePassActiveReward>();
  t.Field("stepAdd", &BattlePassActiveUltimateReward::stepAdd).Field("reward", &BattlePassActiveUltimateReward::reward);
}

// ---- the pass: time and window ----

DateTime BattlePassData::TimeCurrent() const { return TimeUtils::Now(); }

DateTime BattlePassData::GetMonthlyTime(int32_t day) const {
  const DateTime now = TimeCurrent();
  const auto ymd = CivilOf(now);
  return DayOfMonth(int(ymd.year()), unsigned(ymd.month()), day, now.kind);
}

int64_t BattlePassData::TimeRemain() const {
  // Whole seconds, cut toward zero: 1.9 seconds left gives 1. The result turns negative after the
  // finish.
  return (TimeFinish().ticks - TimeCurrent().ticks) / DateTime::kTicksPerSecond;
}

DateTime BattlePassData::ParseDate(const std::string& text) { return IAPPackData::ParseDate(text); }

DateTime BattlePassData::TimeNextReset() const { return Read<DateTime>(CachedKey(nextResetKey_, id, "_time_next_reset"), IAPPackData::MinDate()); }
void BattlePassData::SetTimeNextReset(const DateTime& t) const { Write(CachedKey(nextResetKey_, id, "_time_next_reset"), t); }
DateTime BattlePassData::TimeLastReset() const { return Read<DateTime>(CachedKey(lastResetKey_, id, "_time_last_reset"), IAPPackData::MinDate()); }
void BattlePassData::SetTimeLastReset(const DateTime& t) const { Write(CachedKey(lastResetKey_, id, "_time_last_reset"), t); }
bool BattlePassData::IsFinishCheck() const { return Read<bool>(CachedKey(finishCheckKey_, id, "_is_finish_check"), false); }
void BattlePassData::SetIsFinishCheck(bool value) const { Write(CachedKey(finishCheckKey_, id, "_is_finish_check"), value); }

// Written as "not before", so the opening instant itself counts as open. IsFinished is strict in
// the same way: at the finish instant the pass is not finished yet.
bool BattlePassData::IsOpen() const { return !(TimeCurrent() < ParseDate(openDateTime)); }
bool BattlePassData::IsStared() const { return IsOpen() && !(TimeCurrent() < TimeStart()); }
bool BattlePassData::IsFinished() const { return TimeFinish() < TimeCurrent(); }
bool BattlePassData::IsClockBeforeLastReset() const { return TimeCurrent() < TimeLastReset(); }

bool BattlePassData::IsPlaying() const {
  return IsStared() && !IsFinished() && IsLevelEnoughToUnlock() && !IsClockBeforeLastReset();
}

bool BattlePassData::IsLevelEnoughToUnlock() const {
  return levelUnlock && levelCurrent && levelCurrent->GetValue() >= levelUnlock->GetValue();
}

DateTime BattlePassData::NextStartAfterNow() const {
  // Strictly after now: a reset at the start day's 00:00 itself stores next month's.
  DateTime next = GetMonthlyTime(startDay);
  // With startDay 5 the answer on 3 May is 5 May; on 5 May at 00:00, and on 20 May, it is 5 June.
  if (!(TimeCurrent() < next)) next = AddOneMonth(next);
  return next;
}

// ---- points ----

void BattlePassData::AddPoint(int32_t count) {
  if (point) point->SetValue(SaturatingAdd(point->GetValue(), count));
}

void BattlePassData::AddPointCache(int32_t count) {
  if (pointCache) pointCache->SetValue(SaturatingAdd(pointCache->GetValue(), count));
}

void BattlePassData::AddBonus(int32_t count) {
  // Points reach the bank only while premium is on and the ladder is done; otherwise the count is
  // dropped.
  if (bonusBankData && IsOpenBonus()) bonusBankData->AddPoint(count);
}

// ---- season ----

const BattlePassSeason* BattlePassData::GetSeason() const {
  // A dated season wins over the default, and the first match in list order wins over later ones.
  // The window is half open: at toDateTime itself the season is over. An entry whose end date is
  // empty or cannot be parsed takes part only as a candidate for the default. The returned pointer
  // leads into battlePassSeasons, so it is valid only while that list stays unchanged.
  const DateTime now = TimeCurrent();
  for (const auto& s : battlePassSeasons) {
    if (s.toDateTime.empty()) continue;
    auto to = ParseLocalDateText(s.toDateTime);
    if (!to) continue;
    if (!(now < ParseDate(s.fromDateTime)) && now < *to) return &s;
  }
  for (const auto& s : battlePassSeasons)
    if (s.type == seasonDefault) return &s;
  return nullptr;
}

// ---- lifecycle ----

void BattlePassData::Initialize() {
  EntityAsset::Initialize();
  // The checks here only warn and the pass still starts; the loops over levels skip unset entries.
  if (listLevelData.empty()) spdlog::warn("[BattlePassData] {} has no levels; the pass screens show nothing to climb", id);
  for (size_t i = 0; i < listLevelData.size(); ++i)
    if (!listLevelData[i]) spdlog::warn("[BattlePassData] {}: level {} is not set", id, i);
  if (!bonusBankData || bonusBankData->listData.empty())
    spdlog::warn("[BattlePassData] {}: the bonus bank has no thresholds; it pays nothing", id);
  bool hasDefault = false;
  for (const auto& s : battlePassSeasons) hasDefault = hasDefault || s.type == seasonDefault;
  if (!hasDefault) spdlog::warn("[BattlePassData] {}: no season of the default type; premium gives no season reward", id);
  UpdateTime();
}

void BattlePassData::UpdateTime() {
  // Without the store the next reset would read as MinDate, and points and premium would be reset
  // on each call.
  if (!StoreReady()) return;
  const DateTime now = TimeCurrent();
  // With startDay 1 and today 10 May this is 1 June. A stored 1 September is pulled back to 1
  // June, where otherwise the resets in between would be missed.
  const DateTime nextStart = NextStartAfterNow();
  // A next reset beyond the first start day after now was stored from a clock set forward.
  if (nextStart < TimeNextReset()) SetTimeNextReset(nextStart);
  // The clock was set back: nothing resets, and the pass does not play, until it passes the last reset.
  if (IsClockBeforeLastReset()) return;
  if (!(now < TimeNextReset())) {
    // Both times are stored before ResetAll, so an OnReset listener that calls UpdateTime again
    // does not cause a second reset. On the very first run nothing is stored, MinDate counts as
    // passed, and the pass begins with a reset.
    SetTimeNextReset(nextStart);
    SetTimeLastReset(now);
    ResetAll();
  }
  if (!IsPlaying() && !IsFinishCheck()) {
    // Stored before the event, so OnFinished is raised once and a listener calling back in does
    // not repeat it. ResetAll clears the flag for the next month.
    SetIsFinishCheck(true);
    ResetReward();
    Raise(OnFinished, "BattlePassData", id);
  }
}

void BattlePassData::ResetAll() {
  if (point) point->SetValue(0);
  if (pointCache) pointCache->SetValue(0);
  if (isPremium) isPremium->SetValue(false);
  SetIsFinishCheck(false);
  ResetReward();
  if (bonusBankData) bonusBankData->ResetAll();
  for (const auto& level : listLevelData)
    if (level) level->ResetAll();
  Raise(OnReset, "BattlePassData", id);
}

void BattlePassData::ResetReward() {
  // Goes over all seasons and not just the current one, because the season whose reward was
  // collected may no longer be the one GetSeason returns.
  for (const auto& s : battlePassSeasons) {
    if (s.reward) s.reward->ResetAll();
    if (s.rewardUltimate) s.rewardUltimate->ResetAll();
  }
}

// ---- ladder ----

BattlePassLevelData* BattlePassData::GetBattlePassLevelDataCurrent() const {
  for (const auto& level : listLevelData)
    if (level && !level->IsDone()) return level.Get();
  return nullptr;
}

BattlePassLevelData* BattlePassData::GetBattlePassLevelDataNext() const {
  const int32_t index = GetCurrentLevelIndex();
  if (index < 0 || index + 1 >= Count()) return nullptr;
  return listLevelData[size_t(index) + 1].Get();
}

BattlePassLevelData* BattlePassData::GetFirstOfList() const { return listLevelData.empty() ? nullptr : listLevelData.front().Get(); }
BattlePassLevelData* BattlePassData::GetLastOfList() const { return listLevelData.empty() ? nullptr : listLevelData.back().Get(); }

BattlePassLevelData* BattlePassData::GetFocus() const {
  if (BattlePassLevelData* current = GetBattlePassLevelDataCurrent()) return current;
  return IsComplete() ? GetLastOfList() : GetFirstOfList();
}

int32_t BattlePassData::GetLevelIndex(const BattlePassLevelData* level) const {
  // Without this test a null argument would match an unset slot and return its index.
  if (!level) return -1;
  for (size_t i = 0; i < listLevelData.size(); ++i)
    if (listLevelData[i].Get() == level) return static_cast<int32_t>(i);
  return -1;
}

bool BattlePassData::IsComplete() const {
  // An empty ladder counts as complete, which is why IsOpenBonus asks for a non-empty list as
  // well.
  for (const auto& level : listLevelData)
    if (level && !level->IsDone()) return false;
  return true;
}

void BattlePassData::UpdateLevel() {
  BattlePassLevelData* level = GetBattlePassLevelDataCurrent();
  if (!level) return;
  if (!level->IsUnlocked()) level->Unlock();
  const int32_t pool = Point();
  if (pool <= 0) return;
  // Moves no more than the level still lacks and no more than the pool holds. A level at 70 of 100
  // with 50 in the pool takes 30 and leaves 20; with 10 in the pool it takes 10 and leaves 0. The
  // early return above keeps the upper bound positive, as std::clamp requires. One call feeds one
  // level, and the next level gets its turn only after Done() has marked this one.
  const int32_t move = std::clamp(level->Point() - level->Value(), 0, pool);
  level->Add(move);
  if (point) point->SetValue(pool - move);
}

bool BattlePassData::IsOpenBonus() const { return IsActive() && IsComplete() && !listLevelData.empty(); }

bool BattlePassData::IsCanClaim() const {
  if (!IsFirstStart()) return true;
  const bool premium = IsActive();
  for (const auto& level : listLevelData)
    if (level && level->IsCanClaim(premium)) return true;
  return bonusBankData && bonusBankData->IsCanClaim();
}

PassRewardList BattlePassData::GetAllRewardCanClaim() const {
  // Ownership is mixed: level rewards are borrowed from their assets, while the bank's coin
  // rewards are made anew and owned by this list. Keep the list alive as long as its pointers are
  // in use.
  PassRewardList out;
  const bool premium = IsActive();
  for (const auto& level : listLevelData) {
    if (!level || !level->IsUnlocked()) continue;
    if (auto* f = level->FreeData(); f && !f->IsClaimed())
      for (RewardData* r : f->ListReward()) out.rewards.push_back(r);
    if (auto* p = level->PremiumData(); premium && p && !p->IsClaimed())
      for (RewardData* r : p->ListReward()) out.rewards.push_back(r);
  }
  if (bonusBankData) bonusBankData->GetAllRewardCanClaim(out);
  return out;
}

void BattlePassData::DoneAllRewardCanClaim() {
  // Marks what GetAllRewardCanClaim lists, by the same conditions, so the list has to be taken
  // first and the two methods have to change together.
  const bool premium = IsActive();
  for (const auto& level : listLevelData) {
    if (!level || !level->IsUnlocked()) continue;
    if (auto* f = level->FreeData(); f && !f->IsClaimed()) f->Claim();
    if (auto* p = level->PremiumData(); premium && p && !p->IsClaimed()) p->Claim();
  }
  if (bonusBankData) bonusBankData->DoneAllReward();
}

// ---- premium ----

bool BattlePassData::Active() {
  // A repeated call leaves before anything is collected, so the season reward is not paid twice.
  // UltimateActive relies on the false result to skip its extra levels too.
  if (IsActive()) {
    spdlog::info("[BattlePassData] premium is on already; the second activation changes nothing");
    return false;
  }
  if (isPremium) isPremium->SetValue(true);
  const BattlePassSeason* season = GetSeason();
  if (season && season->reward)
    season->reward->Collect();
  else
    spdlog::warn("[BattlePassData] {}: no season reward to collect with premium", id);
  return true;
}

bool BattlePassData::UltimateActive() {
  if (!Active()) return false;
  const BattlePassSeason* season = GetSeason();
  NextStep(season && season->rewardUltimate ? season->rewardUltimate->StepAdd() : 0);
  return true;
}

void BattlePassData::NextStep(int32_t stepCount) {
  const int32_t index = GetCurrentLevelIndex();
  int32_t sum = 0;
  if (index >= 0) {
    // Sums the full Point() of the next stepCount levels, the current one included, whatever that
    // level already holds. The end is cut at the ladder's length: from index 3 with stepCount 5
    // and 6 levels, levels 3, 4 and 5 are summed. A negative stepCount counts as 0. The sum only
    // goes into the pool; UpdateLevel still has to spread it.
    const int32_t end = std::min(index + std::max(stepCount, 0), Count());
    for (int32_t i = index; i < end; ++i)
      if (listLevelData[size_t(i)]) sum = SaturatingAdd(sum, listLevelData[size_t(i)]->Point());
  }
  AddPoint(sum);
}

void BattlePassData::Reflect(engine::TypeBuilder<BattlePassData>& t) {
  t.Base<EntityAsset>();
  t.Field("point", &BattlePassData::point)
      .Field("pointCache", &BattlePassData::pointCache)
      .Field("isPremium", &BattlePassData::isPremium)
      .Field("isFirstStart", &BattlePassData::isFirstStart)
      .Field("isUnlocked", &BattlePassData::isUnlocked)
      .Field("levelUnlock", &BattlePassData::levelUnlock)
      .Field("levelCurrent", &BattlePassData::levelCurrent)
      .Field("bonusBankData", &BattlePassData::bonusBankData)
      .Field("openDateTime", &BattlePassData::openDateTime)
      .Field("startDay", &BattlePassData::startDay)
      .Field("finishDay", &BattlePassData::finishDay)
      .Field("listLevelData", &BattlePassData::listLevelData)
      .Field("battlePassSeasons", &BattlePassData::battlePassSeasons)
      .Field("seasonDefault", &BattlePassData::seasonDefault);
}

// ---- the finish merge ----

std::vector<RewardData*> MergeRewards(const std::vector<RewardData*>& rewards, PassRewardList& owner) {
  struct Group {
    ERewardType type;
    int32_t booster;
    int32_t count;
    RewardData* first;
  };
  // Coin 50, booster kind 2 with count 1, Coin 30 and booster kind 2 with count 3 become Coin 80
  // and booster kind 2 with count 4. Plain kinds come first, then boosters, then skins, each in
  // order of first appearance. The sums belong to owner while skins remain the caller's pointers,
  // so both have to outlive the result.
  std::vector<Group> kinds, boosters;
  std::vector<RewardData*> passThrough;
  for (RewardData* r : rewards) {
    if (!r) continue;
    if (r->type == ERewardType::Skin_Character || r->type == ERewardType::Skin_Brick) {
      passThrough.push_back(r);  // a skin names what it unlocks: a sum would grant nothing
      continue;
    }
    // Both hooks are required, since a booster that is recognised but cannot be rebuilt would have
    // no way into the result. Without them -1 sends the reward to the plain kinds, which are
    // grouped by type.
    const int32_t booster = PassLinks::boosterKindOf && PassLinks::makeBooster ? PassLinks::boosterKindOf(*r) : -1;
    auto& groups = booster >= 0 ? boosters : kinds;
    auto it = std::find_if(groups.begin(), groups.end(),
                           [&](const Group& g) { return booster >= 0 ? g.booster == booster : g.type == r->type; });
    if (it == groups.end())
      groups.push_back({r->type, booster, r->count, r});
    else
      it->count = SaturatingAdd(it->count, r->count);
  }
  std::vector<RewardData*> out;
  for (const Group& g : kinds) {
    auto made = g.type == ERewardType::Coin ? std::make_unique<RewardCoinData>(g.type, g.count)
                                            : std::make_unique<RewardData>(g.type, g.count);
    made->icon = g.first->icon;
    out.push_back(owner.Own(std::move(made)));
  }
  for (const Group& g : boosters) {
    std::unique_ptr<RewardData> made = PassLinks::makeBooster(*g.first, g.booster, g.count);
    if (!made) continue;
    made->icon = g.first->icon;
    out.push_back(owner.Own(std::move(made)));
  }
  out.insert(out.end(), passThrough.begin(), passThrough.end());
  return out;
}

void RegisterPassDataTypes(engine::Registry& r) {
  // A season's type is one of these values, so a new kind of season needs its text name here
  // besides its enumerator.
  r.Enum<EBattlePassSeason>({{"winter_pass", EBattlePassSeason::winter_pass},
                             {"kingdom_pass", EBattlePassSeason::kingdom_pass},
                             {"summer_pass", EBattlePassSeason::summer_pass}});
  r.Asset<BattlePassLevelRewardData>("BattlePassLevelRewardData");
  r.Asset<BattlePassLevelData>("BattlePassLevelData");
  r.Asset<BonusBankRewardData>("BonusBankRewardData");
  r.Asset<BonusBankData>("BonusBankData");
  r.Asset<PassProfileItem>("PassProfileItem");
  r.Asset<BattlePassActiveReward>("BattlePassActiveReward");
  r.Asset<BattlePassActiveNormalReward>("BattlePassActiveNormalReward");
  r.Asset<BattlePassActiveUltimateReward>("BattlePassActiveUltimateReward");
  r.Asset<BattlePassData>("BattlePassData");
}

}  // namespace game
