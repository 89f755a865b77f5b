#include "shell/time/TimeChecker.h"

#include <spdlog/spdlog.h>

#include "framework/data/Data.h"
#include "framework/time/TimeUtils.h"

namespace game {

void TimeCheckerConfig::Init() {
  try {
    if (!Data::Contains(StoreKey())) Data::Set(StoreKey(), TimeUtils::Now());
  } catch (const std::exception& e) {
    spdlog::error("[TimeChecker] Init {}: {}", key, e.what());
  }
}

bool TimeCheckerConfig::Check() {
  try {
    const DateTime now = TimeUtils::Now();
    DateTime next = Data::Get<DateTime>(StoreKey(), DateTime{INT64_MIN, DateTimeKind::Local});
    if (next.kind == DateTimeKind::Utc) next = next.ToLocal();
    if (now.ticks < next.ticks) return false;
    ResetNow();
    int days = dayToReset;
    if (days < 1) {
      spdlog::warn("[TimeChecker] {}: dayToReset {} is below 1; using 1", key, dayToReset);
      days = 1;
    }
    DateTime due = TimeUtils::StartOfDay(now);
    due.ticks += int64_t(days) * TimeUtils::kTicksPerDay;
    due.kind = DateTimeKind::Local;
    Data::Set(StoreKey(), due);
    return true;
  } catch (const std::exception& e) {
    spdlog::error("[TimeChecker] Check {}: {}", key, e.what());
    return false;
  }
}

void TimeCheckerConfig::ResetNow() {
  spdlog::info("[TimeChecker] ResetNow: {} at {}", key, TimeUtils::Now().ToIsoString());
  for (auto& v : listVariableReset)
    if (v) v->SetValue(true);
}

void TimeChecker::Initialize() {
  SceneEntity::Initialize();
  for (size_t i = 0; i < listConfig.size(); ++i) {
    TimeCheckerConfig& c = listConfig[i];
    c.Init();
    if (c.isUpdateTime && c.timeUpdateSecond > 0)
      routines_.push_back(engine::StartRoutine(this, Periodic(i)));
    else
      c.Check();
  }
}

engine::Routine TimeChecker::Periodic(size_t index) {
  while (index < listConfig.size()) {
    listConfig[index].Check();
    co_await engine::WaitForSeconds(listConfig[index].timeUpdateSecond);
  }
}

void TimeChecker::CleanUp() {
  SceneEntity::CleanUp();
  for (auto& h : routines_) h.Stop();
  routines_.clear();
}

void TimeChecker::Reflect(engine::TypeBuilder<TimeChecker>& t) { t.Field("listConfig", &TimeChecker::listConfig); }

}  // namespace game
