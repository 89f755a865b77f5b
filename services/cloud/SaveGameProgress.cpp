/*
 * Carries the player's progress between the local store and the cloud, in two halves joined by
 * events. The handle wraps the store's text in a one-field document and raises a key request; the
 * manager hears it and runs the cloud operation. The result returns through the callback inside
 * the request, and for a load it ends in ApplyDocument. The manager runs its operations one at a
 * time from a queue, so a load queued after a save starts when that save has finished. A cloud
 * copy replaces local progress only after it has passed the checks and a backup was written.
 */
#include "services/cloud/SaveGameProgress.h"

#include <spdlog/spdlog.h>

#include "engine/io/Files.h"
#include "framework/data/Data.h"
#include "framework/data/FileDataService.h"
#include "services/iap/StoreBackends.h"

namespace game {

// ---- handle ----

void SaveGameProgressHandle::Initialize() {
  SceneEntity::Initialize();
  // Both events are optional; one that is not set just leaves that direction unserved. The
  // listeners capture `this`, which is why CleanUp resets the subscriptions.
  if (saveGameProgressEvent)
    saveSubscription_ = saveGameProgressEvent->Listen([this](const GameStatusInfo& info) { OnSaveGameProgress(info); });
  if (loadGameProgressEvent)
    loadSubscription_ = loadGameProgressEvent->Listen([this](const GameStatusInfo& info) { OnLoadGameProgress(info); });
}

void SaveGameProgressHandle::CleanUp() {
  SceneEntity::CleanUp();
  saveSubscription_.Reset();
  loadSubscription_.Reset();
}

// An unset name asset gives an empty key, and both request handlers treat that as not configured.
std::string SaveGameProgressHandle::Key() { return keyDataName ? keyDataName->GetValue() : std::string(); }

// The store's text is embedded as a string, not as nested JSON: {"a":1} becomes
// {"fileData":"{\"a\":1}"}.
std::string GameDataJson::ToText() const { return nlohmann::json{{"fileData", fileData}}.dump(); }

std::optional<GameDataJson> GameDataJson::FromText(const std::string& text) {
  // With exceptions switched off, malformed text comes back as a discarded value, which the next
  // line tests.
  auto document = nlohmann::json::parse(text, nullptr, false);
  if (document.is_discarded() || !document.is_object()) return std::nullopt;
  auto field = document.find("fileData");
  // The shape is strict: {"fileData":"x","v":1} has two fields and is refused.
  if (document.size() != 1 || field == document.end() || !field->is_string()) return std::nullopt;
  return GameDataJson{field->get<std::string>()};
}

std::string SaveGameProgressHandle::BuildDocument() { return GameDataJson{Data::Get()}.ToText(); }

namespace {
const char* kBackupStem = "progress_before_cloud_load";
const char* kBackupExt = ".bak";
constexpr int kBackupsKept = 3;
}  // namespace

std::string SaveGameProgressHandle::BackupPath() {
  auto all = engine::ListBackups(engine::DataFolder::File(kBackupStem), kBackupExt);
  return all.empty() ? std::string() : all.back();
}

std::vector<std::string> SaveGameProgressHandle::BackupPaths() {
  return engine::ListBackups(engine::DataFolder::File(kBackupStem), kBackupExt);
}

void SaveGameProgressHandle::OnSaveGameProgress(const GameStatusInfo& info) {
  // This helper refers to `info` and serves only the early exits. The callback sent with the
  // request takes its own copy of onStatus, since the answer may come after `info` is gone.
  auto status = [&info](bool ok) {
    if (info.onStatus) info.onStatus(ok);
  };
  std::string key = Key();
  if (!saveKeyProgressEvent || key.empty()) {
    spdlog::error("[SaveGameProgress] save: no key or no save request event configured");
    return status(false);
  }
  std::string document;
  try {
    document = BuildDocument();
  } catch (const std::exception& e) {
    spdlog::error("[SaveGameProgress] save: the store cannot be exported: {}", e.what());
    return status(false);
  }
  // ApplyDocument applies the same limit, so a document too large to be loaded back is never sent.
  // The size is that of the wrapped text, escapes included; exactly the limit is accepted.
  if (document.size() > kMaxDocumentBytes) {
    spdlog::error("[SaveGameProgress] save: the progress is {} bytes, more than the cloud copy may hold", document.size());
    return status(false);
  }
  // Counted before the request is raised, so a load already under way notices this save whether or
  // not it succeeds later.
  ++saves_;
  saveKeyProgressEvent->Raise(SaveKeyProgressInfo{key, std::move(document), [onStatus = info.onStatus](bool ok) {
                                                    if (onStatus) onStatus(ok);
                                                  }});
}

void SaveGameProgressHandle::OnLoadGameProgress(const GameStatusInfo& info) {
  std::string key = Key();
  if (!loadKeyProgressEvent || key.empty()) {
    spdlog::error("[SaveGameProgress] load: no key or no load request event configured");
    if (info.onStatus) info.onStatus(false);
    return;
  }
  // Remembers how many saves had been asked for. If this is 4 and a save raises the count to 5
  // before the answer comes, the loaded copy is older than the player's wish and is dropped.
  uint64_t savesAtRequest = saves_;
  loadKeyProgressEvent->Raise(LoadKeyProgressInfo{
      key, [this, life = std::weak_ptr<int>(life_), savesAtRequest, onStatus = info.onStatus](
               bool ok, const std::optional<std::string>& text) {
        bool applied = false;
        // This test must come first: the branches below use saves_ and ApplyDocument, which belong
        // to the handle.
        if (life.expired()) {
          spdlog::warn("[SaveGameProgress] load answered after the handle went; not applied");
        } else if (!ok) {
          spdlog::error("[SaveGameProgress] load failed; the local progress is unchanged");
        } else if (!text || text->empty()) {
          spdlog::warn("[SaveGameProgress] there is no cloud copy to load");
        } else if (saves_ != savesAtRequest) {
          spdlog::warn("[SaveGameProgress] a newer save was asked for while loading; the older copy is not applied");
        } else {
          applied = ApplyDocument(*text);
        }
        // True means the local progress was really replaced; a load that worked but found no cloud
        // copy reports false.
        if (onStatus) onStatus(applied);
      }});
}

namespace {
// A new time-stamped copy of the player's progress as it is now; the three newest are kept.
std::optional<std::string> BackUpLocalProgress() {
  try {
    Data::Save();  // the file then holds what the player has now
  } catch (const std::exception&) {
  }
  std::string bytes;
  // Only the file-backed service has a path to read from. With another service, or when the read
  // gives nothing, the text is taken from Data::Get instead.
  if (auto* file = dynamic_cast<FileDataService*>(Data::Service())) {
    engine::FileRead read = engine::ReadFileSafe(file->path(), engine::file_caps::kProgress);
    if (read.ok()) bytes = std::move(read.text);
  }
  if (bytes.empty()) bytes = Data::Get();
  return engine::WriteBackup(engine::DataFolder::File(kBackupStem), kBackupExt, bytes, kBackupsKept);
}
}  // namespace

bool SaveGameProgressHandle::ApplyDocument(const std::string& text) {
  if (!Data::IsInitialized()) {
    spdlog::error("[SaveGameProgress] no progress store to load into");
    return false;
  }
  // The copy is checked whole before anything on the device changes.
  if (text.size() > kMaxDocumentBytes) {
    spdlog::error("[SaveGameProgress] the cloud copy is {} bytes, more than {}; refused", text.size(), kMaxDocumentBytes);
    return false;
  }
  nlohmann::json document;
  std::string error;
  if (!engine::ParseJson(text, document, error) || !document.is_object()) {
    // The reason is appended in brackets only when there is one.
    spdlog::error("[SaveGameProgress] the cloud copy is not a JSON object{}; refused", error.empty() ? "" : " (" + error + ")");
    return false;
  }
  auto field = document.find("fileData");
  // The same shape test as in GameDataJson::FromText, made here on the parsed document so that
  // each refusal has its own message.
  if (document.size() != 1 || field == document.end() || !field->is_string()) {
    spdlog::error("[SaveGameProgress] the cloud copy has no progress text; refused");
    return false;
  }
  // A reference into `document`, which therefore has to stay unchanged until the store has taken
  // the text.
  const std::string& fileData = field->get_ref<const std::string&>();
  FileDataService::Map store;
  bool isNull = false;
  // Parsed only as a test. The resulting map is not used further; Data::Update below gets the text
  // itself.
  if (!FileDataService::Parse(fileData, store, isNull, error)) {
    spdlog::error("[SaveGameProgress] the progress in the cloud copy is not a valid store ({}); refused", error);
    return false;
  }
  // Only now is the player's own progress kept aside, under a new name.
  auto backup = BackUpLocalProgress();
  // Without a backup the player could not get the replaced progress back, so a failed one ends the
  // load before the store is touched.
  if (!backup) {
    spdlog::error("[SaveGameProgress] the local progress could not be backed up; the cloud copy is not applied");
    return false;
  }
  // If the store refuses, the backup just written stays on the device.
  if (!Data::Update(fileData)) {
    spdlog::error("[SaveGameProgress] the progress store refused the cloud copy; the local progress is unchanged");
    return false;
  }
  spdlog::info("[SaveGameProgress] the progress was replaced by the cloud copy (previous copy kept in {})", *backup);
  return true;
}

void SaveGameProgressHandle::Reflect(engine::TypeBuilder<SaveGameProgressHandle>& t) {
  t.Base<SceneEntity>();
  // The strings are the names the fields are registered under. They are separate from the member
  // names, so renaming a member does not change them.
  t.Field("keyDataName", &SaveGameProgressHandle::keyDataName)
      .Field("saveKeyProgressEvent", &SaveGameProgressHandle::saveKeyProgressEvent)
      .Field("loadKeyProgressEvent", &SaveGameProgressHandle::loadKeyProgressEvent)
      .Field("saveGameProgressEvent", &SaveGameProgressHandle::saveGameProgressEvent)
      .Field("loadGameProgressEvent", &SaveGameProgressHandle::loadGameProgressEvent);
}

// ---- manager ----

void SaveGameProgressManager::Start() {
  // Made before the subscriptions, because a request that finds no provider is answered with
  // false. The provider keeps a reference to the game services, which must outlive it.
  _cloudSaveProvider = std::make_unique<CloudSaveProvider>(StoreBackends::GameServices());
  if (saveKeyProgressEvent)
    saveSubscription_ = saveKeyProgressEvent->Listen([this](const SaveKeyProgressInfo& i) { OnSaveKey(i); });
  if (loadKeyProgressEvent)
    loadSubscription_ = loadKeyProgressEvent->Listen([this](const LoadKeyProgressInfo& i) { OnLoadKey(i); });
  if (findKeyProgressEvent)
    findSubscription_ = findKeyProgressEvent->Listen([this](const FindKeyProgressInfo& i) { OnFindKey(i); });
  // A new provider starts with an empty list, so the first request has to fetch again.
  _isFetched = false;
  AuthenticationServiceSingin::Initialize();
}

void SaveGameProgressManager::OnSaveKey(const SaveKeyProgressInfo& info) { SaveGame(info.key, info.value, info.onSaved); }
void SaveGameProgressManager::OnLoadKey(const LoadKeyProgressInfo& info) { LoadSavedGame(info.key, info.onLoaded); }
void SaveGameProgressManager::OnFindKey(const FindKeyProgressInfo& info) { GetInfo(info.key, info.onFinded); }

void SaveGameProgressManager::Update() { AuthenticationServiceSingin::OnUpdate(); }

void SaveGameProgressManager::OnDestroy() {
  // Subscriptions go first so that no new request can arrive while the queue and the provider are
  // taken down.
  saveSubscription_.Reset();
  loadSubscription_.Reset();
  findSubscription_.Reset();
  queue_.clear();
  _cloudSaveProvider.reset();
}

void SaveGameProgressManager::Enqueue(Step step) {
  queue_.push_back(std::move(step));
  // On an idle queue the step starts at once, inside this call.
  if (!running_) RunNext();
}

void SaveGameProgressManager::RunNext() {
  if (queue_.empty()) {
    running_ = false;
    return;
  }
  running_ = true;
  // The step is taken off the queue before it runs, because it may finish at once or add further
  // steps, and both change the queue.
  Step step = std::move(queue_.front());
  queue_.pop_front();
  // Each step must call this exactly once. Without the call the queue stands still; a second call
  // would let two operations overlap.
  step([this, life = std::weak_ptr<int>(life_)] {
    if (!life.expired()) RunNext();
  });
}

void SaveGameProgressManager::CheckCloudSaveFeatched(std::function<void(bool)> then) {
  // There is no provider before Start and after OnDestroy; requests then fail instead of reaching
  // a null pointer.
  if (!_cloudSaveProvider) return then(false);
  if (_isFetched) return then(true);
  RefreshSavedGames(std::move(then));
}

void SaveGameProgressManager::RefreshSavedGames(std::function<void(bool)> then) {
  // This first fetch also signs the player in. The plain `this` rests on the manager owning the
  // provider, whose callbacks stop once it is destroyed.
  _cloudSaveProvider->FetchAllAsync(nullptr, [this, then](const CloudResult& r, const std::vector<CloudMetadataPtr>&) {
    if (r.ok) {
      _isFetched = true;
      spdlog::info("[SaveGameProgress] cloud save provider initialized successfully.");
      spdlog::info("[SaveGameProgress] Fetched existing games");
    } else {
      spdlog::error("[SaveGameProgress] failed to initialize cloud save provider: {}", r.error);
    }
    then(r.ok);  // a failure is tried again by the next request
  });
}

void SaveGameProgressManager::SaveGame(const std::string& keyName, const std::string& keyValue, std::function<void(bool)> onSaved) {
  // Key and value are copied into the step, which may wait behind others long after the caller's
  // strings are gone.
  Enqueue([this, keyName, keyValue, onSaved](std::function<void()> next) {
    CheckCloudSaveFeatched([this, keyName, keyValue, onSaved, next](bool ready) {
      auto finish = [onSaved, next](bool ok) {
        // The caller is told before the queue moves on. A request made from inside onSaved finds
        // running_ still true and is queued, so it does not start in the middle of this step.
        if (onSaved) onSaved(ok);
        next();
      };
      if (!ready) return finish(false);
      _cloudSaveProvider->SaveTextAsync(keyName, keyValue, nullptr, nullptr, [keyName, finish](const CloudResult& r, CloudMetadataPtr) {
        if (r.ok) spdlog::info("[SaveGameProgress] Game saved: {}", keyName);
        else spdlog::error("[SaveGameProgress] saving {} failed: {}", keyName, r.error);
        finish(r.ok);
      });
    });
  });
}

void SaveGameProgressManager::LoadSavedGame(const std::string& keyName,
                                            std::function<void(bool, const std::optional<std::string>&)> onLoaded) {
  Enqueue([this, keyName, onLoaded](std::function<void()> next) {
    CheckCloudSaveFeatched([this, keyName, onLoaded, next](bool ready) {
      auto finish = [onLoaded, next](bool ok, const std::optional<std::string>& text) {
        if (onLoaded) onLoaded(ok, text);
        next();
      };
      if (!ready) return finish(false, std::nullopt);
      // For a key that does not exist this answers ok without text, which the handle reports as no
      // cloud copy rather than as a failed load.
      ICloudSaveProviderExtensions::LoadTextAsync(*_cloudSaveProvider, keyName, nullptr,
                                                  [keyName, finish](const CloudResult& r, const std::optional<std::string>& text) {
                                                    if (r.ok) spdlog::info("[SaveGameProgress] Game loaded: {}", keyName);
                                                    else spdlog::error("[SaveGameProgress] loading {} failed: {}", keyName, r.error);
                                                    finish(r.ok, r.ok ? text : std::nullopt);
                                                  });
    });
  });
}

void SaveGameProgressManager::GetInfo(const std::string& keyName, std::function<void(bool, CloudMetadataPtr)> onFinded) {
  Enqueue([this, keyName, onFinded](std::function<void()> next) {
    CheckCloudSaveFeatched([this, keyName, onFinded, next](bool ready) {
      auto finish = [onFinded, next](bool ok, CloudMetadataPtr m) {
        if (onFinded) onFinded(ok, std::move(m));
        next();
      };
      if (!ready) return finish(false, nullptr);
      _cloudSaveProvider->FindAsync(keyName, nullptr, [keyName, finish](const CloudResult& r, CloudMetadataPtr m) {
        if (r.ok) spdlog::info("[SaveGameProgress] find: {}", keyName);
        else spdlog::error("[SaveGameProgress] finding {} failed: {}", keyName, r.error);
        // An ok answer with null metadata means the search worked and the key is not there.
        finish(r.ok, r.ok ? m : nullptr);
      });
    });
  });
}

void SaveGameProgressManager::DeleteGame(const std::string& keyName, std::function<void(bool)> onDeleted) {
  Enqueue([this, keyName, onDeleted](std::function<void()> next) {
    CheckCloudSaveFeatched([this, keyName, onDeleted, next](bool ready) {
      auto finish = [onDeleted, next](bool ok) {
        if (onDeleted) onDeleted(ok);
        next();
      };
      if (!ready) return finish(false);
      // The extra flag is ignored because CloudSaveProvider sets it to the same value as r.ok.
      _cloudSaveProvider->DeleteAsync(keyName, nullptr, [keyName, finish](const CloudResult& r, bool) {
        if (r.ok) spdlog::info("[SaveGameProgress] deleted: {}", keyName);
        else spdlog::error("[SaveGameProgress] deleting {} failed: {}", keyName, r.error);
        finish(r.ok);
      });
    });
  });
}

void SaveGameProgressManager::Reflect(engine::TypeBuilder<SaveGameProgressManager>& t) {
  // The save and load events have to be the same objects the handle raises; otherwise its requests
  // reach no listener here.
  t.Field("saveKeyProgressEvent", &SaveGameProgressManager::saveKeyProgressEvent)
      .Field("loadKeyProgressEvent", &SaveGameProgressManager::loadKeyProgressEvent)
      .Field("findKeyProgressEvent", &SaveGameProgressManager::findKeyProgressEvent);
}

}  // namespace game
