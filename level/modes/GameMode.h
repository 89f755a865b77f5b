#pragma once
// Game modes: each mode is its own line of progress through the levels, with its current level
// number kept in a variable or in the progress store (id + "_level_current", "_level_showed_current",
// "_level_loop_by_current"). A mode's level number maps to a level id through its LevelStorage
// (list 0 plays once, the other lists repeat as one cycle), the id to a level name (a remote suffix
// or a remote replacement name may apply), and the name to an asset key through the mode's format
// ("Level_{0}"). GameModeSetup holds the current mode.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/reflect/Codec.h"
#include "framework/runner/Subscription.h"
#include "framework/entity/EntityAsset.h"
#include "framework/runner/CallbackList.h"
#include "framework/variables/Variables.h"
#include "services/analytics/TrackingSources.h"
#include "shell/services/RecordCodec.h"

namespace game {

enum class GameModeType { Normal = 0, DailyChallenge = 1 };
enum class LevelLoopType { None = 0, Shuffle = 1 };
enum class LevelLoadMode { BuiltIn = 0, AssetPack = 1 };

struct IntListWrapper {
  std::vector<int32_t> list;
};

/// The id table of a mode: list 0 is the opening run, played once; lists 1.. repeat as one cycle.
class LevelStorage : public engine::Asset {
 public:
  std::vector<IntListWrapper> LevelLists;

  /// The level id of level number `level`; 1 for an empty table. Numbers below 1 count as 1.
  int32_t GetLevelId(int32_t level) const;
  /// The list that holds level number `level`; nullptr for an empty table.
  const std::vector<int32_t>* GetListOfLevel(int32_t level) const;

  static void Reflect(engine::TypeBuilder<LevelStorage>& t);

 private:
  // Index of the list and entry of a level number; false when the table holds no id at all.
  bool Locate(int32_t level, size_t& list, size_t& entry) const;
};

/// Naming and loading settings of one mode's levels.
class LevelSettings : public engine::Asset {
 public:
  std::string levelFormat = "Level_{0}";
  int32_t levelMax = 0;
  int32_t startLevelLoop = 0;
  LevelLoopType levelLoopType = LevelLoopType::None;
  LevelLoadMode loadMode = LevelLoadMode::BuiltIn;
  /// BuiltIn level prefabs by content key ("levels/Level_1"); each is found by its object name,
  /// the last part of its key.
  std::vector<std::string> levelTemplates;
  int32_t storageCount = 10;
  engine::AssetRef<LevelStorage> storage;

  const std::string& LevelFormat() const { return levelFormat; }
  int32_t LevelMax() const { return levelMax; }
  int32_t StartLevelLoop() const { return startLevelLoop; }
  LevelLoopType LevelLoopTypeOf() const { return levelLoopType; }
  LevelLoadMode LoadMode() const { return loadMode; }
  const std::vector<std::string>& LevelTemplates() const { return levelTemplates; }
  LevelStorage* Storage() const { return storage.Get(); }
  /// The asset key of a level name: `levelFormat` with the name as {0}.
  std::string KeyOf(const std::string& name) const;

  static void Reflect(engine::TypeBuilder<LevelSettings>& t);
};

struct LevelRemoteConfig {
  int32_t level = 0;
};
struct LevelRemoteNameConfig {
  int32_t level = 0;
  engine::AssetRef<StringVariable> levelName;
};

/// A level name that may become part of an asset key: letters, digits, '_' and '-' only.
bool IsSafeLevelName(const std::string& name);

class GameModeData : public EntityAsset, public ITrackingModeSource {
 public:
  std::string modeName;
  engine::AssetRef<LevelSettings> settings;
  GameModeType modeType = GameModeType::Normal;
  engine::AssetRef<IntVariable> levelCurrent;
  engine::AssetRef<IntVariable> levelShowedCurrent;
  engine::AssetRef<IntVariable> levelLoopByCurrent;
  engine::AssetRef<StringVariable> attachmentLevelConfig;
  std::vector<LevelRemoteConfig> levelRemoteConfigs;
  std::vector<LevelRemoteNameConfig> levelRemoteNameConfigs;

  /// Highest level number a store or a cloud copy may set; larger values are clamped.
  static constexpr int32_t kMaxLevelNumber = 1'000'000;

