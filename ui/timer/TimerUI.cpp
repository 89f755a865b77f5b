/*
 * Runs a countdown and shows the time left as text. SetUp replaces the countdown in progress,
 * shows the starting value and starts the Countdown routine, which sends each step through
 * UpdateText to the label and the listeners. Disabling the timer stops the routine, and nothing
 * here resumes it; a new SetUp is needed.
 */
#include "ui/timer/TimerUI.h"

#include <cmath>
#include <cstdlib>

#include <spdlog/spdlog.h>

#include "engine/reflect/Registry.h"

namespace game {
namespace {
// A step below this would make the countdown spin without advancing the clock.
constexpr float kMinStep = 0.01f;
auto LogError() {
  return [](const char* what) { spdlog::error("[TimerUI] listener threw: {}", what); };
}
}  // namespace

void TimerUI::Initialize() {
  SceneEntity::Initialize();
  // An owner that set a countdown up before this first frame keeps its time on screen.
  if (isSetUp_) return;
  if (engine::Text* t = txtTime.Get()) t->SetText(stringDefault);
}

void TimerUI::DoDisable() {
  SceneEntity::DoDisable();
  Clear();
}

std::string TimerUI::Part(long long value) const {
  // "D<n>": at least n digits, zero-padded; anything else reads as plain digits.
  int width = 0;
  if (characterDigitFormat.size() > 1 && (characterDigitFormat[0] == 'D' || characterDigitFormat[0] == 'd')) {
    // Text after the D that is not a number gives width 0, meaning no padding.
    width = std::atoi(characterDigitFormat.c_str() + 1);
    if (width < 0 || width > 20) width = 0;
  }
  std::string digits = std::to_string(value);
  // With "D2", 5 becomes "05" and 123 stays as it is.
  if (int(digits.size()) < width) digits.insert(0, size_t(width) - digits.size(), '0');
  return digits;
}

std::string TimerUI::ConvertSecondToTime(int duration) const {
  if (duration < 0) return stringDefault;
  // Splits the seconds into units: 93784 is 1 day, 2 hours, 3 minutes and 4 seconds. Type Two then
  // shows days and hours, Four shows all four units, and other types stop at minutes.
  const long long d = duration / 86400, h = duration / 3600 % 24, m = duration / 60 % 60, s = duration % 60;
  std::string out;
  auto add = [&](long long v, const std::string& unit) {
    if (!out.empty()) out += characterSpace;
    out += Part(v) + unit;
  };
  if (d > 0) {
    add(d, characterDay);
    add(h, characterHour);
    if (type != ETimerType::Two) add(m, characterMinute);
    if (type == ETimerType::Four) add(s, characterSecond);
  } else if (h > 0) {
    add(h, characterHour);
    add(m, characterMinute);
    if (type != ETimerType::Two) add(s, characterSecond);
  } else {
    // Below one hour both units appear for every type, even when they are zero.
    add(m, characterMinute);
    add(s, characterSecond);
  }
  return out;
}

void TimerUI::UpdateText(int time) {
  if (engine::Text* t = txtTime.Get()) t->SetText(ConvertSecondToTime(time));
  // Listeners get the same whole seconds as the label, and get them even when no label is set.
  OnTimerRemainUpdate.ForEach(false, LogError(), float(time));
}

void TimerUI::Clear() {
  countdown_.Stop();
  countdown_ = {};
}

void TimerUI::SetUp(int duration) {
  // Stops the earlier countdown first, so that two routines never reduce the same duration_.
  Clear();
  isSetUp_ = true;
  duration_ = float(duration < 0 ? 0 : duration);
  UpdateText(int(duration_));
  if (duration_ > 0) {
    countdown_ = engine::StartRoutine(this, Countdown());
  } else {
    // A zero or negative duration finishes at once, inside this call, so listeners must be
    // attached before SetUp to hear it.
    OnTimerFinished.ForEach(false, LogError());
  }
}

engine::Routine TimerUI::Countdown() {
  // Written as a negated comparison so that a NaN step is caught too.
  if (!(timeUpdate >= kMinStep)) {
    spdlog::warn("[TimerUI] step {} is too small; counting in steps of {} s", timeUpdate, kMinStep);
  }
  while (true) {
    // Read again on each pass, so a changed timeUpdate applies from the next wait.
    const float step = timeUpdate >= kMinStep ? timeUpdate : kMinStep;
    if (isUseUnscaledTime)
      co_await engine::WaitForSecondsRealtime(step);
    else
      co_await engine::WaitForSeconds(step);
    duration_ -= step;
    // Rounds down to whole seconds: from 2 with a step of 0.5, the shown values are 1, 1, 0, 0,
    // and the last one finishes.
    const float shown = duration_ > 0 ? std::floor(duration_) : 0;
    UpdateText(int(shown));
    if (duration_ <= 0) {
      // The handle is dropped before the listeners run, because one of them may call SetUp. Its
      // Clear would otherwise stop this routine while it is still executing, and the new handle
      // must not be overwritten afterwards.
      countdown_ = {};
      OnTimerFinished.ForEach(false, LogError());
      co_return;
    }
  }
}

void TimerUI::Reflect(engine::TypeBuilder<TimerUI>& t) {
  t.Field("type", &TimerUI::type)
      .Field("txtTime", &TimerUI::txtTime)
      .Field("timeUpdate", &TimerUI::timeUpdate)
      .Field("isUseUnscaledTime", &TimerUI::isUseUnscaledTime)
      .Field("characterSpace", &TimerUI::characterSpace)
      .Field("characterDigitFormat", &TimerUI::characterDigitFormat)
      .Field("characterDay", &TimerUI::characterDay)
      .Field("characterHour", &TimerUI::characterHour)
      .Field("characterMinute", &TimerUI::characterMinute)
      .Field("characterSecond", &TimerUI::characterSecond)
      .Field("stringDefault", &TimerUI::stringDefault);
}

}  // namespace game
