#pragma once
// The game-services stand-in's store: one SQLite file in the data folder, one table (or a few)
// per concern (accounts, cloud data, leaderboards), each concern with its own schema
// version row. SQL text is always a constant; values go through bound parameters only.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

/// A prepared statement; finalised when dropped.
class SqlStatement {
 public:
  SqlStatement() = default;
  SqlStatement(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
  SqlStatement(SqlStatement&& other) noexcept;
  SqlStatement& operator=(SqlStatement&& other) noexcept;
  SqlStatement(const SqlStatement&) = delete;
  SqlStatement& operator=(const SqlStatement&) = delete;
  ~SqlStatement();

  bool valid() const { return stmt_ != nullptr; }
  /// Binds parameter `index` (1-based). False (logged) when binding failed.
  bool Bind(int index, const std::string& text);
  bool Bind(int index, const std::vector<uint8_t>& blob);
  bool Bind(int index, int64_t value);
  bool Bind(int index, double value);
  /// Runs one step: true while a row is ready (read it with the Column calls).
  bool Step();
  /// Runs to the end; true when it finished without an error.
  bool Run();
  std::string ColumnText(int column) const;
  std::vector<uint8_t> ColumnBlob(int column) const;
  int64_t ColumnInt(int column) const;
  double ColumnDouble(int column) const;
  bool ColumnIsNull(int column) const;
  /// Whether the last Step or Run ended in an error.
  bool failed() const { return failed_; }

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* stmt_ = nullptr;
  bool failed_ = false;
};

class SqliteStore {
 public:
  SqliteStore() = default;
  ~SqliteStore();
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  /// Opens (or creates) the store, never through a link, with SQLite's defensive mode on and the
  /// schema untrusted. A file that is not a sound database, or whose schema holds anything but the
  /// tables and indexes named in `schema` (and the version table), is set aside as
  /// "<path>.corrupt-<time>" (never deleted) and a new one started. False when no store could be opened.
  bool Open(const std::string& path, const std::vector<std::string>& schema = {});
  bool IsOpen() const { return db_ != nullptr; }
  void Close();
  const std::string& path() const { return path_; }

  /// Creates a concern's tables when its recorded version is below `version` (statements run
  /// in one transaction; they should be "CREATE ... IF NOT EXISTS").
  bool EnsureSchema(const std::string& concern, int version, const std::vector<const char*>& statements);
  /// Prepares constant SQL; an invalid statement on failure (logged).
  SqlStatement Prepare(const char* sql);
  /// Runs constant SQL without parameters (pragmas, transactions).
  bool Exec(const char* sql);
  /// A transaction that rolls back unless committed.
  class Transaction {
   public:
    explicit Transaction(SqliteStore& store) : store_(store), open_(store.Exec("BEGIN IMMEDIATE")) {}
    ~Transaction() {
      if (open_) store_.Exec("ROLLBACK");
    }
    bool ok() const { return open_; }
    bool Commit() {
      if (!open_) return false;
      open_ = false;
      return store_.Exec("COMMIT");
    }

   private:
    SqliteStore& store_;
    bool open_;
  };

 private:
  enum class Health { Ok, Damaged, Failed };
  bool OpenFile();
  Health Check();
  Health CheckSchema();
  std::vector<std::string> schema_;
  sqlite3* db_ = nullptr;
  std::string path_;
};

}  // namespace platform
