#pragma once
// The level loading window: LevelLoadManager keeps the previous, the current and the next level
// asset of the current game mode loaded, so that starting, replaying and advancing need no wait in
// the common case. LevelProvider turns a level name into an asset key and asks its loader;
// BuiltInLevelLoader takes the level prefabs listed in the mode's settings, AssetPackLevelLoader
// loads them by key through the asset catalogue. LevelInstance is the scene component under which
// the played level lives.
//
// Loads may answer later. Every answer is checked against the window it was asked for: a mode change
// or a reload starts a new window, and answers for an older one are dropped. Requests to play, advance
// or step back that arrive while a full window load runs wait for it.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/reflect/Codec.h"
#include "level/loading/WeeklyScoreVariable.h"
#include "framework/runner/Subscription.h"
#include "framework/entity/SceneEntity.h"
#include "framework/events/GameEvents.h"
#include "framework/variables/Variables.h"
#include "level/modes/GameMode.h"
#include "shell/assets/AssetCatalogue.h"

namespace engine {
class GameObject;
}

namespace game {

/// A level asset: the template of a level's object tree.
using LevelAsset = PrefabTemplate;

class PlayLevelEvent : public GameEventBase<LevelAsset*> {};
class LoadLevelEvent : public GameEventBase<LevelAsset*> {};

class ILevelLoader {
 public:
  using Done = std::function<void(LevelAsset*)>;
  virtual ~ILevelLoader() = default;
  /// Answers `done` with the level asset under `key`, or nullptr; at once or later on the main thread.
  virtual void Load(const std::string& key, Done done) = 0;
};

class LevelLoadCache {
 public:
  bool TryGet(const std::string& key, LevelAsset*& out) const;
  /// Stores the pair only when the asset is present and the key is new.
  void Save(const std::string& key, LevelAsset* asset);
  const std::map<std::string, engine::Ref<LevelAsset>>& Entries() const { return cache_; }

 private:
  std::map<std::string, engine::Ref<LevelAsset>> cache_;
};

class BuiltInLevelLoader : public ILevelLoader {
 public:
  BuiltInLevelLoader(std::vector<std::string> templates, LevelLoadCache& cache, std::string format);
  void Load(const std::string& key, Done done) override;

 private:
  std::vector<std::string> templates_;
  LevelLoadCache& cache_;
  std::string format_;
  std::vector<std::unique_ptr<LevelAsset>> owned_;
};

class AssetPackLevelLoader : public ILevelLoader {
 public:
  AssetPackLevelLoader(LevelLoadCache& cache, std::string format) : cache_(cache), format_(std::move(format)) {}
  void Load(const std::string& key, Done done) override;

 private:
  LevelLoadCache& cache_;
  std::string format_;
};

class LevelProvider {
 public:
  explicit LevelProvider(LevelSettings* settings);
  ~LevelProvider();

  /// The asset of a level name; nullptr (logged) when the name or the loader is unusable.
  void GetLevel(const std::string& name, ILevelLoader::Done done);
  void GetLevel(int32_t index, ILevelLoader::Done done) { GetLevel(std::to_string(index), std::move(done)); }

  LevelSettings* settings = nullptr;
  // The cache first: the loader refers to it.
 private:
  std::shared_ptr<LevelLoadCache> cache_ = std::make_shared<LevelLoadCache>();

 public:
  LevelLoadCache& cache = *cache_;
  std::unique_ptr<ILevelLoader> loader;
};

class LevelLoadManager : public SceneEntity {
 public:
  engine::AssetRef<GameModeSetup> source;
  engine::AssetRef<PlayLevelEvent> playLevelEvent;
  engine::AssetRef<IntGameEvent> playLevelByIndexEvent;
  engine::AssetRef<GameEvent> onLevelLoadCompleteEvent;
  engine::AssetRef<GameEvent> onReloadEvent;
  engine::AssetRef<IntVariable> scoreInWeek;
  /// The weekly boards' own counts, each raised with the weekly score (rolled over on its week first).
  std::vector<engine::AssetRef<WeeklyScoreVariable>> weeklyScores;
  engine::AssetRef<IntVariable> levelWeekUnlock;
  engine::AssetRef<IntVariable> levelCurrent;
  /// The requests of the level driver.
  engine::AssetRef<GameEvent> playLevelCurrentEvent;
  engine::AssetRef<GameEvent> nextLevelDataEvent;
  engine::AssetRef<GameEvent> backLevelDataEvent;

  using LoaderFactory = std::function<std::unique_ptr<ILevelLoader>(LevelSettings*, LevelLoadCache&)>;
  /// Tests replace how providers make their loader; nullptr restores the settings' choice.
  static void SetLoaderFactory(LoaderFactory factory);

  void Initialize() override;
  void CleanUp() override;

  void Refresh();
  void OnReload();
  void ReloadCurrentLevel();
  void LoadCurrentLevel(std::function<void()> then = {});
  void NextLevelData();
  void NextLevelDataAsync(std::function<void()> then);
  void BackLevelData();
  void BackLevelDataAsync(std::function<void()> then);
  void PlayLevelCurrent();
  void PlayLevel(int32_t level);
  /// `level` 0 plays the current level number.
  void PlayLevelAsync(int32_t level, std::function<void()> then = {});
  std::string GetMappedLevelName(int32_t id) const;
  bool IsScoreInWeekUnlock() const;

  LevelAsset* PreLevel() const { return preLevel.Get(); }
  LevelAsset* CurrentLevel() const { return currentLevel_.Get(); }
  LevelAsset* NextLevel() const { return nextLevel.Get(); }
  GameModeData* Mode() const { return gameModeCurrent_.Get(); }
  /// True while a full window load runs (requests wait for it).
  bool IsLoading() const { return loading_ > 0; }

  static void Reflect(engine::TypeBuilder<LevelLoadManager>& t);

 private:
  using Step = std::function<void()>;
  // The asset of level number `n` of the window's mode, for the window of generation `gen`; answers
  // for an older window are dropped.
  void LoadNumber(int32_t n, std::function<void(LevelAsset*)> done);
  void RunOrWait(Step step);
  void FinishLoad();
  void ReleaseCache();

  engine::Ref<LevelAsset> preLevel;
  engine::Ref<LevelAsset> nextLevel;
  engine::Ref<LevelAsset> currentLevel_;
  engine::AssetRef<GameModeData> gameModeCurrent_;
  std::unique_ptr<LevelProvider> levelProvider_;
  uint64_t generation_ = 0;
  int loading_ = 0;
  std::deque<Step> waiting_;
  bool initialized_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class LevelInstance : public SceneEntity {
 public:
  engine::AssetRef<PlayLevelEvent> playLevelEvent;
  engine::ObjectRef<engine::GameObject> root;

  void Initialize() override;
  virtual void OnPlayLevel(LevelAsset* const& level);
  /// The level copy on screen, or nullptr.
  engine::GameObject* Current() const;

  static void Reflect(engine::TypeBuilder<LevelInstance>& t);
};

}  // namespace game
