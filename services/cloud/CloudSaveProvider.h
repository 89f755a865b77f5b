#pragma once
// Named blobs of the player's data in the game services' per-player cloud storage. The provider
// signs in on first use, and again on a later request when that sign-in failed; it keeps a list
// of the keys the backend holds, refreshed on a miss and kept current by its own saves and
// deletes. Every operation answers exactly once, with a result that says whether it worked.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/gameservices/GameServices.h"
#include "services/auth/Authentication.h"

namespace game {

class ICloudSaveGameMetadata {
 public:
  virtual ~ICloudSaveGameMetadata() = default;
  virtual const std::string& Name() const = 0;
  virtual const std::optional<std::string>& Description() const = 0;
  /// Seconds since the epoch, when the backend gave a time.
  virtual std::optional<int64_t> LastModifiedTimestamp() const = 0;
};
using CloudMetadataPtr = std::shared_ptr<const ICloudSaveGameMetadata>;

class CloudSaveSlotMetadata final : public ICloudSaveGameMetadata {
 public:
  explicit CloudSaveSlotMetadata(platform::CloudKey record) : SavedGameMetadata(std::move(record)) {}
  platform::CloudKey SavedGameMetadata;
  const std::string& Name() const override { return SavedGameMetadata.key; }
  const std::optional<std::string>& Description() const override { return kNoDescription; }
  std::optional<int64_t> LastModifiedTimestamp() const override;
  const std::string& WriteLock() const { return SavedGameMetadata.writeLock; }

 private:
  static inline const std::optional<std::string> kNoDescription;
};

struct CloudSaveGameMetadataUpdate {
  std::optional<std::string> Description;
};

/// How a cloud operation ended; `error` says why when it failed.
struct CloudResult {
  bool ok = false;
  std::string error;
  static CloudResult Ok() { return {true, {}}; }
  static CloudResult Fail(std::string why) { return {false, std::move(why)}; }
};

class ICloudSaveProvider {
 public:
  using InitDone = std::function<void()>;
  using ListDone = std::function<void(const CloudResult&, const std::vector<CloudMetadataPtr>&)>;
  using FindDone = std::function<void(const CloudResult&, CloudMetadataPtr)>;
  using BytesDone = std::function<void(const CloudResult&, const std::optional<platform::Bytes>&)>;
  using TextDone = std::function<void(const CloudResult&, const std::optional<std::string>&)>;
  using DeleteDone = std::function<void(const CloudResult&, bool)>;

  virtual ~ICloudSaveProvider() = default;
  virtual bool IsCloudSaveInitialized() const = 0;
  virtual void InitializeAsync(InitDone done) = 0;
  virtual void FetchAllAsync(CancellationToken cancel, ListDone done) = 0;
  virtual void FindAsync(const std::string& name, CancellationToken cancel, FindDone done) = 0;
  virtual void LoadBytesAsync(CloudMetadataPtr metadata, CancellationToken cancel, BytesDone done) = 0;
  /// The bytes as text; a missing value stays missing.
  void LoadTextAsync(CloudMetadataPtr metadata, CancellationToken cancel, TextDone done);
  virtual void SaveBytesAsync(const std::string& name, const platform::Bytes& bytes,
                              const CloudSaveGameMetadataUpdate* metadata, CancellationToken cancel, FindDone done) = 0;
  void SaveTextAsync(const std::string& name, const std::string& text, const CloudSaveGameMetadataUpdate* metadata,
                     CancellationToken cancel, FindDone done);
  virtual void DeleteAsync(const std::string& name, CancellationToken cancel, DeleteDone done) = 0;
};

/// Operations by key name, for any provider.
struct ICloudSaveProviderExtensions {
  static void LoadBytesAsync(ICloudSaveProvider& provider, const std::string& name, CancellationToken cancel,
                             ICloudSaveProvider::BytesDone done);
  static void LoadTextAsync(ICloudSaveProvider& provider, const std::string& name, CancellationToken cancel,
                            ICloudSaveProvider::TextDone done);
  /// Overwrites the fields of `target` that the stored JSON object has; `done` gets false when the
  /// text is missing or not a JSON object (target untouched).
  static void LoadJsonOverwriteAsync(ICloudSaveProvider& provider, const std::string& name, nlohmann::json& target,
                                     CancellationToken cancel, std::function<void(const CloudResult&)> done);
  static void SaveJsonAsync(ICloudSaveProvider& provider, const std::string& name, const nlohmann::json& source,
                            const CloudSaveGameMetadataUpdate* metadata, CancellationToken cancel,
                            ICloudSaveProvider::FindDone done);
};

class CloudSaveProvider final : public ICloudSaveProvider {
 public:
  explicit CloudSaveProvider(platform::IGameServices& services);
  ~CloudSaveProvider() override;

  bool IsCloudSaveInitialized() const override { return initialized_; }
  void InitializeAsync(InitDone done) override;
  void FetchAllAsync(CancellationToken cancel, ListDone done) override;
  void FindAsync(const std::string& name, CancellationToken cancel, FindDone done) override;
  void LoadBytesAsync(CloudMetadataPtr metadata, CancellationToken cancel, BytesDone done) override;
  void SaveBytesAsync(const std::string& name, const platform::Bytes& bytes, const CloudSaveGameMetadataUpdate* metadata,
                      CancellationToken cancel, FindDone done) override;
  void DeleteAsync(const std::string& name, CancellationToken cancel, DeleteDone done) override;

 private:
  /// Runs `then` once signed in; fails `fail` with "Provider not initialized." when the sign-in
  /// (tried again when an earlier one failed) does not succeed.
  void CheckCloudSaveInitialized(std::function<void()> then, std::function<void(const CloudResult&)> fail);
  void List(CancellationToken cancel, ListDone done);
  CloudMetadataPtr Cached(const std::string& name) const;
  void Remember(const platform::CloudKey& key);

  platform::IGameServices& services_;
  bool initialized_ = false;
  bool listed_ = false;
  std::vector<CloudMetadataPtr> savedGames_;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace game
