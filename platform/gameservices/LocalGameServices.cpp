/*
 * Answers game-service requests from a local SQLite store, always by callback and after the
 * configured latency. Later settles a scripted failure when the request is made; the work runs
 * afterwards, checks Gate and reads playerId_ at that later moment. Initialize has to open the
 * store before a sign-in can succeed, and a sign-in sets the player that the cloud-data and
 * leaderboard work acts for. Renames and leaderboard calls go through Request, which adds an id
 * and an entry in pending_ so that Cancel can answer first. SignOut and Cancel act at once,
 * without the latency.
 */
#include "platform/gameservices/LocalGameServices.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <spdlog/spdlog.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/ContentDir.h"
#include "engine/io/Files.h"
#include "platform/core/Dispatch.h"
#include "platform/signin/IdentityToken.h"

namespace platform {
namespace {
const std::vector<const char*> kAccountTables = {
    "CREATE TABLE IF NOT EXISTS players (player_id TEXT PRIMARY KEY, created_at INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS anonymous_installs (install_hash TEXT PRIMARY KEY,"
    " player_id TEXT NOT NULL REFERENCES players(player_id))",
    "CREATE TABLE IF NOT EXISTS identities (provider TEXT NOT NULL, provider_user_id TEXT NOT NULL,"
    " player_id TEXT NOT NULL REFERENCES players(player_id), linked_at INTEGER NOT NULL,"
    " PRIMARY KEY (provider, provider_user_id))",
    "CREATE INDEX IF NOT EXISTS identities_by_player ON identities (player_id, provider)",
};
// SaveBytes names this primary key in its ON CONFLICT clause, so the two must change together.
const std::vector<const char*> kCloudDataTables = {
    "CREATE TABLE IF NOT EXISTS cloud_data (player_id TEXT NOT NULL, key TEXT NOT NULL, value BLOB NOT NULL,"
    " revision INTEGER NOT NULL, modified_at INTEGER NOT NULL, PRIMARY KEY (player_id, key))",
};
// Every table and index the concerns create: the store may hold nothing else.
std::vector<std::string> SchemaObjects() {
  // A table or index added to the lists above must be named here too, because Open receives this
  // list.
  std::vector<std::string> all = {"players", "anonymous_installs", "identities", "identities_by_player", "cloud_data"};
  for (const std::string& name : LeaderboardStore::SchemaObjects()) all.push_back(name);
  return all;
}
constexpr size_t kMaxSessionFileBytes = engine::file_caps::kSession;

// Two lowercase digits per byte, high half first: 0x4f becomes "4f", and 32 bytes become 64
// characters.
std::string Hex(const unsigned char* data, size_t n) {
  static const char* kDigits = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i < n; ++i) {
    out += kDigits[data[i] >> 4];
    out += kDigits[data[i] & 15];
  }
  return out;
}

std::optional<std::string> RandomHex(size_t bytes) {
  std::vector<unsigned char> buf(bytes);
  // RAND_bytes returns 1 only on success. Otherwise the buffer must not become an id or a secret,
  // so callers get nullopt and have to give up.
  if (RAND_bytes(buf.data(), static_cast<int>(bytes)) != 1) return std::nullopt;
  return Hex(buf.data(), bytes);
}

// The store keeps only a digest of the device's anonymous secret.
std::string Digest(const std::string& secret) {
  // The buffer has room for the largest digest; SHA-256 fills 32 bytes and sets len to that, so
  // the result has 64 hex digits. Equal secrets give equal digests, which lets anonymous_installs
  // be searched by equality.
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  EVP_Digest(secret.data(), secret.size(), md, &len, EVP_sha256(), nullptr);
  return Hex(md, len);
}

// Without a message the error's name stands in, so the log lines still say something.
ServiceResult Fail(ServiceError error, std::string message = "") {
  if (message.empty()) message = ServiceErrorName(error);
  return {error, std::move(message)};
}
}  // namespace

