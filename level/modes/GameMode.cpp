/*
 * Turns a level number into a level id and the id into the name to load, and keeps a game mode's
 * progress. LevelStorage finds the id in its lists, also for numbers past their end. GameModeData
 * reads and writes the progress in variables or, without them, in saved data, and may replace the
 * plain name with a configured one. GameModeSetup holds the current mode and tells subscribers
 * when it changes.
 */
#include "engine/reflect/Registry.h"
#include "level/modes/GameMode.h"

#include <algorithm>
#include <cctype>

#include <spdlog/spdlog.h>

#include "framework/data/Data.h"
#include "shell/localization/TextFormat.h"

namespace game {

// ---- LevelStorage ----

bool LevelStorage::Locate(int32_t level, size_t& list, size_t& entry) const {
  // The first list is played once, and the lists after it repeat as if joined into one. With sizes
  // 10, 3 and 2, level 12 gives (12 - 10 - 1) % 5 = 1, entry 1 of list 1. Level 14 gives 3, which
  // passes the 3 entries of list 1 and lands on entry 0 of list 2. Level 16 starts the round
  // again.
  if (LevelLists.empty()) return false;
  // Numbers below 1 count as level 1. The 64-bit type keeps the sums and differences below from
  // overflowing.
  const int64_t n = std::max<int32_t>(level, 1);
  const auto& l0 = LevelLists[0].list;
  const int64_t len0 = int64_t(l0.size());
  if (len0 >= n) {
    list = 0;
    entry = size_t(n - 1);
    return true;
  }
  int64_t sum = 0;
  for (size_t k = 1; k < LevelLists.size(); ++k) sum += int64_t(LevelLists[k].list.size());
  if (sum > 0) {
    int64_t i = (n - len0 - 1) % sum;
    for (size_t k = 1; k < LevelLists.size(); ++k) {
      const int64_t len = int64_t(LevelLists[k].list.size());
      if (i < len) {
        list = k;
        entry = size_t(i);
        return true;
      }
      i -= len;
    }
  }
  // Only the first list has entries here, so levels past its end repeat its last one: with 10
  // entries, level 25 gives entry 9.
  if (len0 == 0) return false;  // no id anywhere
  list = 0;
  entry = size_t(len0 - 1);
  return true;
}

int32_t LevelStorage::GetLevelId(int32_t level) const {
  size_t list = 0, entry = 0;
  if (!Locate(level, list, entry)) return 1;
  return LevelLists[list].list[entry];
}

const std::vector<int32_t>* LevelStorage::GetListOfLevel(int32_t level) const {
  size_t list = 0, entry = 0;
  if (LevelLists.empty()) return nullptr;
  // Locate fails here only when every list is empty, so the caller gets an empty list rather than
  // nullptr. The pointer leads into LevelLists and is valid only while that vector is unchanged.
  if (!Locate(level, list, entry)) return &LevelLists[0].list;
  return &LevelLists[list].list;
}

void LevelStorage::Reflect(engine::TypeBuilder<LevelStorage>& t) { t.Field("LevelLists", &LevelStorage::LevelLists); }

// ---- LevelSettings ----

std::string LevelSettings::KeyOf(const std::string& name) const { return FormatText(levelFormat, {name}); }

void LevelSettings::Reflect(engine::TypeBuilder<LevelSettings>& t) {
  t.Field("levelFormat", &LevelSettings::levelFormat)
      .Field("levelMax", &LevelSettings::levelMax)
      .Field("startLevelLoop", &LevelSettings::startLevelLoop)
      .Field("levelLoopType", &LevelSettings::levelLoopType)
      .Field("loadMode", &LevelSettings::loadMode)
      .Field("levelTemplates", &LevelSettings::levelTemplates)
      .Field("storageCount", &LevelSettings::storageCount)
      .Field("storage", &LevelSettings::storage);
}

// ---- GameModeData ----

bool IsSafeLevelName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  // Slashes, dots and spaces fail, so a name cannot add a path part to a key. The unsigned char
  // parameter is needed because std::isalnum is undefined for negative values other than EOF,
  // which a plain char can hold.
  return std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-'; });
}

namespace {
int32_t ClampLevel(int32_t v) { return std::clamp(v, 1, GameModeData::kMaxLevelNumber); }
}  // namespace

int32_t GameModeData::ReadStored(const engine::AssetRef<IntVariable>& var, const char* suffix) const {
  // An assigned variable takes precedence over saved data, and WriteStored makes the same choice,
  // so a value is read back from where it was written. Before Data is initialized, reading gives 1
  // and writing does nothing.
  if (var) return ClampLevel(var->GetValue());
  if (!Data::IsInitialized()) return 1;
  return ClampLevel(Data::Get<int32_t>(id + suffix, 1));
}

void GameModeData::WriteStored(const engine::AssetRef<IntVariable>& var, const char* suffix, int32_t value) {
  value = ClampLevel(value);
  if (var) {
    var->SetValue(value);
    return;
  }
  if (Data::IsInitialized()) Data::Set(id + suffix, value);
}

