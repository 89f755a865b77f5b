/*
 * Runs the weekly points track behind the daily missions and keeps its claims, choices and next
 * reset moment in the Data store under keys built from asset ids. Points enter through
 * DailyMissionSource and DailyMissionWeeklyData::Add; ClaimChest marks a chest and hands back the
 * content that ResolveRewards chose. All three public operations on the track, Add,
 * IsCanClaimReward and ClaimChest, call UpdateTime first, so none of them works on a week that has
 * ended. The in-memory caches of a chest mirror its stored slot and picks and have to be cleared
 * together with them.
 */
#include "events/missions/DailyMission.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "events/clock/EventRandom.h"
#include "engine/reflect/Registry.h"
#include "events/clock/EventClock.h"
#include "framework/data/Data.h"
#include "framework/time/TimeUtils.h"

namespace game {

// ---- DailyMissionWeeklyItemData ----

bool DailyMissionWeeklyItemData::IsClaimed() const { return Data::Get<bool>(ClaimedKey(), false); }
void DailyMissionWeeklyItemData::SetClaimed(bool value) { Data::Set(ClaimedKey(), value); }

// For id c1, slot 0 and entry 2 the key is c1_picked_rewards_0_2. Positions are part of the key,
// so reordering slots or entries matches stored picks with other lists.
std::string DailyMissionWeeklyItemData::PickedKey(int slot, int entry) const {
  return id + PickedRewardsKeySuffix + std::to_string(slot) + "_" + std::to_string(entry);
}

// The cache has one place per slot, and a place without a value means not resolved yet. A size
// mismatch rebuilds it empty, which keeps indexing by a valid slot in range.
void DailyMissionWeeklyItemData::EnsurePickedCacheInitialized() {
  if (!pickedCache_ || pickedCache_->size() != rewardSlots.size())
    pickedCache_.emplace(rewardSlots.size());
}

// Looks for the slot in memory, then in the store, and draws one only when neither holds a valid
// index. Without slots the result is empty and nothing is stored.
std::vector<RewardData*> DailyMissionWeeklyItemData::ResolveRewards() {
  std::vector<RewardData*> out;
  if (rewardSlots.empty()) return out;
  EnsurePickedCacheInitialized();
  const int slots = int(rewardSlots.size());
  int slot = -1;
  if (selectedSlotIndexCache_ && *selectedSlotIndexCache_ >= 0 && *selectedSlotIndexCache_ < slots) {
    slot = *selectedSlotIndexCache_;
  } else {
    slot = Data::Get<int32_t>(SelectedSlotKey(), -1);
    // With three slots, a stored 3 or the -1 of a missing key is out of range, so a new slot is
    // drawn and stored.
    if (slot < 0 || slot >= slots) {
      slot = EventRandom::Range(0, slots);
      Data::Set(SelectedSlotKey(), int32_t(slot));
    }
  }
  selectedSlotIndexCache_ = slot;
  if (auto& cached = (*pickedCache_)[size_t(slot)]) {
    for (const auto& r : *cached)
      if (RewardData* d = r.Get()) out.push_back(d);
    return out;
  }
  const DailyMissionWeeklyRewardSlot& s = rewardSlots[size_t(slot)];
  if (s.datas.empty()) return out;
  for (size_t e = 0; e < s.datas.size(); ++e) {
    std::vector<RewardData*> part = GetOrPickRewardsForSlotData(slot, int(e), s.datas[e]);
    out.insert(out.end(), part.begin(), part.end());
  }
  // The joined list is cached only after the loop. Until then this place is empty, so
  // GetOrPickRewardsForSlotData reads each entry's own stored picks and not the content of the
  // whole slot.
  auto& place = (*pickedCache_)[size_t(slot)];
  place.emplace();
  for (RewardData* r : out) place->emplace_back(r);
  return out;
}

// Takes one entry's rewards from the slot cache, else from the store, else from a fresh draw that
// is persisted at once. Cached and stored rewards are matched against the entry's current list:
// with a and b stored and only b still listed, the result is b alone, and a new draw happens only
// when nothing matches.
std::vector<RewardData*> DailyMissionWeeklyItemData::GetOrPickRewardsForSlotData(
    int slotIndex, int dataIndex, const DailyMissionWeeklyRewardSlotData& slotData) {
  const std::string key = PickedKey(slotIndex, dataIndex);
  auto inList = [&](const std::string& rid) -> RewardData* {
    for (const auto& r : slotData.list)
      if (r && r->id == rid) return r.Get();
    return nullptr;
  };
  if (pickedCache_ && size_t(slotIndex) < pickedCache_->size())
    if (const auto& cached = (*pickedCache_)[size_t(slotIndex)]) {
      std::vector<RewardData*> found;
      for (const auto& r : *cached)
        if (r && inList(r->id)) found.push_back(r.Get());
      if (!found.empty()) return found;
    }
  const StringList stored = Data::Get<StringList>(key, StringList{});
  if (!stored.empty()) {
    std::vector<RewardData*> found;
    for (const std::string& rid : stored)
      if (RewardData* r = inList(rid)) found.push_back(r);
    if (!found.empty()) return found;
  }
  std::vector<RewardData*> picked = PickRandomRewards(slotData.list, ComputePickCount(slotData));
  PersistPickedRewards(key, picked);
  return picked;
}

// The count is capped by the list: 5 asked of a list of 3 gives 3, while 0 or -1 takes the whole
// list.
int32_t DailyMissionWeeklyItemData::ComputePickCount(const DailyMissionWeeklyRewardSlotData& slotData) {
  const int32_t size = int32_t(slotData.list.size());
  if (slotData.randomRewardCount > 0 && size > 0) return std::min(slotData.randomRewardCount, size);
  return size;
}

std::vector<RewardData*> DailyMissionWeeklyItemData::PickRandomRewards(
    const std::vector<engine::AssetRef<RewardData>>& source, int32_t count) {
  return MissionSource::PickRandomRewards(&source, count);
}

void DailyMissionWeeklyItemData::PersistPickedRewards(const std::string& key, const std::vector<RewardData*>& picked) {
  if (key.empty()) return;
  StringList ids;
  for (RewardData* r : picked)
    if (r && !r->id.empty()) ids.push_back(r->id);
  // Without an id to store, the key is removed so that an older pick is not read back in place of
  // this one.
  if (ids.empty()) {
    Data::Remove(key);
    return;
  }
  Data::Set(key, ids);
}

// Covers every slot, not just the selected one. The cache place is emptied with the stored keys;
// left filled, it would make ResolveRewards go on returning the old content.
void DailyMissionWeeklyItemData::ClearAllPickedRewards() {
  for (size_t s = 0; s < rewardSlots.size(); ++s) {
    const auto& entries = rewardSlots[s].datas;
    if (entries.empty()) Data::Remove(PickedKey(int(s), 0));
    for (size_t e = 0; e < entries.size(); ++e) Data::Remove(PickedKey(int(s), int(e)));
    if (pickedCache_ && s < pickedCache_->size()) (*pickedCache_)[s].reset();
  }
}

void DailyMissionWeeklyItemData::ClearSelectedSlots() {
  Data::Remove(SelectedSlotKey());
  selectedSlotIndexCache_.reset();
}

void DailyMissionWeeklyItemData::ResetAll() {
  SetClaimed(false);
  ClearAllPickedRewards();
  ClearSelectedSlots();
}

void DailyMissionWeeklyItemData::Reflect(engine::TypeBuilder<DailyMissionWeeklyItemData>& t) {
  t.Base<EntityAsset>();
  t.Field("point", &DailyMissionWeeklyItemData::point)
      .Field("rewardSlots", &DailyMissionWeeklyItemData::rewardSlots)
      .Field("icon", &DailyMissionWeeklyItemData::icon);
}

// ---- DailyMissionWeeklyData ----

void DailyMissionWeeklyData::Initialize() {
  EntityAsset::Initialize();
  if (datas.empty()) spdlog::error("[DailyMissionWeeklyData] {} has no chest", id);
  // A week that ended while the game was not running is reset here, at start.
  UpdateTime();
}

// Empty references are skipped, so positions in the result can differ from those in datas.
std::vector<DailyMissionWeeklyItemData*> DailyMissionWeeklyData::Datas() const {
  std::vector<DailyMissionWeeklyItemData*> out;
  for (const auto& d : datas)
    if (DailyMissionWeeklyItemData* c = d.Get()) out.push_back(c);
  return out;
}

// Takes the last chest that is set, not the largest threshold, so chests have to be listed in
// rising order: 20, 50, 100 gives 100.
int32_t DailyMissionWeeklyData::Max() const {
  for (auto it = datas.rbegin(); it != datas.rend(); ++it)
    if (*it) return (*it)->point;
  return 0;
}

void DailyMissionWeeklyData::Add(int32_t count) {
  // The check comes before the addition, so points earned after the week's end count for the new
  // week; the other way round the reset would wipe them.
  UpdateTime();
  if (point) point->SetValue(point->GetValue() + count);
  OnPointChangedEvent.ForEach(false, [this](const char* what) { spdlog::error("[DailyMissionWeeklyData] {}: {}", id, what); });
}

bool DailyMissionWeeklyData::IsCanClaimReward() {
  UpdateTime();
  const int32_t p = Point();
  for (DailyMissionWeeklyItemData* c : Datas())
    if (!c->IsClaimed() && c->IsClaimCheck(p)) return true;
  return false;
}

std::vector<RewardData*> DailyMissionWeeklyData::ClaimChest(DailyMissionWeeklyItemData* chest) {
  UpdateTime();
  if (!chest) return {};
  const auto list = Datas();
  if (std::find(list.begin(), list.end(), chest) == list.end()) {
    spdlog::warn("[DailyMissionWeeklyData] {}: chest {} is not on this track", id, chest->id);
    return {};
  }
  if (chest->IsClaimed() || !chest->IsClaimCheck(Point())) return {};
  // The claim is stored before the content is returned, so a second call for the same chest gets
  // an empty list.
  chest->Claim();
  return chest->ResolveRewards();
}

DateTime DailyMissionWeeklyData::TimeCurrent() const { return EventClock::Now(); }

DateTime DailyMissionWeeklyData::TimeNextToResetSave() const {
  DateTime t = Data::Get<DateTime>(NextResetKey(), EventClock::Min());
  // UpdateTime compares raw ticks, so a moment stored as UTC is brought to local time first.
  if (t.kind == DateTimeKind::Utc) t = t.ToLocal();
  return t;
}
void DailyMissionWeeklyData::SetTimeNextToResetSave(const DateTime& t) { Data::Set(NextResetKey(), t); }

// Finds the next reset strictly after now. With resetDay 1 on a Wednesday (3), (1 - 3) % 7 is -2
// and becomes 5 days, which lands on Monday.
DateTime DailyMissionWeeklyData::GetNextWeeklyReset() const {
  const DateTime now = TimeCurrent();
  const int today = TimeUtils::DayOfWeek(now) % 7;  // Sunday 0 ... Saturday 6
  const int days = ((resetDay - today) % 7 + 7) % 7;
  DateTime candidate = TimeUtils::StartOfDay(now);
  candidate.ticks += int64_t(days) * TimeUtils::kTicksPerDay + int64_t(resetHour) * 3600 * TimeUtils::kTicksPerSecond +
                     int64_t(resetMinute) * 60 * TimeUtils::kTicksPerSecond;
  // On the reset day itself the distance is 0 days; if the hour has already come, the candidate
  // moves on a full week.
  if (candidate.ticks <= now.ticks) candidate.ticks += 7 * TimeUtils::kTicksPerDay;
  candidate.kind = DateTimeKind::Local;
  return candidate;
}

bool DailyMissionWeeklyData::UpdateTime() {
  if (TimeCurrent().ticks < TimeNextToResetSave().ticks) return false;
  // The next moment is stored before the reset, so a check made while ResetAll runs returns false
  // and does not reset again.
  SetTimeNextToResetSave(GetNextWeeklyReset());
  ResetAll();
  return true;
}

int32_t DailyMissionWeeklyData::TimeRemain() const { return EventClock::ToCountdown(EventClock::SecondsUntil(GetNextWeeklyReset())); }

void DailyMissionWeeklyData::ResetAll() {
  if (point) point->SetValue(0);
  for (DailyMissionWeeklyItemData* c : Datas()) c->ResetAll();
  // DailyMissionWeeklyUI compares this number with the one it was built at to notice that its
  // markers are out of date.
  ++generation_;
}

void DailyMissionWeeklyData::Reflect(engine::TypeBuilder<DailyMissionWeeklyData>& t) {
  t.Base<EntityAsset>();
  t.Field("point", &DailyMissionWeeklyData::point)
      .Field("datas", &DailyMissionWeeklyData::datas)
      .Field("resetDay", &DailyMissionWeeklyData::resetDay)
      .Field("resetHour", &DailyMissionWeeklyData::resetHour)
      .Field("resetMinute", &DailyMissionWeeklyData::resetMinute);
}

// ---- DailyMissionSource ----

void DailyMissionSource::Initialize() {
  MissionSource::Initialize();
  if (weeklyData) weeklyData->Initialize();
}

void DailyMissionSource::CleanUp() {
  MissionSource::CleanUp();
  if (weeklyData) weeklyData->CleanUp();
}

// The weekly track, and with it the weekly check, is reached only when the missions themselves
// have nothing to claim.
bool DailyMissionSource::IsCanClaimReward() {
  if (MissionSource::IsCanClaimReward()) return true;
  return weeklyData && weeklyData->IsCanClaimReward();
}

// A variable that is not set counts as 0, so without a required level the pool is open from level
// 0.
bool DailyMissionSource::IsUnlock() const {
  const int32_t current = levelCurrent ? levelCurrent->GetValue() : 0;
  return current >= LevelUnlock();
}

void DailyMissionSource::AddWeeklyPoint(int32_t count) {
  if (weeklyData) weeklyData->Add(count);
}

void DailyMissionSource::Reflect(engine::TypeBuilder<DailyMissionSource>& t) {
  t.Base<MissionSource>();
  t.Field("levelUnlock", &DailyMissionSource::levelUnlock)
      .Field("levelCurrent", &DailyMissionSource::levelCurrent)
      .Field("weeklyData", &DailyMissionSource::weeklyData);
}

}  // namespace game