  const std::string& ModeName() const { return modeName; }
  LevelSettings* Settings() const { return settings.Get(); }
  GameModeType ModeType() const { return modeType; }

  int32_t LevelCurrent() const;
  void SetLevelCurrent(int32_t value);
  int32_t LevelShowedCurrent() override;
  void SetLevelShowedCurrent(int32_t value);
  int32_t LevelLoopByCurrent() override;
  void SetLevelLoopByCurrent(int32_t value);
  bool IsCanPrevLevel() const { return LevelCurrent() > 1; }

  void SetLevelData(int32_t level) { SetLevelCurrent(level); }
  void SetLevelLoopByData(int32_t level) { SetLevelLoopByCurrent(level); }
  void NextLevelData() { SetLevelCurrent(LevelCurrent() + 1); }
  void PrevLevelData();
  /// Records the level that starts now: its number and its id.
  void OnPlayLevel();

  int32_t GetLevelId(int32_t level) const;
  int32_t GetCurrentLevelId() const { return GetLevelId(LevelCurrent()); }
  int32_t GetNextLevelId() const { return GetLevelId(LevelCurrent() + 1); }
  int32_t GetPrevLevelId() const { return GetLevelId(LevelCurrent() - 1); }
  /// The level name of a level id: remote suffix, else remote replacement name, else the number.
  /// A remote text with anything but letters, digits, '_' and '-' is ignored (logged).
  std::string GetMappedLevelName(int32_t id) const;

  /// Runs `onReload` once per change of the remote suffix, however often Setup is called.
  void Setup(Delegate<void()> onReload);
  void StopSetup(Delegate<void()> onReload);

  static void Reflect(engine::TypeBuilder<GameModeData>& t);

 private:
  std::vector<std::pair<Delegate<void()>, Subscription>> setups_;  // one per window that set this mode up
  int32_t ReadStored(const engine::AssetRef<IntVariable>& var, const char* suffix) const;
  void WriteStored(const engine::AssetRef<IntVariable>& var, const char* suffix, int32_t value);
};

/// The holder of the current mode. Also the analytics side's mode source.
class GameModeSetup : public EntityAsset, public ITrackingModeSource {
 public:
  engine::AssetRef<StringVariable> gameModeName;
  engine::AssetRef<GameModeData> normal;

  void Initialize() override;
  void Default() { SetMode(normal.Get()); }
  void SetMode(GameModeData* mode);
  GameModeData* GetCurrent() const { return modeCurrent_.Get(); }
  bool IsNormalMode() const { return modeCurrent_ && modeCurrent_.Get() == normal.Get(); }
  bool IsDailyMode() const { return modeCurrent_ && modeCurrent_->modeType == GameModeType::DailyChallenge; }

  /// Invoked after the current mode changed.
  CallbackList<void()> OnChangedEvent;

  int32_t LevelShowedCurrent() override { return modeCurrent_ ? modeCurrent_->LevelShowedCurrent() : 1; }
  int32_t LevelLoopByCurrent() override { return modeCurrent_ ? modeCurrent_->LevelLoopByCurrent() : 1; }

  static void Reflect(engine::TypeBuilder<GameModeSetup>& t);

 private:
  engine::AssetRef<GameModeData> modeCurrent_;
};

}  // namespace game

template <>
struct engine::Codec<game::IntListWrapper> : game::RecordCodec<game::IntListWrapper, engine::Codec<game::IntListWrapper>> {
  static constexpr auto Fields() { return std::make_tuple(game::F("list", &game::IntListWrapper::list)); }
};
template <>
struct engine::Codec<game::LevelRemoteConfig>
    : game::RecordCodec<game::LevelRemoteConfig, engine::Codec<game::LevelRemoteConfig>> {
  static constexpr auto Fields() { return std::make_tuple(game::F("level", &game::LevelRemoteConfig::level)); }
};
template <>
struct engine::Codec<game::LevelRemoteNameConfig>
    : game::RecordCodec<game::LevelRemoteNameConfig, engine::Codec<game::LevelRemoteNameConfig>> {
  static constexpr auto Fields() {
    return std::make_tuple(game::F("level", &game::LevelRemoteNameConfig::level),
                           game::F("levelName", &game::LevelRemoteNameConfig::levelName));
  }
};
