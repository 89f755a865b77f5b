/*
 * Keeps each skin's unlock flag and watch count in the data store, and resolves which skin of a
 * list the player is wearing. A skin's state lives in the store under keys built from its id, so
 * the objects hold no copy of it. Watch raises the count and leads to Unlock, which writes the
 * flag before telling listeners. OnLoaded has to run before a source is read, because it drops
 * empty entries and guarantees a listed default that GetCurrentData can fall back on.
 */
#include "shop/skins/SkinData.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "engine/reflect/Registry.h"
#include "framework/data/Data.h"

namespace game {

// Before the store is initialized, and for a skin with no stored flag, the answer is
// isUnlockDefault.
bool SkinData::IsUnlocked() const {
  return Data::IsInitialized() ? Data::Get<bool>(id + "_unlocked", isUnlockDefault) : isUnlockDefault;
}
void SkinData::SetIsUnlocked(bool value) const { Data::Set(id + "_unlocked", value); }
int32_t SkinData::WatchAdCountCurrent() const {
  return Data::IsInitialized() ? Data::Get<int32_t>(id + "_watch_ad_count_current", 0) : 0;
}
void SkinData::SetWatchAdCountCurrent(int32_t value) const { Data::Set(id + "_watch_ad_count_current", value); }

void SkinData::Unlock() {
  SetIsUnlocked(true);
  // The flag is already stored here, so a listener that calls IsUnlocked sees true.
  OnUnlockEvent.ForEach(false, [](const char* what) { spdlog::error("[SkinData] an unlock listener failed: {}", what); });
}

void SkinData::Watch() {
  // Read before counting: a skin already unlocked still gains a watch, but its listeners are not
  // told again.
  const bool wasUnlocked = IsUnlocked();
  SetWatchAdCountCurrent(WatchAdCountCurrent() + 1);
  // With watchAdCount 3 and a stored count of 2, this watch makes 3 and unlocks; a first watch
  // makes 1 and does not.
  if (!wasUnlocked && WatchAdCountCurrent() >= watchAdCount) Unlock();
}

void SkinData::Reflect(engine::TypeBuilder<SkinData>& t) {
  t.Base<EntityAsset>();
  t.Field("skinName", &SkinData::skinName)
      .Field("icon", &SkinData::icon)
      .Field("description", &SkinData::description)
      .Field("descriptionLock", &SkinData::descriptionLock)
      .Field("isUnlockDefault", &SkinData::isUnlockDefault)
      .Field("buyType", &SkinData::buyType)
      .Field("watchAdCount", &SkinData::watchAdCount);
}

SkinData* SkinSource::GetDataById(const std::string& skinId) const {
  for (const auto& s : listData)
    if (s && s->id == skinId) return s.Get();
  return nullptr;
}

SkinData* SkinSource::GetDataByIndex(int index) const {
  if (index < 0 || index >= int(listData.size())) return nullptr;
  return listData[size_t(index)].Get();
}

const std::string& SkinSource::CurrentKey() const {
  // The empty test makes the first call build the key even when id is empty, since currentKeyOf_
  // would then equal it already.
  if (currentKey_.empty() || currentKeyOf_ != id) {
    currentKeyOf_ = id;
    currentKey_ = id + "_current_profile_id";
  }
  return currentKey_;
}

// The result may point into the default skin, the store or scratch, so the caller keeps scratch
// alive and uses the result before writing to the store.
const std::string& SkinSource::CurrentIdRef(std::string& scratch) const {
  static const std::string none;
  const std::string& fallback = defaultData ? defaultData->id : none;
  if (!Data::IsInitialized()) return fallback;
  const DataValue* v = Data::Service()->Find(CurrentKey());
  if (!v) return fallback;
  if (const std::string* text = std::get_if<std::string>(v)) return *text;
  scratch = Data::Get<std::string>(CurrentKey(), fallback);  // another kind of value, converted
  return scratch;
}

// Gives the stored id as it is, even for a skin that is locked or not listed; GetCurrentData does
// the checking.
std::string SkinSource::IdCurrent() const {
  static const std::string none;
  const std::string& fallback = defaultData ? defaultData->id : none;
  return Data::IsInitialized() ? Data::Get<std::string>(CurrentKey(), fallback) : fallback;
}

SkinData* SkinSource::GetCurrentData() {
  SkinData* def = defaultData.Get();
  if (!def) return nullptr;
  std::string scratch;
  SkinData* stored = GetDataById(CurrentIdRef(scratch));
  // The default is accepted even while its own flag says locked.
  if (stored && (stored == def || stored->IsUnlocked())) return stored;
  if (repairing_) return def;  // a listener reading the current skin during the repair
  // Unknown or locked: the default, unlocked and stored once.
  spdlog::warn("[SkinSource] {}: the stored skin '{}' is {}; the default '{}' is current", key(), IdCurrent(),
               stored ? "locked" : "unknown", def->id);
  // Unlock and SetCurrent both call listeners, which may ask for the current skin; the flag gives
  // them the default instead of starting a second repair.
  repairing_ = true;
  if (!def->IsUnlocked()) def->Unlock();
  SetCurrent(def->id);
  repairing_ = false;
  return def;
}

// A locked gift_code A, an unlocked B and a locked watch_ad C come back as B, C, A.
std::vector<SkinData*> SkinSource::GetAllData() const {
  std::vector<SkinData*> unlocked, watch, rest;
  for (const auto& ref : listData) {
    SkinData* s = ref.Get();
    if (!s) continue;
    if (s->IsUnlocked()) unlocked.push_back(s);
    else if (s->buyType == ESkinBuyType::watch_ad) watch.push_back(s);
    else rest.push_back(s);
  }
  unlocked.insert(unlocked.end(), watch.begin(), watch.end());
  unlocked.insert(unlocked.end(), rest.begin(), rest.end());
  return unlocked;
}

bool SkinSource::SetCurrent(const std::string& skinId) {
  SkinData* skin = GetDataById(skinId);
  if (!skin || !(skin->IsUnlocked() || skin == defaultData.Get())) {
    spdlog::warn("[SkinSource] {}: '{}' is not an unlocked skin of the list; not made current", key(), skinId);
    return false;
  }
  // Stored before the listeners run, so they read the new choice; choosing the skin that is
  // already current tells them again.
  Data::Set(CurrentKey(), skinId);
  OnChanged.ForEach(false, [](const char* what) { spdlog::error("[SkinSource] a change listener failed: {}", what); }, skinId);
  return true;
}

void SkinSource::OnLoaded() {
  // Empty entries go first, so the front entry used below as the default is a real skin.
  std::erase_if(listData, [](const engine::AssetRef<SkinData>& s) { return !s; });
  if (listData.empty()) {
    spdlog::error("[SkinSource] {}: no skins; nothing can be worn", key());
    defaultData = nullptr;
    return;
  }
  if (!defaultData || !GetDataById(defaultData->id)) {
    spdlog::warn("[SkinSource] {}: the default skin is {}; the first skin '{}' is the default", key(),
                 defaultData ? "not in the list" : "not set", listData.front()->id);
    defaultData = listData.front();
  }
}

void SkinSource::Reflect(engine::TypeBuilder<SkinSource>& t) {
  t.Base<EntityAsset>();
  t.Field("defaultData", &SkinSource::defaultData).Field("listData", &SkinSource::listData);
}

void KingSkinData::Reflect(engine::TypeBuilder<KingSkinData>& t) { t.Base<SkinData>(); }
void BrickSkinData::Reflect(engine::TypeBuilder<BrickSkinData>& t) { t.Base<SkinData>(); }
void KingSkinSource::Reflect(engine::TypeBuilder<KingSkinSource>& t) { t.Base<SkinSource>(); }
void BrickSkinSource::Reflect(engine::TypeBuilder<BrickSkinSource>& t) { t.Base<SkinSource>(); }

}  // namespace game
