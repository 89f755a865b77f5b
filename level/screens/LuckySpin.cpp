/*
 * Swings the needle a step per tick, turns it at the two limits and looks up the slot under it. A
 * newly reached slot lights itself in Enter and calls back into OnItemSelect, which unlights the
 * previous slot and passes the value on. Setup has to come first, because it connects those
 * callbacks and starts the swing. Pause stops it and hands out the current slot.
 */
#include "engine/reflect/Registry.h"
#include "level/screens/LuckySpin.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Time.h"
#include "shell/localization/TextFormat.h"

namespace game {

namespace {
// Using Tenths rounds instead of cutting: 2.3 as a float times 10 is slightly under 23, yet the
// label still reads 2.3.
std::string Label(const std::string& format, float value) {
  // One decimal at most: 1.5 -> "1.5", 2 -> "2".
  const int32_t tenths = LuckySpin::Tenths(value);
  char text[32];
  if (tenths % 10 != 0) std::snprintf(text, sizeof text, "%d.%d", tenths / 10, std::abs(tenths % 10));
  else std::snprintf(text, sizeof text, "%d", tenths / 10);
  return FormatText(format, {std::string(text)});
}
// fmod keeps the sign of its input, so negative results are lifted by a full turn: -30 becomes
// 330, and 370 becomes 10.
float Wrap(float a) {
  a = std::fmod(a, 360.f);
  return a < 0 ? a + 360.f : a;
}
}  // namespace

// ---- SpinItem ----

void SpinItem::Initialize() {
  SceneEntity::Initialize();
  UpdateView();
  UnSelect();
}

void SpinItem::Select() { Show(true); }

void SpinItem::UnSelect() { Show(false); }

void SpinItem::Show(bool selected) {
  if (engine::Text* t = txtSelect.Get()) t->gameObject()->SetActive(selected);
  if (engine::Text* t = txtUnSelect.Get()) t->gameObject()->SetActive(!selected);
  if (engine::GameObject* g = groupSelect.Get()) g->SetActive(selected);
  if (engine::GameObject* g = groupUnSelect.Get()) g->SetActive(!selected);
}

void SpinItem::UpdateView() {
  if (engine::Text* t = txtSelect.Get()) t->SetText(Label(stringFormatSelectText, value));
  if (engine::Text* t = txtUnSelect.Get()) t->SetText(Label(stringFormatUnSelectText, value));
}

void SpinItem::Enter() {
  Select();
  if (ActionSelect) ActionSelect(this);
}

void SpinItem::Reflect(engine::TypeBuilder<SpinItem>& t) {
  t.Base<SceneEntity>();
  t.Field("value", &SpinItem::value)
      .Field("minAngle", &SpinItem::minAngle)
      .Field("maxAngle", &SpinItem::maxAngle)
      .Field("txtSelect", &SpinItem::txtSelect)
      .Field("stringFormatSelectText", &SpinItem::stringFormatSelectText)
      .Field("txtUnSelect", &SpinItem::txtUnSelect)
      .Field("stringFormatUnSelectText", &SpinItem::stringFormatUnSelectText)
      .Field("groupSelect", &SpinItem::groupSelect)
      .Field("groupUnSelect", &SpinItem::groupUnSelect);
  t.Method("UpdateView", &SpinItem::UpdateView);
}

// ---- LuckySpin ----

int32_t LuckySpin::Tenths(float multiplier) { return int32_t(std::lround(double(multiplier) * 10.0)); }

// The product is taken in 64 bits because it can pass the 32-bit range before the division. For
// example, 55 coins at 15 tenths give 825 / 10 = 82.
int32_t LuckySpin::Multiply(int32_t coins, int32_t tenths) { return int32_t(int64_t(coins) * tenths / 10); }

float LuckySpin::Angle() const {
  engine::GameObject* a = anchor.Get();
  return a ? Wrap(a->transform().localRotation()) : 0.f;
}

void LuckySpin::SetAngle(float a) {
  if (engine::GameObject* o = anchor.Get()) o->transform().SetLocalRotation(a);
}

void LuckySpin::Setup() {
  // The callbacks are connected once, while every call sets the needle running again.
  if (!isInitialized) {
    for (auto& ref : listSpinItem)
      if (SpinItem* item = ref.Get()) item->ActionSelect = [this](SpinItem* s) { OnItemSelect(s); };
    isInitialized = true;
  }
  isRun_ = true;
}

void LuckySpin::Pause(std::function<void(SpinItem*)> onStopped) {
  // A second call while stopped is ignored, so a double press gets one onStopped. The slot passed
  // on is null if none was entered yet.
  if (!isRun_) return;
  isRun_ = false;
  if (onStopped) onStopped(current_.Get());
}

// The needle goes on from where it stopped; its angle, direction and current slot are kept.
void LuckySpin::Reset() { isRun_ = true; }

void LuckySpin::Step(float dt) {
  if (!isRun_) return;
  // The turning angles hold the needle: a long frame turns it at the limit instead of past it.
  float a = Angle() + (isLeft_ ? -1.f : 1.f) * speed * dt;
  // With a limit of 180 and a speed of 90, a 0.1 s step from 175 would reach 184; it is held at
  // 180 and the next step goes left.
  if (a >= maxAngleRotate) {
    a = maxAngleRotate;
    isLeft_ = true;
  }
  if (a <= minAngleRotate) {
    a = minAngleRotate;
    isLeft_ = false;
  }
  SetAngle(a);
  SpinItem* under = nullptr;
  for (auto& ref : listSpinItem) {
    SpinItem* item = ref.Get();
    if (item && item->Covers(a)) {
      under = item;
      break;
    }
  }
  // under_ becomes null between slots, while current_ keeps the last slot entered. Pause in a gap
  // therefore still has a slot to give, and coming back to the same slot enters it again.
  if (under != under_.Get()) {
    under_ = under;
    if (under) under->Enter();
  }
}

void LuckySpin::OnItemSelect(SpinItem* item) {
  SpinItem* current = current_.Get();
  // The item has already lit itself in Enter, so re-entering the current slot must not unselect
  // it.
  if (current && current != item) current->UnSelect();
  current_ = item;
  if (ActionSelect) ActionSelect(item->Value());
}

void LuckySpin::Tick() {
  SceneEntity::Tick();
  Step(engine::Time::deltaTime());
}

void LuckySpin::Reflect(engine::TypeBuilder<LuckySpin>& t) {
  t.Base<SceneEntity>();
  t.Field("anchor", &LuckySpin::anchor)
      .Field("listSpinItem", &LuckySpin::listSpinItem)
      .Field("speed", &LuckySpin::speed)
      .Field("minAngleRotate", &LuckySpin::minAngleRotate)
      .Field("maxAngleRotate", &LuckySpin::maxAngleRotate)
      .Field("isInitialized", &LuckySpin::isInitialized);
  t.Method("Setup", &LuckySpin::Setup).Method("Reset", &LuckySpin::Reset);
}

}  // namespace game
