/*
 * Keeps the unlock state and the current choice of profile entries such as avatars and frames in
 * the Data store. Each entry's unlock flag is stored under a key made from its id, while an avatar
 * may take its state from a skin instead. ProfileSource lists the entries for display, remembers
 * the chosen id and tells subscribers when SetCurrent changes it. Since the keys depend on ids
 * alone, DuplicateUnlockIds looks for ids used more than once across skins and profiles.
 */
#include "home/profile/ProfileData.h"

#include <spdlog/spdlog.h>

#include <map>

#include "engine/core/Random.h"
#include "framework/data/Data.h"
#include "framework/data/LocalDateText.h"
#include "framework/time/TimeUtils.h"
#include "shop/skins/SkinData.h"

namespace game {

void ProfileData::SetIsUnlocked(bool value) { Data::Set(id + "_unlocked", value); }

// isUnlockDefault counts only until a value has been stored. Changing an entry's id changes the
// key, so an earlier unlock is no longer found.
bool ProfileData::IsUnlocked() const { return Data::Get(id + "_unlocked", isUnlockDefault); }

DateTime ProfileData::ParseDate(const std::string& text) {
  if (auto parsed = ParseLocalDateText(text)) return *parsed;
  // Unreadable text becomes the first day of year 1, which lies before any present time, so
  // IsActive treats such an entry as already active.
  return DateTime::FromFields(1, 1, 1, 0, 0, 0, 0, DateTimeKind::Local);
}

bool ProfileData::IsActive() const {
  if (!isActiveByTime) return true;
  // The comparison is strict: at exactly timeActive the entry is still inactive.
  return ParseDate(timeActive) < TimeUtils::Now();
}

void ProfileData::Reflect(engine::TypeBuilder<ProfileData>& t) {
  t.Base<EntityAsset>();
  t.Field("icon", &ProfileData::icon)
      .Field("iconInShop", &ProfileData::iconInShop)
      .Field("iconLockInShop", &ProfileData::iconLockInShop)
      .Field("description", &ProfileData::description)
      .Field("descriptionLock", &ProfileData::descriptionLock)
      .Field("price", &ProfileData::price)
      .Field("isHaveEffect", &ProfileData::isHaveEffect)
      .Field("effectTemplate", &ProfileData::effectTemplate)
      .Field("isUnlockDefault", &ProfileData::isUnlockDefault)
      .Field("isActiveByTime", &ProfileData::isActiveByTime)
      .Field("timeActive", &ProfileData::timeActive);
}

void AvatarData::SetIsUnlocked(bool value) { ProfileData::SetIsUnlocked(value); }

// While isUnlockBySkin is set, the skin decides alone; the avatar's own stored flag and
// isUnlockDefault are not read.
bool AvatarData::IsUnlocked() const {
  if (isUnlockBySkin) {
    if (const SkinData* skin = skinData.Get()) return skin->IsUnlocked();
    spdlog::warn("[AvatarData] '{}' follows a skin but names none; it reads as locked", id);
    return false;
  }
  return ProfileData::IsUnlocked();
}

void AvatarData::Reflect(engine::TypeBuilder<AvatarData>& t) {
  t.Base<ProfileData>();
  t.Field("isUnlockBySkin", &AvatarData::isUnlockBySkin).Field("skinData", &AvatarData::skinData);
}

void FrameData::Reflect(engine::TypeBuilder<FrameData>& t) { t.Base<ProfileData>(); }

// The first match wins. An unknown id gives the default entry, so null comes back only when no
// default is set either.
ProfileData* ProfileSource::GetDataById(const std::string& entryId) const {
  for (const auto& d : listData)
    if (d && d->id == entryId) return d.Get();
  return defaultData.Get();
}

// Unlocked entries come first, and both groups keep their order in listData: A locked, B unlocked,
// C locked, D unlocked gives B, D, A, C. Inactive entries are left out even when unlocked.
std::vector<ProfileData*> ProfileSource::GetAllData() const {
  std::vector<ProfileData*> unlocked, locked;
  for (const auto& ref : listData) {
    ProfileData* d = ref.Get();
    if (!d || !d->IsActive()) continue;
    (d->IsUnlocked() ? unlocked : locked).push_back(d);
  }
  unlocked.insert(unlocked.end(), locked.begin(), locked.end());
  return unlocked;
}

std::string ProfileSource::IdCurrent() const {
  // The stored id is returned without checking that the list still has it; GetDataById turns an
  // unknown one into the default entry.
  return Data::Get(CurrentKey(), defaultData ? defaultData->id : std::string());
}

void ProfileSource::SetIdCurrent(const std::string& value) { Data::Set(CurrentKey(), value); }

void ProfileSource::SetCurrent(const std::string& value) {
  // Stores first, so a listener that asks for IdCurrent gets the new id. SetIdCurrent alone
  // notifies nobody.
  SetIdCurrent(value);
  OnChanged.ForEach(false, [](const char* what) { spdlog::error("[ProfileSource] a change listener failed: {}", what); },
                    value);
}

// Draws from all active entries, locked ones included; the result is empty when none is active.
std::string ProfileSource::GetRandomId() const {
  const auto all = GetAllData();
  if (all.empty()) return {};
  return all[size_t(engine::Random::Range(0, int(all.size())))]->id;
}

Subscription ProfileSource::Subscribe(std::function<void(const std::string&)> fn) {
  return OnChanged.Connect(Id(), std::move(fn));
}

void ProfileSource::Reflect(engine::TypeBuilder<ProfileSource>& t) {
  t.Base<EntityAsset>();
  t.Field("defaultData", &ProfileSource::defaultData).Field("listData", &ProfileSource::listData);
}

void UserStatData::Reflect(engine::TypeBuilder<UserStatData>& t) {
  t.Base<EntityAsset>();
  t.Field("statName", &UserStatData::statName).Field("desc", &UserStatData::desc).Field("statValue", &UserStatData::statValue);
}

std::vector<std::string> DuplicateUnlockIds(const std::vector<const SkinSource*>& skins,
                                            const std::vector<const ProfileSource*>& profiles) {
  // Counts list entries, not distinct assets, so one entry listed twice is reported too. A skin
  // and a frame both named "cat" give a count of 2 and would share "cat_unlocked". The map keeps
  // the returned ids sorted.
  std::map<std::string, int> seen;
  for (const SkinSource* s : skins)
    if (s)
      for (const auto& d : s->listData)
        if (d) ++seen[d->id];
  for (const ProfileSource* p : profiles)
    if (p)
      for (const auto& d : p->listData)
        if (d) ++seen[d->id];
  std::vector<std::string> out;
  for (const auto& [entryId, n] : seen)
    if (n > 1) {
      spdlog::error("[ProfileSource] '{}' names {} skins, avatars or frames; they would share '{}_unlocked'", entryId, n,
                    entryId);
      out.push_back(entryId);
    }
  return out;
}

}  // namespace game