// The switch has no default, so a compiler that warns about unhandled enumerators can point at a
// missing case. The return after it serves values outside the enum.
const char* ServiceErrorName(ServiceError error) {
  switch (error) {
    case ServiceError::None: return "None";
    case ServiceError::Offline: return "Offline";
    case ServiceError::NotInitialized: return "NotInitialized";
    case ServiceError::NotSignedIn: return "NotSignedIn";
    case ServiceError::InvalidCredentials: return "InvalidCredentials";
    case ServiceError::AlreadyLinked: return "AlreadyLinked";
    case ServiceError::InvalidKey: return "InvalidKey";
    case ServiceError::ValueTooLarge: return "ValueTooLarge";
    case ServiceError::TooManyKeys: return "TooManyKeys";
    case ServiceError::StoreUnavailable: return "StoreUnavailable";
    case ServiceError::InvalidArgument: return "InvalidArgument";
    case ServiceError::NotFound: return "NotFound";
    case ServiceError::Cancelled: return "Cancelled";
  }
  return "StoreUnavailable";
}

// Only empty paths are filled in, so a caller can name one file and leave the others at their
// defaults.
LocalGameServices::LocalGameServices(LocalGameServicesConfig config) : config_(std::move(config)) {
  if (config_.storePath.empty()) config_.storePath = engine::DataFolder::File("game_services.db");
  if (config_.sessionPath.empty()) config_.sessionPath = engine::DataFolder::File("game_services_session.json");
  if (config_.boardsPath.empty()) {
    if (auto* db = engine::AssetDatabase::Current()) config_.boardsPath = db->PathOf("platform/leaderboards.json");
    else config_.boardsPath = std::string(engine::ShippedContentDir()) + "/platform/leaderboards.json";
  }
}

LocalGameServices::~LocalGameServices() = default;

