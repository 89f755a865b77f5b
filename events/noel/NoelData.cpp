/*
 * Works out the season's phase, keeps the per-season records and settles purchases in the points
 * shop. The three date texts are parsed on each question and compared with the events' clock, so
 * no phase is stored. A season is known by the text of timeStart: the started and reset records
 * hold that text and apply only while it matches. Initialize has to run before the shop is used,
 * since it empties the counts of another season.
 */
#include "events/noel/NoelData.h"

#include <spdlog/spdlog.h>

#include "engine/reflect/Registry.h"
#include "events/clock/EventClock.h"
#include "framework/data/Data.h"

namespace game {

// ---- NoelRewardData ----

int32_t NoelRewardData::BuyCount() const { return Data::Get<int32_t>(BuyCountKey(), 0); }
void NoelRewardData::SetBuyCount(int32_t value) { Data::Set<int32_t>(BuyCountKey(), value); }
bool NoelRewardData::IsCanBuy() const { return buyMax > 0 && BuyCount() < buyMax; }

// The clamp covers a saved count above the limit, as when buyMax is lowered: 5 purchases against a
// buyMax of 3 give 1.67, returned as 1.
float NoelRewardData::Progress() const {
  if (buyMax <= 0) return 0;
  const float f = float(BuyCount()) / float(buyMax);
  return f < 0 ? 0 : (f > 1 ? 1 : f);
}

void NoelRewardData::Reflect(engine::TypeBuilder<NoelRewardData>& t) {
  t.Base<EntityAsset>();
  t.Field("reward", &NoelRewardData::reward)
      .Field("price", &NoelRewardData::price)
      .Field("buyMax", &NoelRewardData::buyMax)
      .Field("isSaleOff", &NoelRewardData::isSaleOff)
      .Field("saleOffCount", &NoelRewardData::saleOffCount);
}

// ---- NoelRewardSource ----

std::vector<NoelRewardData*> NoelRewardSource::GetAllData() const {
  std::vector<NoelRewardData*> out;
  for (const auto& ref : listData)
    if (NoelRewardData* d = ref.Get()) out.push_back(d);
  return out;
}

int32_t NoelRewardSource::Point() const {
  IntVariable* p = point.Get();
  return p ? p->Value() : 0;
}

bool NoelRewardSource::IsCanClaim() const {
  const int32_t points = Point();
  for (NoelRewardData* d : GetAllData())
    if (d->IsCanBuy() && points >= d->Price()) return true;
  return false;
}

void NoelRewardSource::ResetAll() {
  for (NoelRewardData* d : GetAllData()) d->ResetAll();
}

RewardData* NoelRewardSource::Pay(IntVariable* p, NoelRewardData* item) {
  // Everything is checked before anything is taken. A negative price is refused because the
  // subtraction below would add points. With 120 points, a price of 50 and a buyMax of 3, two
  // purchases leave 20 points and the third is refused with a turn still left.
  if (!item || !p || !item->IsCanBuy() || item->Price() < 0 || p->Value() < item->Price()) return nullptr;
  RewardData* reward = item->Reward();
  if (!reward) {
    spdlog::error("[NoelRewardSource] item {} has no reward", item->id);
    return nullptr;
  }
  p->SetValue(p->Value() - item->Price());
  item->Buy();
  return reward;
}

void NoelRewardSource::Reflect(engine::TypeBuilder<NoelRewardSource>& t) {
  t.Base<EntityAsset>();
  t.Field("point", &NoelRewardSource::point).Field("listData", &NoelRewardSource::listData);
}

// ---- NoelData ----

namespace {
bool TwoDigits(const std::string& s, size_t at, int& out) {
  if (s[at] < '0' || s[at] > '9' || s[at + 1] < '0' || s[at + 1] > '9') return false;
  out = (s[at] - '0') * 10 + (s[at + 1] - '0');
  return true;
}
bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
}  // namespace

DateTime NoelData::ParseDate(const std::string& s) {
  // The length test comes first: it keeps the separator tests and the digit reads, up to index 18,
  // inside the text.
  if (s.size() != 19 || s[4] != '-' || s[7] != '-' || s[10] != ' ' || s[13] != ':' || s[16] != ':')
    return EventClock::Min();
  int hi = 0, lo = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!TwoDigits(s, 0, hi) || !TwoDigits(s, 2, lo) || !TwoDigits(s, 5, month) || !TwoDigits(s, 8, day) ||
      !TwoDigits(s, 11, hour) || !TwoDigits(s, 14, minute) || !TwoDigits(s, 17, second))
    return EventClock::Min();
  const int year = hi * 100 + lo;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (year < 1 || month < 1 || month > 12 || hour > 23 || minute > 59 || second > 59) return EventClock::Min();
  // The month has been range-checked by now, so the table index is 0 to 11. 2024-02-29 passes with
  // 29 days, while 2023-02-29 exceeds 28 and is refused.
  const int days = kDays[month - 1] + (month == 2 && IsLeap(year) ? 1 : 0);
  if (day < 1 || day > days) return EventClock::Min();
  return DateTime::FromFields(year, month, day, hour, minute, second, 0, DateTimeKind::Local);
}

