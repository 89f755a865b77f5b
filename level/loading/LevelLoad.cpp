/*
 * Loads level assets and swaps the played level on screen. A request goes from LevelLoadManager
 * through LevelProvider, which checks the name and forms the key, to a loader that answers by
 * callback, at once or later. On the way back the provider caches the asset and the manager fills
 * a slot of its window, unless its generation counter has moved on. While loading_ is above zero,
 * play, next and back requests wait in a queue and then run in order. The manager finally raises
 * the asset in an event, and LevelInstance builds it under its root.
 */
#include "engine/reflect/Registry.h"
#include "level/loading/LevelLoad.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "shell/assets/AssetPackManager.h"

namespace game {

// ---- cache and loaders ----

bool LevelLoadCache::TryGet(const std::string& key, LevelAsset*& out) const {
  auto it = cache_.find(key);
  // An entry with an empty reference counts as a miss. On a miss `out` keeps its value, so callers
  // set it to nullptr first.
  if (it == cache_.end() || !it->second) return false;
  out = it->second.Get();
  return true;
}

void LevelLoadCache::Save(const std::string& key, LevelAsset* asset) {
  if (!asset) return;
  cache_.emplace(key, engine::Ref<LevelAsset>(asset));
}

BuiltInLevelLoader::BuiltInLevelLoader(std::vector<std::string> templates, LevelLoadCache& cache, std::string format)
    : templates_(std::move(templates)), cache_(cache), format_(std::move(format)) {}

// Compares the key with the last part of each template path, so "levels/Level_3" answers the key
// "Level_3". The first match is used, and no match answers nullptr. The answer arrives before this
// call returns, so callers must be ready for `done` to run inside their own call.
void BuiltInLevelLoader::Load(const std::string& key, Done done) {
  LevelAsset* found = nullptr;
  if (!cache_.TryGet(key, found)) {
    for (const std::string& path : templates_) {
      const size_t slash = path.find_last_of('/');
      const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
      if (name != key) continue;
      auto asset = std::make_unique<LevelAsset>();
      asset->prefabKey = path;
      asset->SetName(name);
      found = asset.get();
      // Moving the unique_ptr does not move the asset, so `found` stays valid. The loader owns the
      // asset from here on, and the asset lives as long as the loader.
      owned_.push_back(std::move(asset));
      cache_.Save(key, found);
      break;
    }
  }
  if (done) done(found);
}

// Answers from the cache at once when it can. Otherwise the callbacks capture only `done` and not
// this loader, because the loader may be destroyed with its provider before the answer comes. A
// failed load answers nullptr, the same as a missing level.
void AssetPackLevelLoader::Load(const std::string& key, Done done) {
  LevelAsset* cached = nullptr;
  if (cache_.TryGet(key, cached)) {
    if (done) done(cached);
    return;
  }
  // The answer is saved in the cache by the provider, which outlives nothing it is answered for.
  AssetPackManager::LoadAssetAsync<LevelAsset>(
      key, [done](LevelAsset* asset) { if (done) done(asset); },
      [done](const std::string&) { if (done) done(nullptr); });
}

// ---- provider ----

namespace {
// The static is built on first use, so a factory can be set from any start-up code. It returns a
// reference because SetLoaderFactory assigns through it; providers that already exist keep the
// loader they have.
LevelLoadManager::LoaderFactory& Factory() {
  static LevelLoadManager::LoaderFactory f;
  return f;
}

std::unique_ptr<ILevelLoader> DefaultLoader(LevelSettings* settings, LevelLoadCache& cache) {
  if (!settings) return nullptr;
  switch (settings->loadMode) {
    case LevelLoadMode::AssetPack:
      return std::make_unique<AssetPackLevelLoader>(cache, settings->levelFormat);
    case LevelLoadMode::BuiltIn:
      return std::make_unique<BuiltInLevelLoader>(settings->levelTemplates, cache, settings->levelFormat);
  }
  // A mode value outside the two cases gives no loader, which GetLevel then answers with an error
  // and nullptr.
  return nullptr;
}
}  // namespace

LevelProvider::LevelProvider(LevelSettings* s) : settings(s) {
  loader = Factory() ? Factory()(settings, cache) : DefaultLoader(settings, cache);
}

LevelProvider::~LevelProvider() = default;

void LevelProvider::GetLevel(const std::string& name, ILevelLoader::Done done) {
  if (!settings || !loader) {
    spdlog::error("[LevelProvider] no level loader for these settings; level {} is missing", name);
    if (done) done(nullptr);
    return;
  }
  // The name becomes part of the asset key, and it can come from configuration values, so it is
  // checked before the key is formed.
  if (!IsSafeLevelName(name)) {
    spdlog::error("[LevelProvider] level name \"{}\" is not a safe name; the level is missing", name);
    if (done) done(nullptr);
    return;
  }
  const std::string key = settings->KeyOf(name);
  // The callback holds the cache weakly and does not capture the provider. A mode change can
  // destroy the provider while a load is pending, and a late answer then finds the pointer
  // expired.
  std::weak_ptr<LevelLoadCache> c = cache_;
  loader->Load(key, [c, key, done](LevelAsset* asset) {
    auto live = c.lock();
    if (!live) return;  // the provider is gone: nobody waits for this answer
    live->Save(key, asset);
    if (done) done(asset);
  });
}

// ---- manager ----

void LevelLoadManager::SetLoaderFactory(LoaderFactory factory) { Factory() = std::move(factory); }

void LevelLoadManager::Initialize() {
  SceneEntity::Initialize();
  if (!source) {
    spdlog::error("[LevelLoadManager] no game-mode holder; no level can be loaded");
    return;
  }
  // The holder picks its mode before the first Refresh reads it. Refresh is subscribed to mode
  // changes only afterwards, so a change raised inside this call does not load the window a second
  // time.
  source->Initialize();
  Refresh();
  KeepUntilDestroy(source->OnChangedEvent.Add(Delegate<void()>::Bind<&LevelLoadManager::Refresh>(this)));
  if (playLevelByIndexEvent) KeepUntilDestroy(playLevelByIndexEvent->AddListener(IntGameEvent::TypedCallback::Bind<&LevelLoadManager::PlayLevel>(this)));
  if (onReloadEvent) KeepUntilDestroy(onReloadEvent->AddListener(GameEvent::Callback::Bind<&LevelLoadManager::OnReload>(this)));
  if (playLevelCurrentEvent) KeepUntilDestroy(playLevelCurrentEvent->AddListener(GameEvent::Callback::Bind<&LevelLoadManager::PlayLevelCurrent>(this)));
  if (nextLevelDataEvent) KeepUntilDestroy(nextLevelDataEvent->AddListener(GameEvent::Callback::Bind<&LevelLoadManager::NextLevelData>(this)));
  if (backLevelDataEvent) KeepUntilDestroy(backLevelDataEvent->AddListener(GameEvent::Callback::Bind<&LevelLoadManager::BackLevelData>(this)));
  initialized_ = true;
}

void LevelLoadManager::CleanUp() {
  SceneEntity::CleanUp();
  *alive_ = false;
  if (!initialized_) return;
  initialized_ = false;
  // The mode keeps a delegate bound to this manager, so it has to be removed before the manager
  // goes away.
  if (gameModeCurrent_) gameModeCurrent_->StopSetup(Delegate<void()>::Bind<&LevelLoadManager::OnReload>(this));
  DropUntilDestroy();
  ReleaseCache();
}

void LevelLoadManager::ReleaseCache() {
  if (!levelProvider_) return;
  // Assets from the catalogue are given back key by key, and this must happen before the reset
  // below destroys the cache that lists the keys. Built-in assets are owned by the loader and go
  // with the provider.
  if (levelProvider_->settings && levelProvider_->settings->loadMode == LevelLoadMode::AssetPack)
    for (const auto& [key, asset] : levelProvider_->cache.Entries()) AssetPackManager::ReleaseAsset(key);
  levelProvider_.reset();
}

void LevelLoadManager::Refresh() {
  if (!source) return;
  GameModeData* mode = source->GetCurrent();
  // The mode being left must stop calling OnReload, or a change of its level suffix would reload
  // the window of another mode.
  if (gameModeCurrent_ && gameModeCurrent_.Get() != mode)
    gameModeCurrent_->StopSetup(Delegate<void()>::Bind<&LevelLoadManager::OnReload>(this));
  gameModeCurrent_ = mode;
  if (!mode) {
    spdlog::error("[LevelLoadManager] the game-mode holder has no current mode");
    return;
  }
  mode->Setup(Delegate<void()>::Bind<&LevelLoadManager::OnReload>(this));
  ReleaseCache();
  levelProvider_ = std::make_unique<LevelProvider>(mode->Settings());
  // A new window: answers for the old one are dropped, and its pending loads no longer hold
  // requests back.
  ++generation_;
  loading_ = 0;
  currentLevel_.Reset();
  preLevel.Reset();
  nextLevel.Reset();
  LoadCurrentLevel();
}

// Starts a new window but keeps the provider and its cache, unlike Refresh. Levels whose names did
// not change are therefore found in the cache by both loaders, and only new names are really
// loaded.
void LevelLoadManager::OnReload() {
  ++generation_;
  loading_ = 0;
  currentLevel_.Reset();
  LoadCurrentLevel();
}

void LevelLoadManager::ReloadCurrentLevel() { LoadCurrentLevel(); }

void LevelLoadManager::LoadNumber(int32_t n, std::function<void(LevelAsset*)> done) {
  GameModeData* mode = gameModeCurrent_.Get();
  if (!mode || !levelProvider_) {
    done(nullptr);
    return;
  }
  // The generation is copied when asking and compared when the answer comes: a load asked for in
  // generation 4 is dropped if a reload has made it 5 by then.
  const uint64_t gen = generation_;
  std::weak_ptr<bool> alive = alive_;
  const std::string name = mode->GetMappedLevelName(mode->GetLevelId(n));
  levelProvider_->GetLevel(name, [this, gen, alive, name, done](LevelAsset* asset) {
    auto a = alive.lock();
    // The flag is tested before generation_, because that member is reached through `this`, which
    // may no longer exist.
    if (!a || !*a) return;
    if (gen != generation_) {
      spdlog::debug("[LevelLoadManager] dropped the answer for level {} of an older window", name);
      return;
    }
    // A missing asset is still passed on as nullptr, so a window load goes on to its next slot and
    // reaches its end.
    if (!asset) spdlog::error("[LevelLoadManager] level asset for level name {} is missing", name);
    try {
      done(asset);
    } catch (const std::exception& e) {
      spdlog::error("[LevelLoadManager] loading level {} failed: {}", name, e.what());
    }
  });
}

// Fills the slots one after another: current, next, then previous. Each load starts inside the
// answer to the one before, so `finish` is reached once, at the end of the chain. Without a mode,
// only `then` runs.
void LevelLoadManager::LoadCurrentLevel(std::function<void()> then) {
  if (!gameModeCurrent_) {
    if (then) then();
    return;
  }
  ++loading_;
  auto finish = [this, then] {
    if (onLevelLoadCompleteEvent) onLevelLoadCompleteEvent->Raise();
    // `then` runs while loading_ still counts this load. A play that waited for the window raises
    // its event here, before queued requests can shift the slots.
    if (then) then();
    FinishLoad();
  };
  LoadNumber(gameModeCurrent_->LevelCurrent(), [this, finish](LevelAsset* current) {
    currentLevel_ = current;
    LoadNumber(gameModeCurrent_->LevelCurrent() + 1, [this, finish](LevelAsset* next) {
      nextLevel = next;
      const int32_t n = gameModeCurrent_->LevelCurrent();
      if (n <= 1) {
        finish();
        return;
      }
      LoadNumber(n - 1, [this, finish](LevelAsset* pre) {
        preLevel = pre;
        finish();
      });
    });
  });
}

void LevelLoadManager::FinishLoad() {
  if (loading_ > 0) --loading_;
  // The count is tested again before each step, since a step may start a new window load. If
  // "next" and "play" are queued and "next" has to load the window, "play" waits for that load
  // too.
  while (loading_ == 0 && !waiting_.empty()) {
    Step step = std::move(waiting_.front());
    // The step leaves the queue before it runs. A loader that answers at once can bring control
    // back into FinishLoad inside the step, which would otherwise run it again.
    waiting_.pop_front();
    step();
  }
}

void LevelLoadManager::RunOrWait(Step step) {
  if (loading_ > 0) waiting_.push_back(std::move(step));
  else step();
}

void LevelLoadManager::NextLevelData() { NextLevelDataAsync({}); }

void LevelLoadManager::NextLevelDataAsync(std::function<void()> then) {
  RunOrWait([this, then] {
    GameModeData* mode = gameModeCurrent_.Get();
    if (!mode) {
      if (then) then();
      return;
    }
    // The check comes before the level number is raised, so when levelCurrent is the mode's own
    // variable it sees the level being left.
    if (IsScoreInWeekUnlock()) {
      if (scoreInWeek) scoreInWeek->SetValue(scoreInWeek->GetValue() + 1);
      for (auto& weekly : weeklyScores)
        if (weekly) weekly->Increase(1);
    }
    mode->SetLevelCurrent(mode->LevelCurrent() + 1);
    const int32_t n = mode->LevelCurrent();
    // With the next asset at hand the window only shifts. From levels 4, 5 and 6, advancing makes
    // 5 the previous and 6 the current level, and only 7 is loaded.
    if (nextLevel) {
      preLevel = currentLevel_;
      currentLevel_ = nextLevel;
      // The next slot stays empty until its own load answers, so a second advance before then
      // loads the window instead of playing this level again under the new number.
      nextLevel.Reset();
      LoadNumber(n + 1, [this, n, then](LevelAsset* next) {
        // This single load does not raise loading_, so other requests can change the number
        // meanwhile. Level 7, asked for at level 6, is no longer the next level if the player has
        // reached 7, and the answer is then ignored.
        if (gameModeCurrent_ && gameModeCurrent_->LevelCurrent() == n) nextLevel = next;
        if (then) then();
      });
      return;
    }
    LoadCurrentLevel(then);
  });
}

void LevelLoadManager::BackLevelData() { BackLevelDataAsync({}); }

void LevelLoadManager::BackLevelDataAsync(std::function<void()> then) {
  RunOrWait([this, then] {
    GameModeData* mode = gameModeCurrent_.Get();
    if (!mode || mode->LevelCurrent() < 2) {
      if (then) then();
      return;
    }
    mode->PrevLevelData();
    const int32_t n = mode->LevelCurrent();
    // The mirror of advancing: from levels 4, 5 and 6, going back makes 5 the next and 4 the
    // current level, and 3 is loaded. At level 1 there is nothing before it to load.
    if (preLevel) {
      nextLevel = currentLevel_;
      currentLevel_ = preLevel;
      preLevel.Reset();
      if (n < 2) {
        if (then) then();
        return;
      }
      LoadNumber(n - 1, [this, n, then](LevelAsset* pre) {
        if (gameModeCurrent_ && gameModeCurrent_->LevelCurrent() == n) preLevel = pre;
        if (then) then();
      });
      return;
    }
    LoadCurrentLevel(then);
  });
}

void LevelLoadManager::PlayLevelCurrent() { PlayLevelAsync(0); }

void LevelLoadManager::PlayLevel(int32_t level) { PlayLevelAsync(level); }

void LevelLoadManager::PlayLevelAsync(int32_t level, std::function<void()> then) {
  RunOrWait([this, level, then] {
    GameModeData* mode = gameModeCurrent_.Get();
    if (!mode) {
      spdlog::error("[LevelLoadManager] no current mode; nothing to play");
      if (then) then();
      return;
    }
    bool changed = false;
    if (level != 0) {
      // Numbers outside the range are moved to its nearest end, so -3 plays level 1.
      const int32_t n = std::clamp(level, 1, GameModeData::kMaxLevelNumber);
      changed = mode->LevelCurrent() != n;
      mode->SetLevelCurrent(n);
    }
    mode->OnPlayLevel();
    // `play` reads currentLevel_ when it runs, not when it is made, so after a load it raises the
    // new asset. That asset may be nullptr if the load failed.
    auto play = [this, then] {
      if (playLevelEvent) playLevelEvent->Raise(currentLevel_.Get());
      if (then) then();
    };
    // A changed number makes the window stale, and an empty current slot is worth another try. In
    // other cases the level starts at once.
    if (changed || !currentLevel_) LoadCurrentLevel(play);
    else play();
  });
}

std::string LevelLoadManager::GetMappedLevelName(int32_t levelId) const {
  return gameModeCurrent_ ? gameModeCurrent_->GetMappedLevelName(levelId) : std::to_string(levelId);
}

bool LevelLoadManager::IsScoreInWeekUnlock() const {
  // The weekly score stays locked unless both variables are assigned. Reaching the unlock level
  // exactly is enough.
  if (!levelCurrent || !levelWeekUnlock) return false;
  return levelCurrent->GetValue() >= levelWeekUnlock->GetValue();
}

void LevelLoadManager::Reflect(engine::TypeBuilder<LevelLoadManager>& t) {
  t.Base<SceneEntity>();
  t.Field("source", &LevelLoadManager::source)
      .Field("playLevelEvent", &LevelLoadManager::playLevelEvent)
      .Field("playLevelByIndexEvent", &LevelLoadManager::playLevelByIndexEvent)
      .Field("onLevelLoadCompleteEvent", &LevelLoadManager::onLevelLoadCompleteEvent)
      .Field("onReloadEvent", &LevelLoadManager::onReloadEvent)
      .Field("scoreInWeek", &LevelLoadManager::scoreInWeek)
      .Field("weeklyScores", &LevelLoadManager::weeklyScores)
      .Field("levelWeekUnlock", &LevelLoadManager::levelWeekUnlock)
      .Field("levelCurrent", &LevelLoadManager::levelCurrent)
      .Field("playLevelCurrentEvent", &LevelLoadManager::playLevelCurrentEvent)
      .Field("nextLevelDataEvent", &LevelLoadManager::nextLevelDataEvent)
      .Field("backLevelDataEvent", &LevelLoadManager::backLevelDataEvent);
}

// ---- instance ----

void LevelInstance::Initialize() {
  SceneEntity::Initialize();
  if (playLevelEvent && !SubscribedUntilDestroy())
    KeepUntilDestroy(playLevelEvent->AddListener(PlayLevelEvent::TypedCallback::Bind<&LevelInstance::OnPlayLevel>(this)));
}


engine::GameObject* LevelInstance::Current() const {
  engine::GameObject* r = root.Get();
  if (!r) return nullptr;
  // Searches from the last child backwards and skips destroyed copies, which can stay in the list
  // for the rest of the frame.
  for (auto it = r->children().rbegin(); it != r->children().rend(); ++it)
    if (!(*it)->IsDestroyed()) return it->get();
  return nullptr;
}

void LevelInstance::OnPlayLevel(LevelAsset* const& level) {
  if (!level) {
    spdlog::error("[LevelInstance] the level asset is missing; the level on screen stays");
    return;
  }
  engine::GameObject* r = root.Get();
  if (!r) r = gameObject();
  // The old copy stops listening at once (its destruction waits for the end of the frame).
  const auto& kids = r->children();
  // The index is lowered inside the condition, so the unsigned value is never used after passing
  // zero: three children are visited as 2, 1, 0, and an empty list ends at once.
  for (size_t i = kids.size(); i-- > 0;) {
    engine::GameObject* child = kids[i].get();
    if (child->IsDestroyed()) continue;
    child->SetActive(false);
    engine::Destroy(child);
  }
  if (!level->Instantiate(r->scene(), r)) spdlog::error("[LevelInstance] level {} could not be built", level->prefabKey);
}

void LevelInstance::Reflect(engine::TypeBuilder<LevelInstance>& t) {
  t.Base<SceneEntity>();
  t.Field("playLevelEvent", &LevelInstance::playLevelEvent).Field("root", &LevelInstance::root);
}

}  // namespace game
