/*
 * Keeps a capped count of hearts that refills one per time interval, plus a timed unlimited
 * stretch during which spending is ignored. The count, cap and start times live in the progress
 * store, and the variables and the update event only mirror them, so a change has to end in
 * OnUpdate or Refresh to be seen. EnergyManager catches up on elapsed time when it awakes, then
 * runs a repeating pass that grants hearts and raises the countdown events. EnergyUI redraws from
 * those events and reads the stored state again each time.
 */
#include "engine/reflect/Registry.h"
#include "level/energy/EnergyData.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "framework/data/Data.h"
#include "shell/localization/TextFormat.h"
#include "framework/time/TimeUtils.h"
#include "ui/timer/TimerUI.h"
#include "framework/data/SaturatingMath.h"

namespace game {

namespace {
// The smallest date-time, 0001-01-01T00:00:00.
const DateTime kMinDateTime = DateTime::FromFields(1, 1, 1);

// Clamps before narrowing: seconds counted from the minimum date run past sixty billion, far
// outside 32 bits.
int32_t ToInt(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }
}  // namespace

// Whole seconds since `start`, negative when `start` lies in the future, so callers clamp the
// result or check the clock first.
int64_t EnergyData::SecondsSince(const DateTime& start) const {
  return (TimeCurrent().ticks - start.ticks) / DateTime::kTicksPerSecond;
}

DateTime EnergyData::TimeCurrent() const { return TimeUtils::Now(); }

// The `max` field is only the default until a cap is stored. Clamping on read keeps an
// out-of-range stored value from reaching callers.
int32_t EnergyData::Max() const {
  return std::clamp(Data::Get<int32_t>(Key("_max"), max), 0, kMaxLimit);
}
void EnergyData::SetMaxStored(int32_t value) { Data::Set(Key("_max"), value); }
int32_t EnergyData::Count() const { return std::clamp(Data::Get<int32_t>(Key("_count"), max), 0, std::max(Max(), 0)); }
void EnergyData::SetCount(int32_t value) { Data::Set(Key("_count"), value); }
DateTime EnergyData::StartTimeIncrease() const { return Data::Get<DateTime>(Key("_count_start_time_increase"), kMinDateTime); }
void EnergyData::SetStartTimeIncrease(const DateTime& t) { Data::Set(Key("_count_start_time_increase"), t); }
bool EnergyData::IsInitialized() const { return Data::Get<bool>(Key("_count_initialized"), false); }
bool EnergyData::IsImmortal() const { return Data::Get<bool>(Key("_immortal"), false); }
DateTime EnergyData::ImmortalStartTime() const { return Data::Get<DateTime>(Key("_immortal_start_time"), kMinDateTime); }
int32_t EnergyData::ImmortalDuration() const { return std::max(0, Data::Get<int32_t>(Key("_immortal_duration"), 0)); }

// With full hearts the answer is a whole interval, as nothing is counting down. Otherwise, with an
// interval of 1800 and a start 500 seconds ago, it is 1300.
int32_t EnergyData::TimeRemainingToIncrease() const {
  if (Count() >= Max()) return TimeIncrease();
  const int64_t left = int64_t(TimeIncrease()) - SecondsSince(StartTimeIncrease());
  // A clock set back would give more than one interval: the interval restarts from now instead.
  return ToInt(std::clamp<int64_t>(left, 0, TimeIncrease()));
}

int32_t EnergyData::ImmortalTimeRemaining() const {
  if (!IsImmortal()) return 0;
  const int64_t duration = ImmortalDuration();
  // The clamp below stops a clock set back from giving more than the granted duration.
  const int64_t left = duration - SecondsSince(ImmortalStartTime());
  return ToInt(std::clamp<int64_t>(left, 0, duration));
}

void EnergyData::Add(int32_t count) {
  // May store a value above the cap for a moment; OnUpdate trims it. With 4 hearts of 5, adding 3
  // stores 7, then 5.
  SetCount(SaturatingAdd(Count(), count));
  OnUpdate();
}

void EnergyData::Minus(int32_t count) {
  if (IsImmortal()) return;
  // Negating INT32_MIN would overflow, so it counts as the largest spend. Spending 3 from 1 stores
  // -2, which OnUpdate raises to 0.
  SetCount(SaturatingAdd(Count(), count == INT32_MIN ? INT32_MAX : -count));
  OnUpdate();
}

void EnergyData::SetMax(int32_t count) {
  SetMaxStored(std::clamp(count, 0, kMaxLimit));
  // A lowered cap also trims the stored count here.
  OnUpdate();
}

void EnergyData::ResetMax() {
  SetMaxStored(max);
  OnUpdate();
}

void EnergyData::ResetTimeIncrease() { SetStartTimeIncrease(TimeCurrent()); }

// Replaces any time still left, where AddImmortal extends it. The callback runs last, so its
// handler reads the complete new state.
void EnergyData::SetImmortal(int32_t duration) {
  Data::Set(Key("_immortal"), true);
  Data::Set(Key("_immortal_duration"), std::max(0, duration));
  Data::Set(Key("_immortal_start_time"), TimeCurrent());
  if (OnImmortalChanged) OnImmortalChanged();
}

void EnergyData::AddImmortal(int32_t duration) {
  if (!IsImmortal()) {
    SetImmortal(duration);
    return;
  }
  // The time left must be read before the start moves to now, or the part already used would be
  // given back. With 100 seconds left, adding 600 gives 700 from now.
  Data::Set(Key("_immortal_duration"), std::max(0, SaturatingAdd(ImmortalTimeRemaining(), duration)));
  Data::Set(Key("_immortal_start_time"), TimeCurrent());
}

// Duration and start stay stored, but ImmortalTimeRemaining checks the flag first and returns 0.
void EnergyData::StopImmortalFlag() { Data::Set(Key("_immortal"), false); }

void EnergyData::Refresh() {
  if (!Data::IsInitialized()) {
    spdlog::warn("[EnergyData] the progress store is not ready; the hearts catch up later");
    return;
  }
  const DateTime now = TimeCurrent();
  // On the first run the start must be set before the division below, since its default is the
  // minimum date and would count as centuries of waiting. The count needs no write because it
  // reads as `max` by default.
  if (!IsInitialized()) {
    SetStartTimeIncrease(now);
    if (amount) amount->SetValue(max);
    Data::Set(Key("_count_initialized"), true);
  }
  // A start in the future (the clock was set back, or a hostile file) restarts the interval now.
  if (now.ticks < StartTimeIncrease().ticks) SetStartTimeIncrease(now);
  // Whole intervals that passed since the start, all granted at once.
  const int64_t n = SecondsSince(StartTimeIncrease()) / TimeIncrease();
  if (n >= 1) {
    Add(ToInt(n));
    // Below the cap, the start moves by the granted intervals only, so the remainder still counts.
    // With an interval of 1800 and 4000 seconds passed, 2 hearts are added and 400 seconds carry
    // over.
    if (Count() < Max()) {
      DateTime start = StartTimeIncrease();
      start.ticks += n * int64_t(TimeIncrease()) * DateTime::kTicksPerSecond;
      SetStartTimeIncrease(start);
    } else {
      SetStartTimeIncrease(now);
    }
  }
  if (IsImmortal() && ImmortalTimeRemaining() <= 0) {
    Data::Set(Key("_immortal"), false);
    Data::Set(Key("_immortal_duration"), 0);
    Data::Set(Key("_immortal_start_time"), kMinDateTime);
  }
  // Published even when no heart was gained, so the variables match the store after loading.
  if (amount) amount->SetValue(Count());
  if (amountMax) amountMax->SetValue(Max());
}

// Shared last step of the count and cap changes. It writes the clamped count back, so the next
// change starts from a value in range, and raises the event once store and variables agree.
void EnergyData::OnUpdate() {
  const int32_t clamped = std::clamp(Data::Get<int32_t>(Key("_count"), max), 0, std::max(0, Max()));
  SetCount(clamped);
  if (amount) amount->SetValue(clamped);
  if (amountMax) amountMax->SetValue(Max());
  if (onUpdateEnergyEvent) onUpdateEnergyEvent->Raise(clamped);
}

void EnergyData::Reflect(engine::TypeBuilder<EnergyData>& t) {
  t.Base<EntityAsset>();
  t.Field("max", &EnergyData::max)
      .Field("onUpdateEnergyEvent", &EnergyData::onUpdateEnergyEvent)
      .Field("amount", &EnergyData::amount)
      .Field("amountMax", &EnergyData::amountMax)
      .Field("countIncrease", &EnergyData::countIncrease)
      .Field("timeIncrease", &EnergyData::timeIncrease);
}

// ---- EnergyManager ----

void EnergyManager::Awake() {
  SceneEntity::Awake();
  if (energyData) energyData->Refresh();
}

void EnergyManager::DoEnable() {
  SceneEntity::DoEnable();
  if (energyData) routine_ = engine::StartRoutine(this, Run());
}

void EnergyManager::DoDisable() {
  SceneEntity::DoDisable();
  routine_.Stop();
}

// One pass: an unlimited stretch comes first and skips the refill, then the refill, then the full
// state.
void EnergyManager::Cycle() {
  EnergyData* e = energyData.Get();
  if (!e || !Data::IsInitialized()) return;
  if (e->TimeCurrent().ticks < e->StartTimeIncrease().ticks) e->ResetTimeIncrease();
  if (e->IsImmortal()) {
    const int32_t r = e->ImmortalTimeRemaining();
    // Raised before the flag is cleared, because EnergyUI ignores this event once the stretch is
    // off.
    if (updatingImmortalTimeEvent) updatingImmortalTimeEvent->Raise(r);
    if (r <= 0) e->StopImmortalFlag();
    return;
  }
  if (e->Count() < e->Max()) {
    if (e->TimeRemainingToIncrease() <= 0) {
      e->Add(1);
      e->ResetTimeIncrease();
    }
    if (updatingTimeIncreaseEnergyEvent) updatingTimeIncreaseEnergyEvent->Raise(e->TimeRemainingToIncrease());
    return;
  }
  // -1 means no countdown. Restarting the interval on each full pass makes the first heart spent
  // wait a whole interval, not one that ran out while full.
  if (updatingTimeIncreaseEnergyEvent) updatingTimeIncreaseEnergyEvent->Raise(-1);
  e->ResetTimeIncrease();
}

engine::Routine EnergyManager::Run() {
  for (;;) {
    Cycle();
    // Real time keeps the countdown going when game time is paused or scaled. A zero or negative
    // period falls back to 0.1 seconds.
    co_await engine::WaitForSecondsRealtime(timeUpdate > 0 ? timeUpdate : 0.1f);
  }
}

void EnergyManager::Reflect(engine::TypeBuilder<EnergyManager>& t) {
  t.Base<SceneEntity>();
  t.Field("energyData", &EnergyManager::energyData)
      .Field("updatingTimeIncreaseEnergyEvent", &EnergyManager::updatingTimeIncreaseEnergyEvent)
      .Field("updatingImmortalTimeEvent", &EnergyManager::updatingImmortalTimeEvent)
      .Field("timeUpdate", &EnergyManager::timeUpdate);
}

// ---- EnergyUI ----

void EnergyUI::DoEnable() {
  SceneEntity::DoEnable();
  if (onUpdateEnergyEvent) KeepUntilDisable(onUpdateEnergyEvent->AddListener(IntGameEvent::TypedCallback::Bind<&EnergyUI::OnUpdateEnergy>(this)));
  if (onUpdatingTimeIncreaseEnergyEvent)
    KeepUntilDisable(onUpdatingTimeIncreaseEnergyEvent->AddListener(IntGameEvent::TypedCallback::Bind<&EnergyUI::OnUpdatingTimeIncrease>(this)));
  if (onUpdatingImmortalTimeEvent)
    KeepUntilDisable(onUpdatingImmortalTimeEvent->AddListener(IntGameEvent::TypedCallback::Bind<&EnergyUI::OnUpdatingImmortalTime>(this)));
  // No time is known yet, so -1 hides the countdown until the next pass raises one.
  if (energyData) RefreshUI(energyData->Count(), -1);
}

void EnergyUI::OnUpdateEnergy(const int32_t& count) { RefreshUI(count, -1); }

void EnergyUI::OnUpdatingTimeIncrease(const int32_t& time) {
  // This handler and the next test opposite states of the flag, so only one countdown drives the
  // display at a time.
  if (energyData && !energyData->IsImmortal()) RefreshUI(energyData->Count(), time);
}

void EnergyUI::OnUpdatingImmortalTime(const int32_t& time) {
  if (energyData && energyData->IsImmortal()) RefreshUI(energyData->Count(), time);
}

// A positive `time` shows the refill timer and the plus button; zero or less shows the full mark.
// During an unlimited stretch all three are hidden, as is the count.
void EnergyUI::RefreshUI(int32_t count, int32_t time, bool) {
  const bool immortal = energyData && energyData->IsImmortal();
  if (engine::Text* t = txtCount.Get()) {
    FormatTextInto(countText_, stringFormatCount, {NumberText(count).view()});
    t->AssignText(countText_);
    if (t->gameObject()) t->gameObject()->SetActive(!immortal);
  }
  if (engine::Image* icon = iconUI.Get()) {
    engine::Sprite* s = immortal ? spriteImmortal.Get() : spriteNormal.Get();
    if (s) icon->sprite = s;
  }
  auto show = [](engine::GameObject* o, bool on) {
    // Redraws come with every countdown tick, so objects already in the wanted state are left
    // alone.
    if (o && o->activeSelf() != on) o->SetActive(on);
  };
  auto showTimer = [&](TimerUI* timer, bool on) {
    if (timer) show(timer->gameObject(), on);
  };
  if (immortal) {
    showTimer(immortalTimerUI.Get(), true);
    showTimer(timerUI.Get(), false);
    show(full.Get(), false);
    show(plusButton.Get(), false);
    if (time > 0 && immortalTimerUI) immortalTimerUI->UpdateText(time);
    return;
  }
  showTimer(timerUI.Get(), time > 0);
  show(plusButton.Get(), time > 0);
  show(full.Get(), time <= 0);
  showTimer(immortalTimerUI.Get(), false);
  if (time > 0 && timerUI) timerUI->UpdateText(time);
}

void EnergyUI::Reflect(engine::TypeBuilder<EnergyUI>& t) {
  t.Base<SceneEntity>();
  t.Field("energyData", &EnergyUI::energyData)
      .Field("onUpdateEnergyEvent", &EnergyUI::onUpdateEnergyEvent)
      .Field("onUpdatingTimeIncreaseEnergyEvent", &EnergyUI::onUpdatingTimeIncreaseEnergyEvent)
      .Field("onUpdatingImmortalTimeEvent", &EnergyUI::onUpdatingImmortalTimeEvent)
      .Field("plusButton", &EnergyUI::plusButton)
      .Field("txtCount", &EnergyUI::txtCount)
      .Field("iconUI", &EnergyUI::iconUI)
      .Field("spriteNormal", &EnergyUI::spriteNormal)
      .Field("spriteImmortal", &EnergyUI::spriteImmortal)
      .Field("full", &EnergyUI::full)
      .Field("stringFormatCount", &EnergyUI::stringFormatCount)
      .Field("timerUI", &EnergyUI::timerUI)
      .Field("immortalTimerUI", &EnergyUI::immortalTimerUI);
}

}  // namespace game