DateTime NoelData::TimeCurrent() { return EventClock::Now(); }

// Both ends are included. At the exact end moment IsClosing can be true as well, so a caller that
// needs a single phase tests both.
bool NoelData::IsPlaying() const {
  const DateTime now = TimeCurrent();
  return !(now < TimeStart()) && !(TimeEnd() < now);
}

bool NoelData::IsClosed() const { return !(TimeCurrent() < TimeClose()); }

bool NoelData::IsClosing() const { return !(TimeCurrent() < TimeEnd()) && !IsClosed(); }

int32_t NoelData::TimeRemain() const { return EventClock::ToCountdown(EventClock::SecondsUntil(TimeEnd())); }

// The flag alone could be left over from an earlier season, so the saved start text must match
// too.
bool NoelData::IsStarted() const {
  BoolVariable* flag = isStarted.Get();
  if (!flag || !flag->Value()) return false;
  return Data::Get<std::string>(StartedSeasonKey(), "") == timeStart;
}

void NoelData::ResetSeasonOnce() {
  if (Data::Get<std::string>(ResetSeasonKey(), "") == timeStart) return;
  // Emptied before the season is recorded: if the run stops in between, the next call empties
  // again instead of skipping it.
  ResetAll();
  Data::Set<std::string>(ResetSeasonKey(), timeStart);
}

void NoelData::Started() {
  // Saved before the flag is raised, so a listener on the flag that asks IsStarted finds this
  // season in place.
  Data::Set<std::string>(StartedSeasonKey(), timeStart);
  if (BoolVariable* flag = isStarted.Get()) flag->SetValue(true);
  ResetSeasonOnce();
}

void NoelData::ResetAll() {
  if (NoelRewardSource* shop = rewardSource.Get()) shop->ResetAll();
}

void NoelData::Initialize() {
  EntityAsset::Initialize();
  // A new season (another start moment) must not inherit the last one's purchase counts, even
  // when the player reaches the shop without the introduction (the closing phase).
  ResetSeasonOnce();
  if (NoelMissionSource* m = missionSource.Get()) m->Initialize();
}

void NoelData::CleanUp() {
  EntityAsset::CleanUp();
  if (NoelMissionSource* m = missionSource.Get()) m->CleanUp();
}

bool NoelData::IsCanClaim() const {
  if (!IsStarted()) return true;
  NoelMissionSource* m = missionSource.Get();
  if (!m) return false;
  for (MissionData* mission : m->GetMissionData())
    if (mission && mission->IsCanClaim()) return true;
  return false;
}

bool NoelData::IsSaleOff() const {
  IAPPackData* pack = iapPackData.Get();
  return IsPlaying() && pack && pack->IsSaleOff() && IsStarted();
}

void NoelData::Reflect(engine::TypeBuilder<NoelData>& t) {
  t.Base<EntityAsset>();
  t.Field("missionSource", &NoelData::missionSource)
      .Field("rewardSource", &NoelData::rewardSource)
      .Field("isStarted", &NoelData::isStarted)
      .Field("iapPackData", &NoelData::iapPackData)
      .Field("timeStart", &NoelData::timeStart)
      .Field("timeEnd", &NoelData::timeEnd)
      .Field("timeClose", &NoelData::timeClose);
}

}  // namespace game
