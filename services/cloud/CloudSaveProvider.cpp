/*
 * Moves named blobs between the game and the per-player cloud storage, with sign-in as a gate in
 * front of each backend request. JSON helpers build on the text ones, and those on the byte ones,
 * so only byte operations reach the services. The operations share one list of known keys: List
 * rebuilds it, Remember and DeleteAsync patch it, and Cached reads it. Callbacks from the services
 * hold a weak reference to life_ and stop there once the provider is gone. Cancellation is looked
 * at after the backend has answered, so it changes the result given, not the request sent.
 */
#include "services/cloud/CloudSaveProvider.h"

#include <spdlog/spdlog.h>

#include "engine/io/Files.h"

namespace game {

namespace {
constexpr const char* kPrefix = "[Cloud Save] ";
// A null token means the operation cannot be cancelled.
bool Cancelled(const CancellationToken& cancel) { return cancel && cancel->IsCancelled(); }
CloudResult CancelledResult() { return CloudResult::Fail("[Cloud Save] cancelled"); }
// The colon and message are added only when the backend sent one; with an empty message the text
// ends at the error name.
CloudResult BackendFailure(const platform::ServiceResult& r) {
  return CloudResult::Fail(std::string(kPrefix) + platform::ServiceErrorName(r.error) + (r.message.empty() ? "" : ": " + r.message));
}
}  // namespace

std::optional<int64_t> CloudSaveSlotMetadata::LastModifiedTimestamp() const {
  // Zero and negative times count as "no time given", so callers never see them as a date in 1970.
  if (SavedGameMetadata.modifiedAt <= 0) return std::nullopt;
  return SavedGameMetadata.modifiedAt;
}

void ICloudSaveProvider::LoadTextAsync(CloudMetadataPtr metadata, CancellationToken cancel, TextDone done) {
  LoadBytesAsync(std::move(metadata), std::move(cancel), [done](const CloudResult& r, const std::optional<platform::Bytes>& b) {
    if (!done) return;
    // Bytes are copied as they are, with no encoding check. An empty blob becomes an empty string,
    // which stays distinct from a missing value.
    if (b) done(r, std::string(b->begin(), b->end()));
    else done(r, std::nullopt);
  });
}

void ICloudSaveProvider::SaveTextAsync(const std::string& name, const std::string& text,
                                       const CloudSaveGameMetadataUpdate* metadata, CancellationToken cancel, FindDone done) {
  SaveBytesAsync(name, platform::Bytes(text.begin(), text.end()), metadata, std::move(cancel), std::move(done));
}

void ICloudSaveProviderExtensions::LoadBytesAsync(ICloudSaveProvider& provider, const std::string& name,
                                                  CancellationToken cancel, ICloudSaveProvider::BytesDone done) {
  // The provider is captured by reference and must live until the search has answered.
  provider.FindAsync(name, cancel, [&provider, cancel, done](const CloudResult& r, CloudMetadataPtr metadata) {
    // A key that does not exist arrives as an ok result with null metadata, so `done` can get ok
    // together with no value. Callers have to test both.
    if (!r.ok || !metadata) {
      if (done) done(r, std::nullopt);
      return;
    }
    provider.LoadBytesAsync(std::move(metadata), cancel, done);
  });
}

void ICloudSaveProviderExtensions::LoadTextAsync(ICloudSaveProvider& provider, const std::string& name,
                                                 CancellationToken cancel, ICloudSaveProvider::TextDone done) {
  provider.FindAsync(name, cancel, [&provider, cancel, done](const CloudResult& r, CloudMetadataPtr metadata) {
    if (!r.ok || !metadata) {
      if (done) done(r, std::nullopt);
      return;
    }
    provider.LoadTextAsync(std::move(metadata), cancel, done);
  });
}

void ICloudSaveProviderExtensions::LoadJsonOverwriteAsync(ICloudSaveProvider& provider, const std::string& name,
                                                          nlohmann::json& target, CancellationToken cancel,
                                                          std::function<void(const CloudResult&)> done) {
  // `target` is held by reference across the whole load, so it must outlive the call until `done`
  // runs.
  LoadTextAsync(provider, name, std::move(cancel), [&target, done](const CloudResult& r, const std::optional<std::string>& text) {
    if (!r.ok || !text) {
      // Here a missing key is turned into a failure, so that ok means the fields were really
      // copied.
      if (done) done(r.ok ? CloudResult::Fail(std::string(kPrefix) + "no value") : r);
      return;
    }
    nlohmann::json parsed;
    std::string error;
    if (!engine::ParseJson(*text, parsed, error) || !parsed.is_object()) {
      if (done) done(CloudResult::Fail(std::string(kPrefix) + "the value is not a JSON object"));
      return;
    }
    // A target of another kind, null for instance, is replaced by an empty object before the copy.
    if (!target.is_object()) target = nlohmann::json::object();
    // The merge is one level deep: {"a":1,"b":{"x":1}} overwritten by {"b":{"y":2}} gives
    // {"a":1,"b":{"y":2}}, so x is gone.
    for (auto& [k, v] : parsed.items()) target[k] = v;
    if (done) done(CloudResult::Ok());
  });
}

void ICloudSaveProviderExtensions::SaveJsonAsync(ICloudSaveProvider& provider, const std::string& name,
                                                 const nlohmann::json& source, const CloudSaveGameMetadataUpdate* metadata,
                                                 CancellationToken cancel, ICloudSaveProvider::FindDone done) {
  // The JSON is turned into text before the call returns, so `source` may change afterwards. Its
  // strings must be valid UTF-8, because dump throws otherwise.
  provider.SaveTextAsync(name, source.dump(), metadata, std::move(cancel), std::move(done));
}

CloudSaveProvider::CloudSaveProvider(platform::IGameServices& services) : services_(services) {}
CloudSaveProvider::~CloudSaveProvider() = default;

void CloudSaveProvider::InitializeAsync(InitDone done) {
  if (initialized_) {
    if (done) done();
    return;
  }
  // `done` carries no result; whoever needs the outcome reads initialized_ afterwards. The flag is
  // set only on success, which is what lets a later call sign in again.
  AuthenticationServiceSingin::SignIn(nullptr, [life = std::weak_ptr<int>(life_), this, done](bool ok) {
    if (life.expired()) return;
    if (ok) initialized_ = true;
    else spdlog::error("{}SignIn returned false", kPrefix);
    if (done) done();
  });
}

void CloudSaveProvider::CheckCloudSaveInitialized(std::function<void()> then, std::function<void(const CloudResult&)> fail) {
  // When already signed in, `then` runs inside this call, so a caller's callback may fire before
  // its request method returns.
  if (initialized_) return then();
  // A failed sign-in is tried again on the next request rather than ending cloud use for the run.
  InitializeAsync([this, then, fail] {
    if (initialized_) then();
    else fail(CloudResult::Fail(std::string(kPrefix) + "Provider not initialized."));
  });
}

void CloudSaveProvider::List(CancellationToken cancel, ListDone done) {
  services_.ListKeys([life = std::weak_ptr<int>(life_), this, cancel, done](const platform::ServiceResult& r,
                                                                          const std::vector<platform::CloudKey>& keys) {
    if (life.expired()) return;
    // On failure or cancellation the earlier list is kept and handed back with the error, and
    // listed_ stays as it was.
    if (!r.ok()) return done(BackendFailure(r), savedGames_);
    if (Cancelled(cancel)) return done(CancelledResult(), savedGames_);
    savedGames_.clear();
    for (const auto& k : keys) savedGames_.push_back(std::make_shared<CloudSaveSlotMetadata>(k));
    // Set even when the backend holds no keys, so an empty list is not fetched again by each
    // FetchAllAsync.
    listed_ = true;
    done(CloudResult::Ok(), savedGames_);
  });
}

void CloudSaveProvider::FetchAllAsync(CancellationToken cancel, ListDone done) {
  CheckCloudSaveInitialized(
      [this, cancel, done] {
        if (listed_) return done(CloudResult::Ok(), savedGames_);
        List(cancel, done);
      },
      [this, done](const CloudResult& r) { done(r, savedGames_); });
}

CloudMetadataPtr CloudSaveProvider::Cached(const std::string& name) const {
  for (const auto& m : savedGames_)
    if (m->Name() == name) return m;
  return nullptr;
}

void CloudSaveProvider::FindAsync(const std::string& name, CancellationToken cancel, FindDone done) {
  FetchAllAsync(cancel, [this, name, cancel, done](const CloudResult& r, const std::vector<CloudMetadataPtr>&) {
    if (!r.ok) return done(r, nullptr);
    // A hit needs no request. For an absent key the very first search asks the backend twice: once
    // to fill the list, once more after the miss.
    if (auto hit = Cached(name)) return done(r, hit);
    // Another device may have written the key since the list was taken: look again.
    List(cancel, [this, name, done](const CloudResult& again, const std::vector<CloudMetadataPtr>&) {
      // An ok result with null metadata says the key does not exist; a failed result says nothing
      // about it.
      done(again, again.ok ? Cached(name) : nullptr);
    });
  });
}

void CloudSaveProvider::LoadBytesAsync(CloudMetadataPtr metadata, CancellationToken cancel, BytesDone done) {
  if (!metadata) return done(CloudResult::Fail(std::string(kPrefix) + "no key given"), std::nullopt);
  CheckCloudSaveInitialized(
      [this, metadata, cancel, done] {
        services_.LoadBytes(metadata->Name(), [life = std::weak_ptr<int>(life_), cancel, done](
                                                  const platform::ServiceResult& r, const std::optional<platform::Bytes>& b) {
          if (life.expired()) return;
          if (!r.ok()) return done(BackendFailure(r), std::nullopt);
          if (Cancelled(cancel)) return done(CancelledResult(), std::nullopt);
          done(CloudResult::Ok(), b);
        });
      },
      [done](const CloudResult& r) { done(r, std::nullopt); });
}

void CloudSaveProvider::Remember(const platform::CloudKey& key) {
  // A new record replaces the old one instead of changing it, because earlier callers may still
  // hold that one. Replacing also keeps one entry per name.
  auto fresh = std::make_shared<CloudSaveSlotMetadata>(key);
  for (auto& m : savedGames_)
    if (m->Name() == key.key) {
      m = fresh;
      return;
    }
  savedGames_.push_back(fresh);
}

void CloudSaveProvider::SaveBytesAsync(const std::string& name, const platform::Bytes& bytes,
                                       const CloudSaveGameMetadataUpdate*, CancellationToken cancel, FindDone done) {
  CheckCloudSaveInitialized(
      [this, name, bytes, cancel, done] {
        services_.SaveBytes(name, bytes, [life = std::weak_ptr<int>(life_), this, cancel, done](
                                             const platform::ServiceResult& r, const platform::CloudKey& key) {
          if (life.expired()) return;
          if (!r.ok()) return done(BackendFailure(r), nullptr);
          Remember(key);  // saved even when the caller gave up meanwhile
          if (Cancelled(cancel)) return done(CancelledResult(), nullptr);
          done(CloudResult::Ok(), Cached(key.key));
        });
      },
      [done](const CloudResult& r) { done(r, nullptr); });
}

void CloudSaveProvider::DeleteAsync(const std::string& name, CancellationToken cancel, DeleteDone done) {
  CheckCloudSaveInitialized(
      [this, name, cancel, done] {
        services_.DeleteKey(name, [life = std::weak_ptr<int>(life_), this, name, cancel, done](const platform::ServiceResult& r) {
          if (life.expired()) return;
          if (!r.ok()) return done(BackendFailure(r), false);
          // The key leaves the list only after the backend confirmed the delete, and before the
          // cancel check, so the list stays right even when the caller is told false.
          std::erase_if(savedGames_, [&](const CloudMetadataPtr& m) { return m->Name() == name; });
          if (Cancelled(cancel)) return done(CancelledResult(), false);
          done(CloudResult::Ok(), true);
        });
      },
      [done](const CloudResult& r) { done(r, false); });
}

}  // namespace game
