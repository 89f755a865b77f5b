/*
 * Keeps a SQLite connection whose file is checked before use. Open connects through OpenFile, then
 * Check judges the content and CheckSchema the names in it. A Damaged file is moved aside and one
 * fresh start is tried, while Failed leaves the file where it is. After that EnsureSchema creates
 * a concern's tables, and Prepare hands out statements that are bound first, then stepped, then
 * read by column. SQLite errors are logged and come back as false or as an invalid statement.
 */
#include "platform/gameservices/SqliteStore.h"

#include <spdlog/spdlog.h>
#include <sqlite3.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "engine/io/Files.h"

namespace platform {

SqlStatement::SqlStatement(SqlStatement&& other) noexcept { *this = std::move(other); }

SqlStatement& SqlStatement::operator=(SqlStatement&& other) noexcept {
  if (this != &other) {
    // The statement held so far would leak if it were simply overwritten.
    if (stmt_) sqlite3_finalize(stmt_);
    db_ = other.db_;
    stmt_ = other.stmt_;
    failed_ = other.failed_;
    // The source must let go, or both destructors would finalise the same statement.
    other.stmt_ = nullptr;
    other.db_ = nullptr;
  }
  return *this;
}

SqlStatement::~SqlStatement() {
  if (stmt_) sqlite3_finalize(stmt_);
}

// SQLITE_TRANSIENT makes SQLite copy the bytes, so the argument may be a temporary. Bind before
// the first Step: SQLite refuses new values on a statement that has started, and there is no reset
// here, so a second run needs a new Prepare.
bool SqlStatement::Bind(int index, const std::string& text) {
  if (!stmt_) return false;
  int rc = sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  // The failure sticks: Step and Run then refuse, so a half-bound statement never executes even if
  // the caller ignores this result.
  if (rc != SQLITE_OK) failed_ = true;
  return rc == SQLITE_OK;
}

bool SqlStatement::Bind(int index, const std::vector<uint8_t>& blob) {
  if (!stmt_) return false;
  // An empty vector has no data pointer; a zero-length blob still has to be a blob, not NULL.
  int rc = blob.empty() ? sqlite3_bind_zeroblob(stmt_, index, 0)
                        : sqlite3_bind_blob(stmt_, index, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
  if (rc != SQLITE_OK) failed_ = true;
  return rc == SQLITE_OK;
}

bool SqlStatement::Bind(int index, int64_t value) {
  if (!stmt_) return false;
  int rc = sqlite3_bind_int64(stmt_, index, value);
  if (rc != SQLITE_OK) failed_ = true;
  return rc == SQLITE_OK;
}

bool SqlStatement::Bind(int index, double value) {
  if (!stmt_) return false;
  int rc = sqlite3_bind_double(stmt_, index, value);
  if (rc != SQLITE_OK) failed_ = true;
  return rc == SQLITE_OK;
}

// False means the end of the rows or an error, and failed() tells them apart. A statement that
// could not be prepared also gives false, but with failed() unset; valid() is the test for that.
bool SqlStatement::Step() {
  if (!stmt_ || failed_) return false;
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE) {
    failed_ = true;
    spdlog::error("[GameServices] store query failed: {}", sqlite3_errmsg(db_));
  }
  return false;
}

// Rows are stepped over and lost, so this suits statements that only write.
bool SqlStatement::Run() {
  while (Step()) {
  }
  return stmt_ && !failed_;
}

std::string SqlStatement::ColumnText(int column) const {
  // Fetch the text before its length: the call may convert the value to UTF-8, and the byte count
  // must be that of the converted form.
  const unsigned char* p = sqlite3_column_text(stmt_, column);
  int n = sqlite3_column_bytes(stmt_, column);
  return p ? std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(n)) : std::string();
}

// NULL and a zero-length blob both come back empty; ColumnIsNull tells them apart.
std::vector<uint8_t> SqlStatement::ColumnBlob(int column) const {
  const void* p = sqlite3_column_blob(stmt_, column);
  int n = sqlite3_column_bytes(stmt_, column);
  if (!p || n <= 0) return {};
  const auto* b = static_cast<const uint8_t*>(p);
  return std::vector<uint8_t>(b, b + n);
}

int64_t SqlStatement::ColumnInt(int column) const { return sqlite3_column_int64(stmt_, column); }

