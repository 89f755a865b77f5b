/*
 * Keeps each mode's unlock flag and ad count in the Data store, under keys made from the mode's
 * id. Watched ads raise the count until it reaches the target and the mode unlocks, and the source
 * puts its modes back to their start when it finds the reset flag set.
 */
#include "events/modes/EndlessAdventureData.h"

#include <spdlog/spdlog.h>

#include "engine/reflect/Registry.h"
#include "framework/data/Data.h"

namespace game {

bool EndlessAdventureData::IsUnlocked() const {
  // The purchase flag is tested first and never copied into the stored value, so a reset cannot
  // relock a purchased mode.
  if (BoolVariable* iap = isIapBuy.Get(); iap && iap->Value()) return true;
  return Data::Get<bool>(UnlockedKey(), isUnlockDefault);
}

void EndlessAdventureData::SetUnlocked(bool value) { Data::Set<bool>(UnlockedKey(), value); }

int32_t EndlessAdventureData::WatchAdCountCurrent() const { return Data::Get<int32_t>(WatchAdCountKey(), 0); }

void EndlessAdventureData::SetWatchAdCountCurrent(int32_t value) { Data::Set<int32_t>(WatchAdCountKey(), value); }

// The unlock is stored before the listeners run, so they already see the mode as unlocked.
void EndlessAdventureData::Unlock() {
  SetUnlocked(true);
  OnUnlockEvent.ForEach(false, [this](const char* what) {
    spdlog::error("[EndlessAdventureData] {} unlock listener: {}", id, what);
  });
}

void EndlessAdventureData::Watch() {
  const int32_t n = WatchAdCountCurrent() + 1;
  SetWatchAdCountCurrent(n);
  // With a `watchAdCount` of 3, the first two ads only raise the count and the third unlocks. A
  // count already past the target unlocks too.
  if (n >= watchAdCount) Unlock();
}

// Raises no event, so a screen that shows the mode has to refresh itself afterwards.
void EndlessAdventureData::ResetAll() {
  SetUnlocked(isUnlockDefault);
  SetWatchAdCountCurrent(0);
}

void EndlessAdventureData::Reflect(engine::TypeBuilder<EndlessAdventureData>& t) {
  t.Base<EntityAsset>();
  t.Field("modeName", &EndlessAdventureData::modeName)
      .Field("icon", &EndlessAdventureData::icon)
      .Field("description", &EndlessAdventureData::description)
      .Field("descriptionLock", &EndlessAdventureData::descriptionLock)
      .Field("isUnlockDefault", &EndlessAdventureData::isUnlockDefault)
      .Field("isIapBuy", &EndlessAdventureData::isIapBuy)
      .Field("unlockType", &EndlessAdventureData::unlockType)
      .Field("watchAdCount", &EndlessAdventureData::watchAdCount)
      .Field("modeData", &EndlessAdventureData::modeData);
}

void EndlessAdventureSource::Initialize() {
  BoolVariable* flag = isReset.Get();
  if (!flag || !flag->Value()) return;
  // Clearing the flag makes further calls do nothing until it is set again, so Initialize can be
  // called at every opening of the popup.
  flag->SetValue(false);
  ResetAll();
}

void EndlessAdventureSource::ResetAll() {
  for (EndlessAdventureData* d : GetAllData()) d->ResetAll();
}

// The first mode with the id wins; null when there is none.
EndlessAdventureData* EndlessAdventureSource::GetDataById(const std::string& modeId) const {
  for (EndlessAdventureData* d : GetAllData())
    if (d->id == modeId) return d;
  return nullptr;
}

std::vector<EndlessAdventureData*> EndlessAdventureSource::GetAllData() const {
  std::vector<EndlessAdventureData*> out;
  for (const auto& ref : listData)
    if (EndlessAdventureData* d = ref.Get()) out.push_back(d);
  return out;
}

void EndlessAdventureSource::Reflect(engine::TypeBuilder<EndlessAdventureSource>& t) {
  t.Base<EntityAsset>();
  t.Field("isReset", &EndlessAdventureSource::isReset).Field("listData", &EndlessAdventureSource::listData);
}

}  // namespace game