int32_t GameModeData::LevelCurrent() const { return ReadStored(levelCurrent, "_level_current"); }
void GameModeData::SetLevelCurrent(int32_t value) { WriteStored(levelCurrent, "_level_current", value); }
int32_t GameModeData::LevelShowedCurrent() { return ReadStored(levelShowedCurrent, "_level_showed_current"); }
void GameModeData::SetLevelShowedCurrent(int32_t value) { WriteStored(levelShowedCurrent, "_level_showed_current", value); }
int32_t GameModeData::LevelLoopByCurrent() { return ReadStored(levelLoopByCurrent, "_level_loop_by_current"); }
void GameModeData::SetLevelLoopByCurrent(int32_t value) { WriteStored(levelLoopByCurrent, "_level_loop_by_current", value); }

void GameModeData::PrevLevelData() {
  const int32_t n = LevelCurrent();
  if (n > 1) SetLevelCurrent(n - 1);
}

void GameModeData::OnPlayLevel() {
  const int32_t n = LevelCurrent();
  const int32_t levelId = GetLevelId(n);
  // The number and the id are stored separately because they differ once levels repeat: level 16
  // may show the same id as level 11.
  SetLevelShowedCurrent(n);
  SetLevelLoopByCurrent(levelId);
}

int32_t GameModeData::GetLevelId(int32_t level) const {
  LevelStorage* storage = settings ? settings->Storage() : nullptr;
  return storage ? storage->GetLevelId(level) : 1;
}

std::string GameModeData::GetMappedLevelName(int32_t levelId) const {
  const std::string plain = std::to_string(levelId);
  // An id listed here takes the suffix and never reaches the name table below, even if the suffix
  // is empty. Id 12 with the suffix "_b" becomes "12_b". Without a suffix variable the name table
  // is used instead.
  const bool listedForSuffix = std::any_of(levelRemoteConfigs.begin(), levelRemoteConfigs.end(),
                                           [&](const LevelRemoteConfig& c) { return c.level == levelId; });
  if (listedForSuffix && attachmentLevelConfig) {
    const std::string suffix = attachmentLevelConfig->GetValue();
    if (suffix.empty()) return plain;
    const std::string name = plain + suffix;
    if (IsSafeLevelName(name)) return name;
    spdlog::warn("[GameModeData] level suffix \"{}\" is not a safe name; level {} keeps its plain name", suffix, levelId);
    return plain;
  }
  for (const LevelRemoteNameConfig& c : levelRemoteNameConfigs) {
    if (c.level != levelId) continue;
    // The first entry for the id decides. If it has no usable name, the plain number is used and
    // later entries for the same id are not tried.
    if (!c.levelName) break;
    const std::string name = c.levelName->GetValue();
    if (name.empty()) break;
    if (IsSafeLevelName(name)) return name;
    spdlog::warn("[GameModeData] level name \"{}\" is not a safe name; level {} keeps its plain name", name, levelId);
    break;
  }
  return plain;
}

void GameModeData::Setup(Delegate<void()> onReload) {
  if (!attachmentLevelConfig) return;
  // Removing the delegate first keeps one listener per delegate, however often Setup is called.
  StopSetup(onReload);
  setups_.emplace_back(onReload, attachmentLevelConfig->AddListener(onReload));
}

void GameModeData::StopSetup(Delegate<void()> onReload) {
  // Erasing an entry also destroys the subscription stored beside the delegate. Entries of other
  // delegates stay.
  std::erase_if(setups_, [&](const auto& entry) { return entry.first == onReload; });
}

void GameModeData::Reflect(engine::TypeBuilder<GameModeData>& t) {
  t.Base<EntityAsset>();
  t.Field("modeName", &GameModeData::modeName)
      .Field("settings", &GameModeData::settings)
      .Field("modeType", &GameModeData::modeType)
      .Field("levelCurrent", &GameModeData::levelCurrent)
      .Field("levelShowedCurrent", &GameModeData::levelShowedCurrent)
      .Field("levelLoopByCurrent", &GameModeData::levelLoopByCurrent)
      .Field("attachmentLevelConfig", &GameModeData::attachmentLevelConfig)
      .Field("levelRemoteConfigs", &GameModeData::levelRemoteConfigs)
      .Field("levelRemoteNameConfigs", &GameModeData::levelRemoteNameConfigs);
}

// ---- GameModeSetup ----

void GameModeSetup::Initialize() {
  EntityAsset::Initialize();
  SetMode(normal.Get());
}

void GameModeSetup::SetMode(GameModeData* mode) {
  // Setting the same mode again raises no event, which spares the subscribers a needless reload of
  // their levels.
  if (mode == modeCurrent_.Get()) return;
  // The mode and its name are stored before the event, so a subscriber that asks for the current
  // mode gets the new one.
  modeCurrent_ = mode;
  if (gameModeName && mode) gameModeName->SetValue(mode->modeName);
  if (!OnChangedEvent.Empty()) OnChangedEvent.ForEach(false, [](const char* what) {
    spdlog::error("[GameModeSetup] a mode-change subscriber threw: {}", what);
  });
}

void GameModeSetup::Reflect(engine::TypeBuilder<GameModeSetup>& t) {
  t.Base<EntityAsset>();
  t.Field("gameModeName", &GameModeSetup::gameModeName).Field("normal", &GameModeSetup::normal);
}

}  // namespace game