double SqlStatement::ColumnDouble(int column) const { return sqlite3_column_double(stmt_, column); }

bool SqlStatement::ColumnIsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

SqliteStore::~SqliteStore() { Close(); }

void SqliteStore::Close() {
  // While statements are alive, sqlite3_close_v2 defers the real close until the last one is
  // finalised, so a SqlStatement may outlive this call.
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

bool SqliteStore::OpenFile() {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path_.c_str(), &db,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX | SQLITE_OPEN_NOFOLLOW,
                           nullptr);
  if (rc != SQLITE_OK) {
    spdlog::error("[GameServices] cannot open {}: {}", path_, db ? sqlite3_errmsg(db) : "out of memory");
    // SQLite usually hands back a connection even when opening fails, and it has to be closed too.
    if (db) sqlite3_close_v2(db);
    return false;
  }
  db_ = db;
  // The file lies in a folder anyone with the account can write: SQL in its schema (triggers, views,
  // functions in defaults) is not trusted, and statements that could corrupt the file are refused.
  int on = 0;
  sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, &on);
  sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, &on);
  sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, &on);
  sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_VIEW, 0, &on);
  // Two "devices" in one process share the file; let a writer wait for the other briefly.
  sqlite3_busy_timeout(db_, 2000);
  return true;
}

SqliteStore::Health SqliteStore::Check() {
  auto judge = [this](int rc) {
    // The low byte of an extended code is its primary code: SQLITE_CORRUPT_INDEX is 779, and 779 &
    // 0xff = 11, SQLITE_CORRUPT.
    int code = rc & 0xff;
    spdlog::error("[GameServices] {}: {}", path_, sqlite3_errstr(rc));
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT ? Health::Damaged : Health::Failed;
  };
  sqlite3_stmt* stmt = nullptr;
  // Opening does not prove that the file is a database; the first real read does. A sound file
  // gives the single row "ok", otherwise the first problem found is enough for the verdict.
  int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return judge(rc);
  rc = sqlite3_step(stmt);
  std::string verdict;
  if (rc == SQLITE_ROW) {
    // Copied now because finalising the statement frees the column text.
    const unsigned char* t = sqlite3_column_text(stmt, 0);
    verdict = t ? reinterpret_cast<const char*>(t) : "";
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) return judge(rc);
  if (verdict != "ok") {
    spdlog::error("[GameServices] {}: integrity check says {}", path_, verdict.substr(0, 200));
    return Health::Damaged;
  }
  if (Health schema = CheckSchema(); schema != Health::Ok) return schema;
  // The synchronous setting belongs to the connection, not the file, so it is needed after each
  // open.
  return Exec("PRAGMA journal_mode=WAL") && Exec("PRAGMA synchronous=FULL") ? Health::Ok : Health::Failed;
}

SqliteStore::Health SqliteStore::CheckSchema() {
  // Only our own tables and their indexes (SQLite's automatic ones included) may be in the file.
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT type, name, tbl_name FROM sqlite_schema", -1, &stmt, nullptr) != SQLITE_OK) {
    spdlog::error("[GameServices] {}: cannot read the schema: {}", path_, sqlite3_errmsg(db_));
    return Health::Failed;
  }
  // Every table or index that EnsureSchema creates must also be listed in the schema given to
  // Open. One left out works until the next Open, which then judges the file Damaged and sets it
  // aside.
  auto ours = [this](const std::string& name) {
    return name == "schema_versions" || std::find(schema_.begin(), schema_.end(), name) != schema_.end();
  };
  Health health = Health::Ok;
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    auto text = [stmt](int column) {
      const unsigned char* t = sqlite3_column_text(stmt, column);
      return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
    };
    const std::string type = text(0), name = text(1), table = text(2);
    // With "accounts" listed, its automatic index "sqlite_autoindex_accounts_1" passes by prefix,
    // but an index created by name must be listed itself. Views and triggers match neither case.
    bool allowed = (type == "table" && ours(name)) ||
                   (type == "index" && ours(table) && (ours(name) || name.rfind("sqlite_autoindex_", 0) == 0));
    if (!allowed) {
      spdlog::error("[GameServices] {}: the schema holds a {} '{}' that is not ours", path_, type, name.substr(0, 80));
      health = Health::Damaged;
      break;
    }
  }
  // A loop ended by an error has seen only part of the schema, so the result is Failed and the
  // file stays in place.
  if (health == Health::Ok && rc != SQLITE_DONE) health = Health::Failed;
  sqlite3_finalize(stmt);
  return health;
}

