#pragma once
// The player's whole progress store copied to the cloud and back. SaveGameProgressHandle turns
// "save / load the progress" into a request for one cloud key; SaveGameProgressManager owns the
// cloud save provider and answers key requests one at a time, in the order they came. A cloud copy
// is untrusted input: it is size-capped, parsed strictly, and only swapped in after the local file
// has been backed up; a load that a later save overtook is not applied. Every request is
// answered, false on any failure.
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/FieldTypes.h"
#include "framework/entity/SceneEntity.h"
#include "framework/events/GameEvents.h"
#include "framework/runner/Subscription.h"
#include "framework/variables/Variables.h"
#include "services/cloud/CloudSaveProvider.h"

namespace game {

struct GameStatusInfo {
  std::function<void(bool ok)> onStatus;
};
struct SaveKeyProgressInfo {
  std::string key;
  std::string value;
  std::function<void(bool ok)> onSaved;
};
struct LoadKeyProgressInfo {
  std::string key;
  /// ok false: the load failed; ok with no text: nothing is stored under the key.
  std::function<void(bool ok, const std::optional<std::string>& text)> onLoaded;
};
struct FindKeyProgressInfo {
  std::string key;
  /// ok false: the look-up failed; ok with null: nothing is stored under the key.
  std::function<void(bool ok, CloudMetadataPtr metadata)> onFinded;
};

/// The cloud document: the whole progress store as its JSON text, written as {"fileData": "..."}.
struct GameDataJson {
  std::string fileData;
  /// The document's text.
  std::string ToText() const;
  /// The document in `text`; nothing unless it is an object holding exactly one text "fileData".
  static std::optional<GameDataJson> FromText(const std::string& text);
};

class GameStatusEvent : public GameEventBase<GameStatusInfo> {};
class SaveKeyProgressEvent : public GameEventBase<SaveKeyProgressInfo> {};
class LoadKeyProgressEvent : public GameEventBase<LoadKeyProgressInfo> {};
class FindKeyProgressEvent : public GameEventBase<FindKeyProgressInfo> {};

class SaveGameProgressHandle : public SceneEntity {
 public:
  /// Largest cloud document taken in or sent out.
  static constexpr size_t kMaxDocumentBytes = 1 << 20;

  engine::AssetRef<StringVariable> keyDataName;
  engine::AssetRef<SaveKeyProgressEvent> saveKeyProgressEvent;
  engine::AssetRef<LoadKeyProgressEvent> loadKeyProgressEvent;
  engine::AssetRef<GameStatusEvent> saveGameProgressEvent;
  engine::AssetRef<GameStatusEvent> loadGameProgressEvent;

  void Initialize() override;
  void CleanUp() override;
  void OnSaveGameProgress(const GameStatusInfo& info);
  void OnLoadGameProgress(const GameStatusInfo& info);

  /// The cloud document for the current store: {"fileData": "<store json>"}.
  static std::string BuildDocument();
  /// Checks a cloud document, then backs the local progress up and replaces the store with it. False
  /// (store and backups untouched) for anything that is not a document of a valid progress store.
  static bool ApplyDocument(const std::string& text);
  /// The newest copy of the local progress kept before a cloud copy replaced it ("" when none). Each
  /// applied copy keeps a new time-stamped one; the three newest stay.
  static std::string BackupPath();
  /// Every such copy, oldest first.
  static std::vector<std::string> BackupPaths();

  static void Reflect(engine::TypeBuilder<SaveGameProgressHandle>& t);

 private:
  std::string Key();
  uint64_t saves_ = 0;  // save requests made; a load answered after a newer save is not applied
  Subscription saveSubscription_;
  Subscription loadSubscription_;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

class SaveGameProgressManager : public engine::Component {
 public:
  engine::AssetRef<SaveKeyProgressEvent> saveKeyProgressEvent;
  engine::AssetRef<LoadKeyProgressEvent> loadKeyProgressEvent;
  engine::AssetRef<FindKeyProgressEvent> findKeyProgressEvent;
  std::unique_ptr<ICloudSaveProvider> _cloudSaveProvider;
  bool _isFetched = false;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void SaveGame(const std::string& keyName, const std::string& keyValue, std::function<void(bool)> onSaved);
  void LoadSavedGame(const std::string& keyName, std::function<void(bool, const std::optional<std::string>&)> onLoaded);
  void GetInfo(const std::string& keyName, std::function<void(bool, CloudMetadataPtr)> onFinded);
  void DeleteGame(const std::string& keyName, std::function<void(bool)> onDeleted = {});
  /// Requests waiting behind the one that runs.
  size_t QueuedRequests() const { return queue_.size(); }

  static void Reflect(engine::TypeBuilder<SaveGameProgressManager>& t);

 private:
  using Step = std::function<void(std::function<void()> next)>;
  /// Runs requests one after another.
  void Enqueue(Step step);
  void RunNext();
  /// Signs in and lists the keys once; `then` gets whether the provider is usable.
  void CheckCloudSaveFeatched(std::function<void(bool)> then);
  /// Lists the saved games; `_isFetched` turns true when the listing succeeds.
  void RefreshSavedGames(std::function<void(bool)> then);
  void OnSaveKey(const SaveKeyProgressInfo& info);
  void OnLoadKey(const LoadKeyProgressInfo& info);
  void OnFindKey(const FindKeyProgressInfo& info);

  std::deque<Step> queue_;
  bool running_ = false;
  Subscription saveSubscription_, loadSubscription_, findSubscription_;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace game