// Whole seconds since the epoch. The configured clock wins, and it also drives the leaderboard
// periods, not just the stored times.
int64_t LocalGameServices::Now() const {
  if (config_.clock) return config_.clock();
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// A scripted failure does not skip `work`; it is handed over as the argument, so each request must
// check it before touching the store. With failNext = {None, InvalidKey}, the first request goes
// through and the second fails with InvalidKey.
void LocalGameServices::Later(std::function<void(const ServiceResult&)> work) {
  // The script is read when the request is made, so "fail the next request" means this one.
  ServiceResult scripted;
  // Offline is tested first and leaves failNext untouched, so queued errors wait until the script
  // is online again.
  if (script_.offline) {
    scripted = Fail(ServiceError::Offline);
  } else if (!script_.failNext.empty()) {
    ServiceError e = script_.failNext.front();
    script_.failNext.pop_front();
    if (e != ServiceError::None) scripted = Fail(e);
  }
  // The work captures `this`, which may be gone when the latency ends. life_ dies with the object,
  // lock() then gives null, and the request is dropped without an answer.
  std::weak_ptr<int> alive = life_;
  Dispatch::After(config_.latency, [alive, scripted, work = std::move(work)] {
    if (alive.lock()) work(scripted);
  });
}

// An unopened store is reported before a missing player. Sign-ins pass false, since they are what
// provides the player.
ServiceResult LocalGameServices::Gate(bool needsPlayer) const {
  if (!store_.IsOpen()) return Fail(ServiceError::NotInitialized);
  if (needsPlayer && playerId_.empty()) return Fail(ServiceError::NotSignedIn);
  return {};
}

// The length limit counts bytes, not characters: a two-byte UTF-8 letter uses two of maxKeyBytes.
ServiceResult LocalGameServices::CheckKey(const std::string& key) const {
  if (key.empty() || key.size() > config_.maxKeyBytes)
    return Fail(ServiceError::InvalidKey, "a key has 1 to " + std::to_string(config_.maxKeyBytes) + " bytes");
  // The bytes are read as unsigned. As signed char, UTF-8 bytes from 0x80 up would be negative,
  // fall below 0x20 and be refused as control characters.
  for (unsigned char c : key)
    if (c < 0x20 || c == 0x7f) return Fail(ServiceError::InvalidKey, "a key has no control characters");
  return {};
}

// Calling this again while the store is open succeeds without reopening it or reloading the
// boards.
void LocalGameServices::Initialize(ResultCallback done) {
  Later([this, done = std::move(done)](const ServiceResult& scripted) {
    ServiceResult r = scripted;
    if (r.ok() && !store_.IsOpen()) {
      // The steps stop at the first failure, and closing the store then makes IsOpen false, so
      // Gate keeps refusing requests and the next attempt repeats every step. SQLite keeps the
      // foreign_keys setting per connection, so it has to be set after each Open.
      if (!store_.Open(config_.storePath, SchemaObjects()) || !store_.Exec("PRAGMA foreign_keys=ON") ||
          !store_.EnsureSchema("accounts", 1, kAccountTables) || !store_.EnsureSchema("cloud_data", 1, kCloudDataTables) ||
          !leaderboards_.EnsureSchema()) {
        store_.Close();  // a later Initialize tries again
        r = Fail(ServiceError::StoreUnavailable, "the game-services store cannot be opened");
      } else {
        // leaderboards_ holds a reference to boards_. Assigning into the same object keeps that
        // reference valid and shows it the new boards.
        boards_ = LeaderboardBoards::Load(config_.boardsPath);
      }
    }
    if (!r.ok()) spdlog::error("[GameServices] initialise failed: {}", r.message);
    if (done) done(r);
  });
}

// The id is "P" and 20 hex digits. Callers run this inside a transaction together with the insert
// that links the player to a credential, so both rows are committed together. An id that already
// exists breaks the primary key and gives nullopt.
std::optional<std::string> LocalGameServices::CreatePlayer() {
  auto id = RandomHex(10);
  if (!id) return std::nullopt;
  std::string playerId = "P" + *id;
  SqlStatement insert = store_.Prepare("INSERT INTO players (player_id, created_at) VALUES (?1, ?2)");
  insert.Bind(1, playerId);
  insert.Bind(2, Now());
  if (!insert.Run()) return std::nullopt;
  return playerId;
}

void LocalGameServices::SignInAnonymously(AuthCallback done) {
  Later([this, done = std::move(done)](const ServiceResult& scripted) {
    // playerId_ is read when the answer is given, so SignedIn has to run before a successful
    // answer.
    auto answer = [&](const ServiceResult& r) {
      if (!r.ok()) spdlog::warn("[GameServices] anonymous sign-in failed: {}", r.message);
      if (done) done(r, r.ok() ? playerId_ : std::string());
    };
    if (!scripted.ok()) return answer(scripted);
    if (ServiceResult g = Gate(false); !g.ok()) return answer(g);
    // Someone already signed in, through a provider as well, stays the current player; the session
    // file is not read.
    if (IsSignedIn()) return answer({});

    // This device's secret: read it, or make one and keep it before the store knows it, so a
    // failed write never leaves a player nobody can reach.
    std::string secret;
    engine::JsonRead session = engine::ReadJsonFile(config_.sessionPath, kMaxSessionFileBytes);
    // A missing file is the normal first start and falls through to making a secret. A file that
    // exists but cannot be used is moved aside first.
    if (!session.missing()) {
      const nlohmann::json& doc = session.doc;
      // 64 is the length of the 32 random bytes in hex. Only the type and length are checked here,
      // not the digits.
      if (session.ok() && doc.is_object() && doc.contains("install") && doc["install"].is_string() &&
          doc["install"].get_ref<const std::string&>().size() == 64) {
        secret = doc["install"].get<std::string>();
      } else {
        std::string error;
        auto aside = engine::KeepAside(config_.sessionPath, "corrupt", &error);
        spdlog::error("[GameServices] {}; {}", session.ok() ? config_.sessionPath + ": damaged" : session.error,
                      aside ? "kept as " + *aside + ", this device starts a new anonymous player"
                            : "it cannot be kept aside (" + error + ")");
        // Going on would let the write below replace the damaged file, so the sign-in stops when
        // the file could not be kept aside.
        if (!aside) return answer(Fail(ServiceError::StoreUnavailable, "cannot keep this device's credentials"));
      }
    }
    // Empty after a missing file and after a damaged one that was set aside; both get a new
    // secret.
    if (secret.empty()) {
      auto fresh = RandomHex(32);
      if (!fresh || !engine::WriteFileAtomic(config_.sessionPath, nlohmann::json{{"install", *fresh}}.dump()))
        return answer(Fail(ServiceError::StoreUnavailable, "cannot keep this device's credentials"));
      secret = *fresh;
    }
    const std::string hash = Digest(secret);
    SqlStatement find = store_.Prepare("SELECT player_id FROM anonymous_installs WHERE install_hash = ?1");
    find.Bind(1, hash);
    // A known digest brings back the same player on each sign-in from this device.
    if (find.Step()) {
      SignedIn(find.ColumnText(0), "");
      return answer({});
    }
    // Step is false both for no row and for an error. Without this check a failed read would look
    // like a new device and create a second player.
    if (find.failed()) return answer(Fail(ServiceError::StoreUnavailable));
    // A secret that is on disk but unknown to the store also arrives here, for example when an
    // earlier attempt stopped after writing the file. It gets its player now and the file stays as
    // it is.
    SqliteStore::Transaction tx(store_);
    auto player = tx.ok() ? CreatePlayer() : std::nullopt;
    SqlStatement link = store_.Prepare("INSERT INTO anonymous_installs (install_hash, player_id) VALUES (?1, ?2)");
    link.Bind(1, hash);
    link.Bind(2, player.value_or(""));
    // The order matters: without a player the link is not run, and without the link nothing is
    // committed. playerId_ is set only after the commit, so a failure leaves the sign-in state
    // alone.
    if (!player || !link.Run() || !tx.Commit()) return answer(Fail(ServiceError::StoreUnavailable));
    SignedIn(*player, "");
    spdlog::info("[GameServices] new anonymous player {}", playerId_);
    answer({});
  });
}

// Unlike the anonymous sign-in, this replaces whoever is signed in, and it leaves the session file
// alone. An unknown provider user gets a new player; attaching credentials to the current player
// is LinkWithProvider's work.
void LocalGameServices::SignInWithProvider(const std::string& provider, const std::string& token, AuthCallback done) {
  Later([this, provider, token, done = std::move(done)](const ServiceResult& scripted) {
    auto answer = [&](const ServiceResult& r) {
      if (!r.ok()) spdlog::warn("[GameServices] sign-in with {} failed: {}", provider, r.message);
      if (done) done(r, r.ok() ? playerId_ : std::string());
    };
    if (!scripted.ok()) return answer(scripted);
    if (ServiceResult g = Gate(false); !g.ok()) return answer(g);
    auto userId = IdentityToken::Verify(provider, token);
    if (!userId) return answer(Fail(ServiceError::InvalidCredentials, "the " + provider + " token was refused"));
    SqlStatement find = store_.Prepare("SELECT player_id FROM identities WHERE provider = ?1 AND provider_user_id = ?2");
    find.Bind(1, provider);
    find.Bind(2, *userId);
    if (find.Step()) {
      SignedIn(find.ColumnText(0), provider);
      return answer({});
    }
    // Tells an unreadable table from an unknown user, so an error does not create a second player.
    if (find.failed()) return answer(Fail(ServiceError::StoreUnavailable));
    SqliteStore::Transaction tx(store_);
    auto player = tx.ok() ? CreatePlayer() : std::nullopt;
    SqlStatement link = store_.Prepare(
        "INSERT INTO identities (provider, provider_user_id, player_id, linked_at) VALUES (?1, ?2, ?3, ?4)");
    link.Bind(1, provider);
    link.Bind(2, *userId);
    link.Bind(3, player.value_or(""));
    link.Bind(4, Now());
    if (!player || !link.Run() || !tx.Commit()) return answer(Fail(ServiceError::StoreUnavailable));
    SignedIn(*player, provider);
    spdlog::info("[GameServices] new player {} through {}", playerId_, provider);
    answer({});
  });
}

// Adds a way to sign in to the current player and leaves provider_ as it was, so SignedInWith
// still names the sign-in used for this session.
void LocalGameServices::LinkWithProvider(const std::string& provider, const std::string& token, ResultCallback done) {
  Later([this, provider, token, done = std::move(done)](const ServiceResult& scripted) {
    auto answer = [&](const ServiceResult& r) {
      if (!r.ok()) spdlog::warn("[GameServices] link with {} failed: {}", provider, r.message);
      if (done) done(r);
    };
    if (!scripted.ok()) return answer(scripted);
    if (ServiceResult g = Gate(true); !g.ok()) return answer(g);
    auto userId = IdentityToken::Verify(provider, token);
    if (!userId) return answer(Fail(ServiceError::InvalidCredentials, "the " + provider + " token was refused"));
    // Opened before the two ownership reads so that they and the insert belong to one transaction.
    SqliteStore::Transaction tx(store_);
    if (!tx.ok()) return answer(Fail(ServiceError::StoreUnavailable));
    SqlStatement owner = store_.Prepare("SELECT player_id FROM identities WHERE provider = ?1 AND provider_user_id = ?2");
    owner.Bind(1, provider);
    owner.Bind(2, *userId);
    // Linking the same credentials twice succeeds without a second row; only another player's
    // ownership is an error.
    if (owner.Step()) {
      if (owner.ColumnText(0) == playerId_) return answer({});  // linked already
      return answer(Fail(ServiceError::AlreadyLinked, "these " + provider + " credentials belong to another account"));
    }
    // The primary key would accept this case: a player linked to user "a" of a provider could add
    // user "b" of the same one, since the two keys differ.
    SqlStatement other = store_.Prepare("SELECT 1 FROM identities WHERE player_id = ?1 AND provider = ?2");
    other.Bind(1, playerId_);
    other.Bind(2, provider);
    if (other.Step())
      return answer(Fail(ServiceError::AlreadyLinked, "this account is linked to another " + provider + " account"));
    SqlStatement link = store_.Prepare(
        "INSERT INTO identities (provider, provider_user_id, player_id, linked_at) VALUES (?1, ?2, ?3, ?4)");
    link.Bind(1, provider);
    link.Bind(2, *userId);
    link.Bind(3, playerId_);
    link.Bind(4, Now());
    // A failed read looked like "no row" above, so both reads are checked here, before the insert
    // can run on a wrong assumption.
    if (owner.failed() || other.failed() || !link.Run() || !tx.Commit())
      return answer(Fail(ServiceError::StoreUnavailable));
    answer({});
  });
}

// The single place where a sign-in changes the session state. An empty provider means an anonymous
// player. The name is looked up with playerId_ because the parameter has been moved from.
void LocalGameServices::SignedIn(std::string playerId, std::string provider) {
  playerId_ = std::move(playerId);
  provider_ = std::move(provider);
  playerName_ = leaderboards_.Name(playerId_);
}

// With forgetCredentials the secret is deleted and the store has only its digest, so the next
// anonymous sign-in starts a new player. Without it, that sign-in finds the same player again.
void LocalGameServices::SignOut(bool forgetCredentials) {
  playerId_.clear();
  provider_.clear();
  playerName_.clear();
  if (forgetCredentials) {
    // The error_code overload does not throw, and a file that is already gone is no error.
    std::error_code ec;
    std::filesystem::remove(config_.sessionPath, ec);
  }
}

void LocalGameServices::ListKeys(ListCallback done) {
  Later([this, done = std::move(done)](const ServiceResult& scripted) {
    std::vector<CloudKey> keys;
    ServiceResult r = scripted.ok() ? Gate(true) : scripted;
    if (r.ok()) {
      // length() of a blob is its size in bytes, so the sizes are listed without copying the
      // values out.
      SqlStatement list = store_.Prepare(
          "SELECT key, revision, modified_at, length(value) FROM cloud_data WHERE player_id = ?1 ORDER BY key");
      list.Bind(1, playerId_);
      while (list.Step())
        keys.push_back({list.ColumnText(0), std::to_string(list.ColumnInt(1)), list.ColumnInt(2),
                        static_cast<size_t>(list.ColumnInt(3))});
      // The loop also ends on an error. The rows read so far are dropped, so a caller gets the
      // whole list or none.
      if (list.failed() || !list.valid()) {
        keys.clear();
        r = Fail(ServiceError::StoreUnavailable);
      }
    }
    if (done) done(r, keys);
  });
}

// A key that was never saved is a success with an empty optional; an error is reported only when
// the read itself fails.
void LocalGameServices::LoadBytes(const std::string& key, LoadCallback done) {
  Later([this, key, done = std::move(done)](const ServiceResult& scripted) {
    std::optional<Bytes> value;
    ServiceResult r = scripted.ok() ? Gate(true) : scripted;
    if (r.ok()) r = CheckKey(key);
    if (r.ok()) {
      SqlStatement load = store_.Prepare("SELECT value FROM cloud_data WHERE player_id = ?1 AND key = ?2");
      load.Bind(1, playerId_);
      load.Bind(2, key);
      if (load.Step()) value = load.ColumnBlob(0);
      if (load.failed() || !load.valid()) {
        value.reset();
        r = Fail(ServiceError::StoreUnavailable);
      }
    }
    if (done) done(r, value);
  });
}

// The refusals that need no query come first: session, key, then size. A value of exactly
// maxValueBytes is accepted.
void LocalGameServices::SaveBytes(const std::string& key, const Bytes& value, SaveCallback done) {
  Later([this, key, value, done = std::move(done)](const ServiceResult& scripted) {
    CloudKey record;
    auto answer = [&](const ServiceResult& r) {
      if (!r.ok()) spdlog::warn("[GameServices] save failed: {}", r.message);
      if (done) done(r, record);
    };
    if (!scripted.ok()) return answer(scripted);
    if (ServiceResult g = Gate(true); !g.ok()) return answer(g);
    if (ServiceResult k = CheckKey(key); !k.ok()) return answer(k);
    if (value.size() > config_.maxValueBytes)
      return answer(Fail(ServiceError::ValueTooLarge,
                         "a value has at most " + std::to_string(config_.maxValueBytes) + " bytes"));
    SqliteStore::Transaction tx(store_);
    if (!tx.ok()) return answer(Fail(ServiceError::StoreUnavailable));
    SqlStatement exists = store_.Prepare("SELECT 1 FROM cloud_data WHERE player_id = ?1 AND key = ?2");
    exists.Bind(1, playerId_);
    exists.Bind(2, key);
    // Only a new key is counted, so a player at the limit can still overwrite. With a limit of
    // 256, a new key is accepted at 255 stored keys and refused at 256.
    if (!exists.Step()) {
      SqlStatement count = store_.Prepare("SELECT count(*) FROM cloud_data WHERE player_id = ?1");
      count.Bind(1, playerId_);
      if (!count.Step()) return answer(Fail(ServiceError::StoreUnavailable));
      if (static_cast<size_t>(count.ColumnInt(0)) >= config_.maxKeysPerPlayer)
        return answer(Fail(ServiceError::TooManyKeys,
                           "a player has at most " + std::to_string(config_.maxKeysPerPlayer) + " keys"));
    }
    const int64_t now = Now();
    // A first save stores revision 1 and each later one adds 1 to the stored value. `excluded` is
    // the row that could not be inserted. RETURNING gives the resulting revision without a second
    // read. A key deleted and saved again starts at 1.
    SqlStatement write = store_.Prepare(
        "INSERT INTO cloud_data (player_id, key, value, revision, modified_at) VALUES (?1, ?2, ?3, 1, ?4) "
        "ON CONFLICT(player_id, key) DO UPDATE SET value = excluded.value, revision = cloud_data.revision + 1,"
        " modified_at = excluded.modified_at RETURNING revision");
    write.Bind(1, playerId_);
    write.Bind(2, key);
    write.Bind(3, value);
    write.Bind(4, now);
    if (!write.Step()) return answer(Fail(ServiceError::StoreUnavailable));
    // Filled while the statement stands on its RETURNING row, before Run moves it on.
    record = {key, std::to_string(write.ColumnInt(0)), now, value.size()};
    // Run finishes the statement before the commit; its result is discarded and failed() decides.
    // The earlier `exists` read is checked too, since its failure would have looked like a new
    // key. On failure the record is emptied, so the callback never gets a revision that was not
    // committed.
    if (write.Run(), write.failed() || exists.failed() || !tx.Commit()) {
      record = {};
      return answer(Fail(ServiceError::StoreUnavailable));
    }
    answer({});
  });
}

// A key that is not stored matches no row, which SQL does not count as an error.
void LocalGameServices::DeleteKey(const std::string& key, ResultCallback done) {
  Later([this, key, done = std::move(done)](const ServiceResult& scripted) {
    ServiceResult r = scripted.ok() ? Gate(true) : scripted;
    if (r.ok()) r = CheckKey(key);
    if (r.ok()) {
      SqlStatement del = store_.Prepare("DELETE FROM cloud_data WHERE player_id = ?1 AND key = ?2");
      del.Bind(1, playerId_);
      del.Bind(2, key);
      if (!del.Run()) r = Fail(ServiceError::StoreUnavailable);
    }
    if (done) done(r);
  });
}

// ---- leaderboards ----

RequestId LocalGameServices::Request(std::function<void(const ServiceResult&)> work,
                                     std::function<void(const ServiceResult&)> cancelled) {
  // The entry is in pending_ before the work is scheduled. Whoever removes it, the delayed work or
  // Cancel, is the one that answers, so a request is not answered twice.
  const RequestId id = nextRequest_++;
  pending_.emplace(id, std::move(cancelled));
  Later([this, id, work = std::move(work)](const ServiceResult& scripted) {
    // Erased before the work runs, so a callback that cancels its own request finds nothing. A
    // cancelled request has still used up its scripted error, because Later took that at the call.
    if (pending_.erase(id) == 0) return;  // cancelled: it has answered already
    work(scripted);
  });
  return id;
}

// An unknown, finished or already cancelled id is ignored. The scheduled work still wakes up after
// the latency, finds no entry and returns.
void LocalGameServices::Cancel(RequestId request) {
  auto it = pending_.find(request);
  if (it == pending_.end()) return;
  // Moved out and erased before the call, because the callback may start or cancel requests and so
  // change pending_ under the iterator.
  auto answer = std::move(it->second);
  pending_.erase(it);
  if (answer) answer(Fail(ServiceError::Cancelled));
}

// `done` is copied into both functions, as either may be the one that answers. The callback gets
// the name as stored, which can differ from the one passed in.
RequestId LocalGameServices::UpdatePlayerName(const std::string& name, NameCallback done) {
  return Request(
      [this, name, done](const ServiceResult& scripted) {
        std::string stored;
        ServiceResult r = scripted.ok() ? Gate(true) : scripted;
        if (r.ok()) r = leaderboards_.SetName(playerId_, name, stored);
        if (r.ok()) playerName_ = stored;
        else spdlog::warn("[GameServices] rename failed: {}", r.message);
        if (done) done(r, r.ok() ? stored : std::string());
      },
      [done](const ServiceResult& r) {
        if (done) done(r, std::string());
      });
}

// The player and the time are taken when the work runs, after the latency. A score sent just
// before a period ends can therefore count for the next one.
RequestId LocalGameServices::SubmitScore(const std::string& boardId, double score, const Metadata& metadata,
                                         EntryCallback done) {
  return Request(
      [this, boardId, score, metadata, done](const ServiceResult& scripted) {
        LeaderboardEntry entry;
        ServiceResult r = scripted.ok() ? Gate(true) : scripted;
        if (r.ok()) r = leaderboards_.Submit(boardId, playerId_, score, metadata, Now(), entry);
        if (!r.ok()) {
          spdlog::warn("[GameServices] score on {} failed: {}", boardId, r.message);
          // Clears whatever Submit left behind, so a failed submission hands over a default entry.
          entry = {};
        }
        if (done) done(r, entry);
      },
      [done](const ServiceResult& r) {
        if (done) done(r, {});
      });
}

RequestId LocalGameServices::GetPlayerEntry(const std::string& boardId, bool withMetadata, EntryCallback done) {
  return Request(
      [this, boardId, withMetadata, done](const ServiceResult& scripted) {
        LeaderboardEntry entry;
        ServiceResult r = scripted.ok() ? Gate(true) : scripted;
        if (r.ok()) r = leaderboards_.Entry(boardId, playerId_, withMetadata, Now(), entry);
        if (!r.ok()) entry = {};
        if (done) done(r, entry);
      },
      [done](const ServiceResult& r) {
        if (done) done(r, {});
      });
}

// The offset and limit go to the store as given; no range is checked here.
RequestId LocalGameServices::GetScores(const std::string& boardId, int64_t offset, int limit, bool withMetadata,
                                       PageCallback done) {
  return Request(
      [this, boardId, offset, limit, withMetadata, done](const ServiceResult& scripted) {
        LeaderboardPage page;
        ServiceResult r = scripted.ok() ? Gate(true) : scripted;
        if (r.ok()) r = leaderboards_.Page(boardId, offset, limit, withMetadata, Now(), page);
        if (done) done(r, page);
      },
      [done](const ServiceResult& r) {
        if (done) done(r, {});
      });
}

// Now() goes along even though this only lists versions, because a period that has just finished
// is archived by the call that notices it.
RequestId LocalGameServices::GetVersions(const std::string& boardId, int limit, VersionsCallback done) {
  return Request(
      [this, boardId, limit, done](const ServiceResult& scripted) {
        std::vector<LeaderboardVersion> versions;
        ServiceResult r = scripted.ok() ? Gate(true) : scripted;
        if (r.ok()) r = leaderboards_.Versions(boardId, limit, Now(), versions);
        if (done) done(r, versions);
      },
      [done](const ServiceResult& r) {
        if (done) done(r, {});
      });
}

// Takes a versionId where GetScores reads the current period; the gate, the latency and the
// cancelling are the same.
RequestId LocalGameServices::GetVersionScores(const std::string& boardId, const std::string& versionId,
                                              int64_t offset, int limit, bool withMetadata, PageCallback done) {
  return Request(
      [this, boardId, versionId, offset, limit, withMetadata, done](const ServiceResult& scripted) {
        LeaderboardPage page;
        ServiceResult r = scripted.ok() ? Gate(true) : scripted;
        if (r.ok()) r = leaderboards_.VersionPage(boardId, versionId, offset, limit, withMetadata, Now(), page);
        if (done) done(r, page);
      },
      [done](const ServiceResult& r) {
        if (done) done(r, {});
      });
}

}  // namespace platform