bool SqliteStore::Open(const std::string& path, const std::vector<std::string>& schema) {
  Close();
  path_ = path;
  schema_ = schema;
  std::error_code ec;
  std::filesystem::path p(path);
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
  // A link in place of the store or of its journals would put the files elsewhere: links are not ours.
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    const std::string file = path + suffix;
    // A missing file counts as no link. If a link could not be moved away, SQLITE_OPEN_NOFOLLOW in
    // OpenFile still refuses it.
    if (!std::filesystem::is_symlink(file, ec)) continue;
    if (*suffix) {
      ::unlink(file.c_str());
      spdlog::error("[GameServices] removed the link {}", file);
    } else if (auto aside = engine::KeepAside(file, "corrupt")) {
      spdlog::error("[GameServices] {} was a link; kept it as {} and started a new store", file, *aside);
    }
  }
  Health health = OpenFile() ? Check() : Health::Failed;
  if (health == Health::Ok) return true;
  Close();
  // Only a file that is not a database (or fails its checks) is set aside; a busy or unwritable store
  // is left alone for the next attempt.
  if (health != Health::Damaged) return false;
  // Keep the damaged file (and its journal) for a person to look at; start a fresh one.
  std::string error;
  auto aside = engine::KeepAside(path, "corrupt", &error);
  if (!aside) {
    spdlog::error("[GameServices] {} is damaged and cannot be set aside: {}", path, error);
    return false;
  }
  // The journals take the kept file's new name so that SQLite can still pair them with it. Errors
  // are ignored because either file may be absent.
  for (const char* suffix : {"-wal", "-shm"}) std::filesystem::rename(path + suffix, *aside + suffix, ec);
  spdlog::error("[GameServices] {} was not a sound store; kept it as {} and started a new one", path, *aside);
  if (OpenFile() && Check() == Health::Ok) return true;
  Close();
  return false;
}

bool SqliteStore::Exec(const char* sql) {
  if (!db_) return false;
  char* err = nullptr;
  int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &err);
  if (rc != SQLITE_OK) {
    spdlog::error("[GameServices] store statement failed: {}", err ? err : sqlite3_errstr(rc));
    sqlite3_free(err);
    return false;
  }
  return true;
}

SqlStatement SqliteStore::Prepare(const char* sql) {
  if (!db_) return {};
  sqlite3_stmt* stmt = nullptr;
  // Only the first statement in the text is compiled, whereas Exec runs them all.
  if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) != SQLITE_OK) {
    spdlog::error("[GameServices] cannot prepare a store statement: {}", sqlite3_errmsg(db_));
    return {};
  }
  return SqlStatement(db_, stmt);
}

bool SqliteStore::EnsureSchema(const std::string& concern, int version, const std::vector<const char*>& statements) {
  if (!Exec("CREATE TABLE IF NOT EXISTS schema_versions (concern TEXT PRIMARY KEY, version INTEGER NOT NULL)"))
    return false;
  // BEGIN IMMEDIATE takes the write lock before the version is read, so two connections cannot
  // both see the old version and upgrade. It fails inside an open transaction, so call this
  // outside one.
  Transaction tx(*this);
  if (!tx.ok()) return false;
  SqlStatement read = Prepare("SELECT version FROM schema_versions WHERE concern = ?1");
  read.Bind(1, concern);
  // A concern without a row counts as version 0, so versions have to start at 1.
  int64_t have = read.Step() ? read.ColumnInt(0) : 0;
  if (read.failed()) return false;
  if (have >= version) return true;
  // The whole list runs whatever the old version was: going from 1 to 3 repeats the statements of
  // version 1. An early return leaves the rollback to tx.
  for (const char* sql : statements)
    if (!Exec(sql)) return false;
  SqlStatement write = Prepare(
      "INSERT INTO schema_versions (concern, version) VALUES (?1, ?2) "
      "ON CONFLICT(concern) DO UPDATE SET version = excluded.version");
  write.Bind(1, concern);
  write.Bind(2, static_cast<int64_t>(version));
  return write.Run() && tx.Commit();
}

}  // namespace platform
