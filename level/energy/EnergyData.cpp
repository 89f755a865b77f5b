#include "level/energy/EnergyData.h"

#include <algorithm>

#include "framework/data/Data.h"
#include "shell/time/TimeUtils.h"
#include "framework/data/SaturatingMath.h"

namespace game {

namespace {
// The smallest date-time, 0001-01-01T00:00:00.
const DateTime kMinDateTime = DateTime::FromFields(1, 1, 1);

int64_t WholeSecondsSince(const DateTime& start) {
  return (TimeUtils::Now().ticks - start.ticks) / DateTime::kTicksPerSecond;
}
}  // namespace

int32_t EnergyData::Count() const { return Data::Get<int32_t>(Key("_count"), max); }
void EnergyData::SetCount(int32_t value) { Data::Set(Key("_count"), value); }
int32_t EnergyData::Max() const { return Data::Get<int32_t>(Key("_max"), max); }
bool EnergyData::IsImmortal() const { return Data::Get<bool>(Key("_immortal"), false); }
DateTime EnergyData::ImmortalStartTime() const { return Data::Get<DateTime>(Key("_immortal_start_time"), kMinDateTime); }
int32_t EnergyData::ImmortalDuration() const { return Data::Get<int32_t>(Key("_immortal_duration"), 0); }

int32_t EnergyData::ImmortalTimeRemaining() const {
  if (!IsImmortal()) return 0;
  const int64_t left = static_cast<int64_t>(ImmortalDuration()) - WholeSecondsSince(ImmortalStartTime());
  return static_cast<int32_t>(std::clamp<int64_t>(left, 0, INT32_MAX));
}

void EnergyData::Add(int32_t count) {
  SetCount(SaturatingAdd(Count(), count));
  OnUpdate();
}

void EnergyData::SetImmortal(int32_t duration) {
  Data::Set(Key("_immortal"), true);
  Data::Set(Key("_immortal_duration"), duration);
  Data::Set(Key("_immortal_start_time"), TimeUtils::Now());
  if (OnImmortalChanged) OnImmortalChanged();
}

void EnergyData::AddImmortal(int32_t duration) {
  if (!IsImmortal()) {
    SetImmortal(duration);
    return;
  }
  Data::Set(Key("_immortal_duration"), SaturatingAdd(ImmortalTimeRemaining(), duration));
  Data::Set(Key("_immortal_start_time"), TimeUtils::Now());
}

void EnergyData::OnUpdate() {
  const int32_t clamped = std::clamp(Count(), 0, std::max(0, Max()));
  SetCount(clamped);
  if (amount) amount->SetValue(clamped);
  if (onUpdateEnergyEvent) onUpdateEnergyEvent->Raise(clamped);
}

void EnergyData::Reflect(engine::TypeBuilder<EnergyData>& t) {
  t.Base<EntityAsset>();
  t.Field("max", &EnergyData::max)
      .Field("onUpdateEnergyEvent", &EnergyData::onUpdateEnergyEvent)
      .Field("amount", &EnergyData::amount)
      .Field("timeIncrease", &EnergyData::timeIncrease);
}

}  // namespace game
