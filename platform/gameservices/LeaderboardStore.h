#pragma once
// The game-services stand-in's leaderboards: a concern of its SQLite store. Each board keeps the
// best score of every player per period (all-time boards have one period; a periodic board starts
// a new one every `days` days from its UTC start, and a finished period becomes a version at the
// next call that sees the new one). Ranks count from 0: higher score first, then the earlier
// moment the score was reached, then the player id. Pages and ranks are read along one index in
// rank order and totals from a kept count, so no call scans a table or sorts.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gameservices/GameServices.h"

namespace platform {

class SqliteStore;

struct LeaderboardBoard {
  std::string id;
  bool periodic = false;
  int64_t start = 0;  ///< periodic: the first period's start, seconds since the epoch (UTC)
  int days = 7;       ///< periodic: the length of a period
};

/// The boards the backend knows ("boards" in content/platform/leaderboards.json).
struct LeaderboardBoards {
  std::vector<LeaderboardBoard> boards;

  /// Reads the boards; a bad board is logged and skipped, a bad file gives none.
  static LeaderboardBoards Parse(const std::string& text, const std::string& origin);
  /// Reads `path`; a missing or unreadable file is logged and gives no boards.
  static LeaderboardBoards Load(const std::string& path);
  const LeaderboardBoard* Find(const std::string& id) const;
};

/// "yyyy-MM-ddTHH:mm:ssZ" <-> seconds since the epoch.
bool ParseUtcMoment(const std::string& text, int64_t& out);
std::string FormatUtcMoment(int64_t seconds);

class LeaderboardStore {
 public:
  /// Longest name and metadata the backend keeps, in bytes.
  static constexpr size_t kMaxNameBytes = 64;
  static constexpr size_t kMaxMetadataBytes = 1024;

  LeaderboardStore(SqliteStore& store, const LeaderboardBoards& boards) : store_(store), boards_(boards) {}

  /// The concern's tables and indexes, for the store's schema check.
  static const std::vector<std::string>& SchemaObjects();
  bool EnsureSchema();

  /// The player's stored name ("" when none).
  std::string Name(const std::string& playerId);
  /// Stores `name` (trimmed, checked) with the player's "#" suffix (a new one for a first name).
  ServiceResult SetName(const std::string& playerId, const std::string& name, std::string& stored);

  ServiceResult Submit(const std::string& boardId, const std::string& playerId, double score,
                       const IGameServices::Metadata& metadata, int64_t now, LeaderboardEntry& out);
  ServiceResult Entry(const std::string& boardId, const std::string& playerId, bool withMetadata, int64_t now,
                      LeaderboardEntry& out);
  ServiceResult Page(const std::string& boardId, int64_t offset, int limit, bool withMetadata, int64_t now,
                     LeaderboardPage& out);
  ServiceResult Versions(const std::string& boardId, int limit, int64_t now, std::vector<LeaderboardVersion>& out);
  ServiceResult VersionPage(const std::string& boardId, const std::string& versionId, int64_t offset, int limit,
                            bool withMetadata, int64_t now, LeaderboardPage& out);

  /// Writes an entry as given, bypassing every check (the fill tool's hostile rows, benchmarks).
  bool PutRaw(const std::string& boardId, int64_t period, const std::string& playerId, const std::string& name,
              double score, int64_t achievedAt, const std::string& metadata);
  /// The period a board is in at `now` (0 for an all-time board); archives finished ones.
  bool CurrentPeriod(const LeaderboardBoard& board, int64_t now, int64_t& period);

 private:
  ServiceResult Board(const std::string& boardId, int64_t now, const LeaderboardBoard*& board, int64_t& period);
  ServiceResult ReadPage(const std::string& boardId, int64_t period, int64_t offset, int limit, bool withMetadata,
                         LeaderboardPage& out);
  // Inserts an entry unless the player has one in that period (`added` says which) and counts it.
  bool AddEntry(const std::string& boardId, int64_t period, const std::string& playerId, double score,
                int64_t achievedAt, const std::string& metadata, bool& added);
  bool StoreName(const std::string& playerId, const std::string& name);
  ServiceResult RankOf(const std::string& boardId, int64_t period, const std::string& playerId, bool withMetadata,
                       LeaderboardEntry& out);

  SqliteStore& store_;
  const LeaderboardBoards& boards_;
};

}  // namespace platform
