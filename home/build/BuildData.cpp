/*
 * Answers what has been built, what can be bought and which room is current. The records hold only
 * content; the progress sits in the data store under keys made from ids and is read again at each
 * question. An item keeps a level, a room adds up its items' steps and keeps two flags, and the
 * manager picks the current room from those flags. The manager's lookups go through ListData,
 * which checks the content once and logs what is wrong with it.
 */
#include "home/build/BuildData.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "engine/reflect/Registry.h"
#include "framework/data/Data.h"
#include "ui/wallet/UserData.h"

namespace game {

namespace {
// The store's value, or the default while there is no store (a scene shown on its own).
template <class T>
T Stored(const std::string& key, const T& fallback) {
  return Data::IsInitialized() ? Data::Get<T>(key, fallback) : fallback;
}
template <class T>
void Store(const std::string& key, const T& value) {
  // Without a store the value is dropped with a warning, so later reads still give their default.
  if (Data::IsInitialized()) Data::Set<T>(key, value);
  else spdlog::warn("[BuildManagerData] no progress store; '{}' is not kept", key);
}
}  // namespace

// ---- BuildItemData ----

int32_t BuildItemData::Level() const {
  // The stored level is held to the range on reading as well as on writing, so a save from longer
  // content still fits: a stored 7 with a count of 4 reads as 4. std::clamp needs ConfigCount to
  // be at least 1.
  const int32_t stored = Stored<int32_t>(LevelKey(), 1);
  return std::clamp(stored, 1, ConfigCount());
}

void BuildItemData::SetLevel(int32_t value) { Store<int32_t>(LevelKey(), std::clamp(value, 1, ConfigCount())); }

// The level is used directly as an index, so level 1 reads the second entry; with three entries,
// level 3 is held to the last. The empty case returns a static record so that the reference stays
// valid.
const BuildItemDataConfig& BuildItemData::GetConfig(int32_t level) const {
  static const BuildItemDataConfig kNone{};
  if (configs.empty()) return kNone;
  return configs[size_t(std::clamp(level, 0, int32_t(configs.size()) - 1))];
}

// A negative price counts as 0; CheckContent is where it gets logged.
int32_t BuildItemData::Price() const { return std::max(0, GetConfig(Level()).price); }

bool BuildItemData::IsCanBuy() const { return !IsUnlocked() && UserData::Star() >= Price(); }

// Looks at neither price nor stars, so the caller has to ask IsCanBuy first. The new level is
// written before the listeners run, and one that throws is logged while the call still returns
// true.
bool BuildItemData::Unlock() {
  if (IsUnlocked()) return false;
  SetLevel(Level() + 1);
  OnUnlocked.ForEach(false, [this](const char* what) { spdlog::error("[BuildItemData] '{}': a step listener threw: {}", id, what); });
  return true;
}

void BuildItemData::Reflect(engine::TypeBuilder<BuildItemData>& t) {
  t.Base<EntityAsset>();
  t.Field("title", &BuildItemData::title)
      .Field("description", &BuildItemData::description)
      .Field("isPlayAnimationWhenUnlock", &BuildItemData::isPlayAnimationWhenUnlock)
      .Field("animationUnlock", &BuildItemData::animationUnlock)
      .Field("configs", &BuildItemData::configs);
}

// ---- BuildData ----

const std::vector<BuildItemData*>& BuildData::GetListData() {
  // Only a list with items in it is cached; an empty one is built again at the next call.
  if (cached_) return listDataCache_;
  std::vector<BuildItemData*> items;
  for (const auto& ref : listData) {
    BuildItemData* item = ref.Get();
    if (!item || item->configs.empty()) continue;  // logged by CheckContent
    // The first item with a given id wins; a repeat would count its steps twice in the room's
    // totals.
    const bool seen = std::any_of(items.begin(), items.end(), [&](BuildItemData* i) { return i->id == item->id; });
    if (!seen) items.push_back(item);
  }
  listDataCache_ = std::move(items);
  cached_ = !listDataCache_.empty();
  return listDataCache_;
}

// The whole of the progress share; TotalItemDataBuildCompleted gives the part. Both walk the same
// filtered list, so skipped items count in neither.
int32_t BuildData::TotalItemDataBuild() {
  int32_t total = 0;
  for (BuildItemData* item : GetListData()) total += item->GetLevelUpgradeCount();
  return total;
}

int32_t BuildData::TotalItemDataBuildCompleted() {
  int32_t total = 0;
  for (BuildItemData* item : GetListData()) total += item->GetLevelUnlockedCount();
  return total;
}

// A stored flag that callers set, not one worked out from the items' levels. For id "r1" the key
// is "build_r1_isCompleted", so changing an id loses its progress.
bool BuildData::IsCompleted() const { return Stored<bool>("build_" + id + "_isCompleted", false); }
void BuildData::SetIsCompleted(bool value) { Store<bool>("build_" + id + "_isCompleted", value); }
bool BuildData::IsRewardClaimed() const { return Stored<bool>("build_" + id + "_isRewardClaimed", false); }
void BuildData::SetIsRewardClaimed(bool value) { Store<bool>("build_" + id + "_isRewardClaimed", value); }

bool BuildData::IsCanBuy() {
  const auto& items = GetListData();
  return std::any_of(items.begin(), items.end(), [](BuildItemData* i) { return i->IsCanBuy(); });
}

void BuildData::Reflect(engine::TypeBuilder<BuildData>& t) {
  t.Base<EntityAsset>();
  t.Field("name", &BuildData::name)
      .Field("description", &BuildData::description)
      .Field("rewardValue", &BuildData::rewardValue)
      .Field("viewTemplate", &BuildData::viewTemplate)
      .Field("iconDataUnlock", &BuildData::iconDataUnlock)
      .Field("iconDataLock", &BuildData::iconDataLock)
      .Field("listData", &BuildData::listData);
}

// ---- BuildManagerData ----

std::vector<BuildData*> BuildManagerData::ListData() const {
  // Checked here, at first use, because the other lookups all come through this method. Missing
  // rooms are left out, so an index counts only the rooms that exist.
  CheckContent();
  std::vector<BuildData*> rooms;
  rooms.reserve(listData.size());
  for (const auto& ref : listData)
    if (BuildData* room = ref.Get()) rooms.push_back(room);
  return rooms;
}

// The first room with neither flag set is current, so one that is complete but not yet claimed is
// already passed over. When none is left the last room stays current; null means there are no
// rooms.
BuildData* BuildManagerData::BuildDataCurrent() const {
  const std::vector<BuildData*> rooms = ListData();
  for (BuildData* room : rooms)
    if (!room->IsCompleted() && !room->IsRewardClaimed()) return room;
  return rooms.empty() ? nullptr : rooms.back();
}

int32_t BuildManagerData::BuildCompletedCount() const {
  int32_t n = 0;
  for (BuildData* room : ListData()) n += room->IsRewardClaimed() ? 1 : 0;
  return n;
}

BuildData* BuildManagerData::GetBuildDataByIndex(int32_t index) const {
  const std::vector<BuildData*> rooms = ListData();
  if (index < 0 || index >= int32_t(rooms.size())) return nullptr;
  return rooms[size_t(index)];
}

// Null for a null room, one that is not listed, or the last one.
BuildData* BuildManagerData::GetNextBuildData(const BuildData* current) const {
  if (!current) return nullptr;
  const std::vector<BuildData*> rooms = ListData();
  auto it = std::find(rooms.begin(), rooms.end(), current);
  if (it == rooms.end() || it + 1 == rooms.end()) return nullptr;
  return *(it + 1);
}

// With two rooms claimed and five steps bought in the current one, the name is "room3_5".
std::optional<std::string> BuildManagerData::GetAreasName() {
  BuildData* current = BuildDataCurrent();
  if (!current) return std::nullopt;
  return "room" + std::to_string(BuildCompletedCount() + 1) + "_" + std::to_string(current->TotalItemDataBuildCompleted());
}

// Only reports, and changes no record: GetListData leaves out items without looks, and Price
// raises negative costs to 0. `checked_` keeps the log to one pass per manager.
void BuildManagerData::CheckContent() const {
  if (checked_) return;
  checked_ = true;
  int rooms = 0;
  for (const auto& ref : listData) {
    BuildData* room = ref.Get();
    if (!room) {
      spdlog::error("[BuildManagerData] '{}': a room entry names no room", key());
      continue;
    }
    ++rooms;
    if (room->rewardValue < 0) spdlog::error("[BuildManagerData] room '{}' pays {} coins; it pays 0", room->id, room->rewardValue);
    if (room->viewTemplate.empty()) spdlog::error("[BuildManagerData] room '{}' has no view template", room->id);
    for (const auto& itemRef : room->listData) {
      BuildItemData* item = itemRef.Get();
      if (!item) {
        spdlog::error("[BuildManagerData] room '{}' lists a missing item", room->id);
      } else if (item->configs.empty()) {
        spdlog::error("[BuildManagerData] item '{}' of room '{}' has no looks; it is left out", item->id, room->id);
      } else {
        for (size_t i = 0; i < item->configs.size(); ++i)
          if (item->configs[i].price < 0)
            spdlog::error("[BuildManagerData] item '{}' look {} costs {}; it costs 0", item->id, i, item->configs[i].price);
      }
    }
  }
  if (rooms == 0) spdlog::error("[BuildManagerData] '{}' lists no room; the rooms feature shows nothing", key());
}

void BuildManagerData::OnLoaded() { EntityAsset::OnLoaded(); }

void BuildManagerData::Reflect(engine::TypeBuilder<BuildManagerData>& t) {
  t.Base<EntityAsset>();
  t.Field("listData", &BuildManagerData::listData);
}

}  // namespace game
