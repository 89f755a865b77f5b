/*
 * Keeps leaderboards in SQLite: a parsed list of boards says which exist and how long their
 * periods last, and the store ranks, pages and archives the entries. Submit, Entry, Page, Versions
 * and VersionPage all begin in Board, which finds the board and works out the current period,
 * marking earlier periods as finished on the way, so even a read can write. EnsureSchema has to
 * run before the rest, since they prepare statements against its tables. One rank order (score
 * down, then earlier moment, then lower player id) is shared by the index, RankOf and ReadPage and
 * has to stay the same in all three.
 */
#include "platform/gameservices/LeaderboardStore.h"

#include <openssl/rand.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/io/Files.h"
#include "platform/gameservices/SqliteStore.h"

namespace platform {
namespace {
constexpr int64_t kSecondsPerDay = 24 * 60 * 60;
constexpr size_t kMaxBoardsFileBytes = 64 * 1024;
constexpr int kMaxPeriodDays = 366;

// Each statement is IF NOT EXISTS, so running the list over an existing store changes nothing. The
// entries table keeps SQLite's implicit rowid, which ReadPage joins on; making it WITHOUT ROWID
// would break paging. The index columns follow the ORDER BY in ReadPage exactly, which lets a page
// be found without a sort.
const std::vector<const char*> kLeaderboardTables = {
    "CREATE TABLE IF NOT EXISTS leaderboard_names (player_id TEXT PRIMARY KEY, name TEXT NOT NULL)",
    // One row per board and period: the kept entry count (totals never count rows) and whether
    // the period is finished (a version).
    "CREATE TABLE IF NOT EXISTS leaderboard_periods (board_id TEXT NOT NULL, period INTEGER NOT NULL,"
    " entry_count INTEGER NOT NULL DEFAULT 0, archived INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (board_id, period))",
    "CREATE TABLE IF NOT EXISTS leaderboard_entries (board_id TEXT NOT NULL, period INTEGER NOT NULL,"
    " player_id TEXT NOT NULL, score REAL NOT NULL, achieved_at INTEGER NOT NULL, metadata TEXT NOT NULL DEFAULT '',"
    " PRIMARY KEY (board_id, period, player_id))",
    // Rank order: pages walk it, ranks count along it.
    "CREATE INDEX IF NOT EXISTS leaderboard_rank ON leaderboard_entries"
    " (board_id, period, score DESC, achieved_at, player_id)",
};

ServiceResult BoardFail(ServiceError error, std::string message) { return {error, std::move(message)}; }
ServiceResult BoardStoreFailed() { return BoardFail(ServiceError::StoreUnavailable, "the leaderboard store failed"); }

// Valid UTF-8 (the JSON writer refuses anything else).
bool IsUtf8Text(const std::string& text) {
  // The text is serialized only for its side effect: dump() throws on invalid UTF-8, and the
  // result is dropped.
  try {
    (void)nlohmann::json(text).dump();
    return true;
  } catch (const nlohmann::json::exception&) {
    return false;
  }
}

// The cast matters where char is signed: the bytes of a letter such as é are 0x80 or above, would
// read as negative, and would count as control characters.
bool HasControlChar(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return (unsigned char)c < 0x20 || c == 0x7f; });
}

// Strips only spaces and tabs, at both ends; text made of nothing else becomes empty. A line break
// at an end stays, so SetName then refuses the name.
std::string TrimBlanks(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return {};
  const size_t b = s.find_last_not_of(" \t");
  return s.substr(a, b - a + 1);
}

// Reduces two random bytes to four digits: 0x30 0x39 is 12345, which gives "2345". The zero
// padding keeps the width, so 7 becomes "0007". The suffix is not checked against other players'
// names; the player id is what identifies a player.
std::string NewNameSuffix() {
  unsigned char b[2] = {0, 0};
  RAND_bytes(b, 2);
  char out[8];
  std::snprintf(out, sizeof out, "%04u", unsigned((b[0] << 8 | b[1]) % 10000));
  return out;
}
}  // namespace

// Writes `out` only on success, so a caller's value survives a refused text.
bool ParseUtcMoment(const std::string& text, int64_t& out) {
  int y, mo, d, h, mi, s;
  char z = 0;
  if (text.size() != 20 || std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &z) != 7 ||
      z != 'Z')
    return false;
  // A seconds value of 60 is refused, so leap seconds cannot be written.
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59 || y < 1970 || y > 9999) return false;
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = s;
  // timegm reads the fields as UTC whatever the local time zone, and normalizes `tm` in place. The
  // check that follows depends on that: 30 February 2023 comes back as 2 March, so the day no
  // longer matches.
  const time_t t = timegm(&tm);
  // timegm rolls 31 April over into May: such a day is not a date
  if (tm.tm_mday != d || tm.tm_mon != mo - 1) return false;
  out = int64_t(t);
  return true;
}

// Produces the version ids that Versions hands out and VersionPage parses back, so this format and
// ParseUtcMoment have to change together. 0 gives "1970-01-01T00:00:00Z".
std::string FormatUtcMoment(int64_t seconds) {
  const time_t t = time_t(seconds);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char out[32];
  std::strftime(out, sizeof out, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return out;
}

// A document of the wrong shape gives an empty list, while a single unusable board is logged and
// skipped and the others stay. `origin` serves only the log lines.
LeaderboardBoards LeaderboardBoards::Parse(const std::string& text, const std::string& origin) {
  LeaderboardBoards out;
  nlohmann::json doc;
  std::string error;
  // The order of the tests matters: operator[] on a non-const object would insert a missing
  // "boards" key, so contains() comes first. `error` stays empty when the JSON parsed but has the
  // wrong shape, hence the two log texts.
  if (!engine::ParseJson(text, doc, error) || !doc.is_object() || !doc.contains("boards") || !doc["boards"].is_array()) {
    spdlog::error("[GameServices] {}: not a list of boards ({}); no leaderboards", origin,
                  error.empty() ? "\"boards\" missing" : error);
    return out;
  }
  size_t index = 0;
  for (const auto& b : doc["boards"]) {
    // Taken before any `continue`, so the logged number is the board's zero-based place in the
    // file, skipped boards included.
    const size_t at = index++;
    LeaderboardBoard board;
    // get_ref throws on a value of another type, so is_string() has to be tested before it. The
    // limit of 64 counts bytes, not characters.
    const bool idOk = b.is_object() && b.contains("id") && b["id"].is_string() && !b["id"].get_ref<const std::string&>().empty() &&
                      b["id"].get_ref<const std::string&>().size() <= 64 && !HasControlChar(b["id"].get_ref<const std::string&>());
    if (!idOk) {
      spdlog::error("[GameServices] {}: board {} has no usable id; skipped", origin, at);
      continue;
    }
    board.id = b["id"].get<std::string>();
    const std::string period = b.value("period", std::string("all_time"));
    if (period == "weekly" || period == "periodic") {
      board.periodic = true;
      // "weekly" starts from 7 days and "periodic" from 0, which the range check below refuses
      // unless "days" is given. An explicit "days" also overrides "weekly": 14 makes it a two-week
      // board. A value that is not an integer becomes 0, and the board is skipped.
      board.days = period == "weekly" ? 7 : 0;
      if (auto d = b.find("days"); d != b.end()) board.days = d->is_number_integer() ? d->get<int>() : 0;
      const std::string start = b.value("start", std::string());
      // At least one day is required because CurrentPeriod and VersionPage divide by the period
      // length. "start" also fixes the weekday and hour at which the board rolls over.
      if (board.days < 1 || board.days > kMaxPeriodDays || !ParseUtcMoment(start, board.start)) {
        spdlog::error("[GameServices] {}: board \"{}\" needs \"start\" (yyyy-MM-ddTHH:mm:ssZ) and 1 to {} \"days\"; skipped",
                      origin, board.id, kMaxPeriodDays);
        continue;
      }
    } else if (period != "all_time") {
      spdlog::error("[GameServices] {}: board \"{}\" has an unknown period; skipped", origin, board.id);
      continue;
    }
    // Checked last, so an unusable board does not take the id away from a later, usable one with
    // the same id.
    if (out.Find(board.id)) {
      spdlog::error("[GameServices] {}: board \"{}\" is listed twice; the first kept", origin, board.id);
      continue;
    }
    out.boards.push_back(std::move(board));
  }
  return out;
}

// An unreadable file gives an empty list, after which every board id is answered with "no such
// leaderboard".
LeaderboardBoards LeaderboardBoards::Load(const std::string& path) {
  engine::FileRead read = engine::ReadFileSafe(path, kMaxBoardsFileBytes);
  if (!read.ok()) {
    spdlog::error("[GameServices] {}: cannot be read ({}); no leaderboards", path, read.error);
    return {};
  }
  return Parse(read.text, path);
}

// The pointer refers into `boards`, so it holds only while that vector is left unchanged.
const LeaderboardBoard* LeaderboardBoards::Find(const std::string& id) const {
  for (const auto& b : boards)
    if (b.id == id) return &b;
  return nullptr;
}

// The names of the three tables and the index created by kLeaderboardTables; the two lists have to
// change together.
const std::vector<std::string>& LeaderboardStore::SchemaObjects() {
  static const std::vector<std::string> kObjects = {"leaderboard_names", "leaderboard_periods", "leaderboard_entries",
                                                    "leaderboard_rank"};
  return kObjects;
}

bool LeaderboardStore::EnsureSchema() { return store_.EnsureSchema("leaderboards", 1, kLeaderboardTables); }

std::string LeaderboardStore::Name(const std::string& playerId) {
  SqlStatement q = store_.Prepare("SELECT name FROM leaderboard_names WHERE player_id = ?1");
  q.Bind(1, playerId);
  return q.Step() ? q.ColumnText(0) : std::string();
}

// Keeps the four digits when a player renames: " Ann " over "Bob#0042" is stored as "Ann#0042".
// '#' is refused in the name itself because it separates name and suffix. The length is counted in
// bytes after trimming, and `stored` is set only once the write has worked.
ServiceResult LeaderboardStore::SetName(const std::string& playerId, const std::string& name, std::string& stored) {
  const std::string base = TrimBlanks(name);
  if (base.empty() || base.size() > kMaxNameBytes || HasControlChar(base) || base.find('#') != std::string::npos ||
      !IsUtf8Text(base))
    return BoardFail(ServiceError::InvalidArgument,
                "a name has 1 to " + std::to_string(kMaxNameBytes) + " bytes of text, without '#' or control characters");
  const std::string old = Name(playerId);
  // A player without a stored name, or with one stored without '#' (PutRaw does not require it),
  // gets a new suffix.
  const size_t hash = old.rfind('#');
  const std::string suffix = hash != std::string::npos ? old.substr(hash + 1) : NewNameSuffix();
  const std::string full = base + "#" + suffix;
  if (!StoreName(playerId, full)) return BoardStoreFailed();
  stored = full;
  return {};
}

// Numbers periods from 0 at the board's start and archives the ones before the current. With 7-day
// periods and a `now` 15 days after the start, 15 / 7 gives period 2, and stored periods 0 and 1
// become finished. A board that is not periodic keeps everything in period 0, which is never
// archived here.
bool LeaderboardStore::CurrentPeriod(const LeaderboardBoard& board, int64_t now, int64_t& period) {
  period = 0;
  if (!board.periodic) return true;
  const int64_t length = int64_t(board.days) * kSecondsPerDay;
  // A moment before the start counts as period 0 rather than a negative one. A moment exactly one
  // length after the start already belongs to period 1.
  const int64_t computed = now < board.start ? 0 : (now - board.start) / length;
  // A clock set back never reopens a finished period.
  SqlStatement top = store_.Prepare("SELECT max(period) FROM leaderboard_periods WHERE board_id = ?1");
  top.Bind(1, board.id);
  // max() without GROUP BY returns a row even when the board has no periods; its value is then
  // NULL, which becomes 0 below.
  if (!top.Step() && top.failed()) return false;
  const int64_t highest = top.valid() && !top.ColumnIsNull(0) ? top.ColumnInt(0) : 0;
  period = std::max(computed, highest);
  // The read comes first so that the UPDATE, which takes SQLite's write lock, runs only when a
  // period has really ended.
  SqlStatement due = store_.Prepare(
      "SELECT 1 FROM leaderboard_periods WHERE board_id = ?1 AND period < ?2 AND archived = 0 LIMIT 1");
  due.Bind(1, board.id);
  due.Bind(2, period);
  if (due.Step()) {
    SqlStatement archive = store_.Prepare(
        "UPDATE leaderboard_periods SET archived = 1 WHERE board_id = ?1 AND period < ?2 AND archived = 0");
    archive.Bind(1, board.id);
    archive.Bind(2, period);
    if (!archive.Run()) return false;
  }
  // Step also returns false on an error, so "nothing due" has to be told apart from a failed query
  // here.
  return !due.failed();
}

// `board` points into the store's own list and is null for an unknown id; `period` is usable only
// when the result is ok.
ServiceResult LeaderboardStore::Board(const std::string& boardId, int64_t now, const LeaderboardBoard*& board,
                                      int64_t& period) {
  board = boards_.Find(boardId);
  if (!board) return BoardFail(ServiceError::InvalidArgument, "no such leaderboard");
  if (!CurrentPeriod(*board, now, period)) return BoardStoreFailed();
  return {};
}

// The rank is the number of entries ahead, so the best has 0. With scores 90 (reached at 10), 90
// (reached at 20) and 80, the second player has none higher and one tied ahead: rank 1.
ServiceResult LeaderboardStore::RankOf(const std::string& boardId, int64_t period, const std::string& playerId,
                                       bool withMetadata, LeaderboardEntry& out) {
  SqlStatement own = store_.Prepare(
      "SELECT e.score, e.achieved_at, e.metadata, coalesce(n.name, '') FROM leaderboard_entries e"
      " LEFT JOIN leaderboard_names n ON n.player_id = e.player_id"
      " WHERE e.board_id = ?1 AND e.period = ?2 AND e.player_id = ?3");
  own.Bind(1, boardId);
  own.Bind(2, period);
  own.Bind(3, playerId);
  if (!own.Step()) return own.failed() || !own.valid() ? BoardStoreFailed() : BoardFail(ServiceError::NotFound, "no entry");
  const double score = own.ColumnDouble(0);
  const int64_t at = own.ColumnInt(1);
  // Entries ahead: a higher score, or the same score reached earlier (then the lower id).
  SqlStatement higher = store_.Prepare(
      "SELECT count(*) FROM leaderboard_entries WHERE board_id = ?1 AND period = ?2 AND score > ?3");
  higher.Bind(1, boardId);
  higher.Bind(2, period);
  higher.Bind(3, score);
  SqlStatement tied = store_.Prepare(
      "SELECT count(*) FROM leaderboard_entries WHERE board_id = ?1 AND period = ?2 AND score = ?3"
      " AND (achieved_at, player_id) < (?4, ?5)");
  // The row comparison goes left to right: the player id decides only when the moments are equal.
  // The player's own row is not less than itself, so it is not counted.
  tied.Bind(1, boardId);
  tied.Bind(2, period);
  tied.Bind(3, score);
  tied.Bind(4, at);
  tied.Bind(5, playerId);
  if (!higher.Step() || !tied.Step()) return BoardStoreFailed();
  // `own` still stands on its row here, so its name and metadata can be read after the two counts.
  out = {playerId, own.ColumnText(3), higher.ColumnInt(0) + tied.ColumnInt(0), score,
         withMetadata ? own.ColumnText(2) : std::string()};
  return {};
}

// Validates the input first, then does the period roll-over, the lookup and the write in one
// transaction. The answer is read back from the table, so it shows the kept score: submitting 50
// against a stored 80 answers 80 with the new metadata.
ServiceResult LeaderboardStore::Submit(const std::string& boardId, const std::string& playerId, double score,
                                       const IGameServices::Metadata& metadata, int64_t now, LeaderboardEntry& out) {
  // NaN compares false with every number, so it has no place in a rank order; infinities are
  // refused by the same test.
  if (!std::isfinite(score)) return BoardFail(ServiceError::InvalidArgument, "a score is a finite number");
  std::string meta;
  try {
    // dump() throws when a key or value is not valid UTF-8. The size limit below applies to this
    // JSON text, quotes and braces included: one key "a" with value "b" takes 9 bytes.
    meta = nlohmann::json(metadata).dump();
  } catch (const nlohmann::json::exception&) {
    return BoardFail(ServiceError::InvalidArgument, "metadata is text");
  }
  if (meta.size() > kMaxMetadataBytes)
    return BoardFail(ServiceError::InvalidArgument, "metadata has at most " + std::to_string(kMaxMetadataBytes) + " bytes");
  SqliteStore::Transaction tx(store_);
  if (!tx.ok()) return BoardStoreFailed();
  const LeaderboardBoard* board = nullptr;
  int64_t period = 0;
  if (ServiceResult r = Board(boardId, now, board, period); !r.ok()) return r;
  SqlStatement old = store_.Prepare(
      "SELECT 1 FROM leaderboard_entries WHERE board_id = ?1 AND period = ?2 AND player_id = ?3");
  old.Bind(1, boardId);
  old.Bind(2, period);
  old.Bind(3, playerId);
  const bool had = old.Step();
  if (old.failed() || !old.valid()) return BoardStoreFailed();
  bool ok = true;
  // Only a player's first entry in the period goes through AddEntry, which also raises the
  // period's count; an update must leave that count alone.
  if (!had) {
    bool added = false;
    ok = AddEntry(boardId, period, playerId, score, now, meta, added);
  } else {
    // The best score stays (with the moment it was reached); the looks are the latest.
    SqlStatement update = store_.Prepare(
        "UPDATE leaderboard_entries SET achieved_at = CASE WHEN ?4 > score THEN ?5 ELSE achieved_at END,"
        " score = max(score, ?4), metadata = ?6 WHERE board_id = ?1 AND period = ?2 AND player_id = ?3");
    // The right-hand sides of an SQL UPDATE see the old row, so the moment is judged against the
    // previous score although `score` is set in the same statement. The comparison is strict: 80
    // reached at 100 and equalled at 200 keeps 100, while 90 at 200 stores both new values.
    update.Bind(1, boardId);
    update.Bind(2, period);
    update.Bind(3, playerId);
    update.Bind(4, score);
    update.Bind(5, now);
    update.Bind(6, meta);
    ok = update.Run();
  }
  if (!ok || !tx.Commit()) return BoardStoreFailed();
  return RankOf(boardId, period, playerId, true, out);
}

ServiceResult LeaderboardStore::Entry(const std::string& boardId, const std::string& playerId, bool withMetadata,
                                      int64_t now, LeaderboardEntry& out) {
  const LeaderboardBoard* board = nullptr;
  int64_t period = 0;
  if (ServiceResult r = Board(boardId, now, board, period); !r.ok()) return r;
  return RankOf(boardId, period, playerId, withMetadata, out);
}

// Reads one page of a period the caller has already settled; Page and VersionPage both end here.
ServiceResult LeaderboardStore::ReadPage(const std::string& boardId, int64_t period, int64_t offset, int limit,
                                         bool withMetadata, LeaderboardPage& out) {
  out = {};
  if (offset < 0 || limit < 1 || limit > IGameServices::kMaxPageSize)
    return BoardFail(ServiceError::InvalidArgument,
                "a page has an offset of 0 or more and 1 to " + std::to_string(IGameServices::kMaxPageSize) + " entries");
  SqlStatement total = store_.Prepare(
      "SELECT entry_count FROM leaderboard_periods WHERE board_id = ?1 AND period = ?2");
  total.Bind(1, boardId);
  total.Bind(2, period);
  // A period without a row has had no entries: the total stays 0 and the page comes back empty
  // with an ok result.
  if (total.Step()) out.total = total.ColumnInt(0);
  if (total.failed() || !total.valid()) return BoardStoreFailed();
  // The offset is skipped along the rank index alone (rowids of the page, no table or name
  // reads for skipped entries); then the page's rows are read by rowid. Two constant statements:
  // the page without metadata never reads it.
  SqlStatement page = store_.Prepare(
      withMetadata
          ? "SELECT e.player_id, coalesce(n.name, ''), e.score, e.metadata, e.achieved_at FROM"
            " (SELECT rowid AS rid FROM leaderboard_entries WHERE board_id = ?1 AND period = ?2"
            "  ORDER BY score DESC, achieved_at, player_id LIMIT ?3 OFFSET ?4) AS pick"
            " JOIN leaderboard_entries e ON e.rowid = pick.rid LEFT JOIN leaderboard_names n ON n.player_id = e.player_id"
          : "SELECT e.player_id, coalesce(n.name, ''), e.score, '', e.achieved_at FROM"
            " (SELECT rowid AS rid FROM leaderboard_entries WHERE board_id = ?1 AND period = ?2"
            "  ORDER BY score DESC, achieved_at, player_id LIMIT ?3 OFFSET ?4) AS pick"
            " JOIN leaderboard_entries e ON e.rowid = pick.rid LEFT JOIN leaderboard_names n ON n.player_id = e.player_id");
  page.Bind(1, boardId);
  page.Bind(2, period);
  page.Bind(3, int64_t(limit));
  page.Bind(4, offset);
  out.entries.reserve(size_t(limit));
  std::vector<int64_t> reached;
  reached.reserve(size_t(limit));
  while (page.Step()) {
    // The rank is a placeholder until the rows are sorted below. The moments go into a parallel
    // vector because LeaderboardEntry has no field for them.
    out.entries.push_back({page.ColumnText(0), page.ColumnText(1), 0, page.ColumnDouble(2), page.ColumnText(3)});
    reached.push_back(page.ColumnInt(4));
  }
  // Rank order of the page itself (the join promises no order): at most a hundred rows.
  std::vector<size_t> order(out.entries.size());
  // Sorting indices rather than entries keeps `out.entries` and `reached` aligned while the
  // comparator reads both.
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    const auto& x = out.entries[a];
    const auto& y = out.entries[b];
    if (x.score != y.score) return x.score > y.score;
    if (reached[a] != reached[b]) return reached[a] < reached[b];
    return x.playerId < y.playerId;
  });
  std::vector<LeaderboardEntry> sorted;
  sorted.reserve(order.size());
  for (size_t i = 0; i < order.size(); ++i) {
    sorted.push_back(std::move(out.entries[order[i]]));
    // The place within the page plus the offset gives the board rank: the third row at offset 20
    // has rank 22.
    sorted.back().rank = offset + int64_t(i);
  }
  out.entries = std::move(sorted);
  // The loop ends the same way at the last row and on an error, so the check comes after it, and a
  // partly read page is dropped.
  if (page.failed() || !page.valid()) {
    out = {};
    return BoardStoreFailed();
  }
  return {};
}

ServiceResult LeaderboardStore::Page(const std::string& boardId, int64_t offset, int limit, bool withMetadata,
                                     int64_t now, LeaderboardPage& out) {
  const LeaderboardBoard* board = nullptr;
  int64_t period = 0;
  if (ServiceResult r = Board(boardId, now, board, period); !r.ok()) return r;
  return ReadPage(boardId, period, offset, limit, withMetadata, out);
}

// Lists only periods that have a row, so one in which nobody submitted leaves a gap. An all-time
// board answers ok with an empty list.
ServiceResult LeaderboardStore::Versions(const std::string& boardId, int limit, int64_t now,
                                         std::vector<LeaderboardVersion>& out) {
  out.clear();
  if (limit < 1 || limit > IGameServices::kMaxPageSize)
    return BoardFail(ServiceError::InvalidArgument, "ask for 1 to " + std::to_string(IGameServices::kMaxPageSize) + " versions");
  const LeaderboardBoard* board = nullptr;
  int64_t period = 0;
  if (ServiceResult r = Board(boardId, now, board, period); !r.ok()) return r;
  if (!board->periodic) return {};
  SqlStatement list = store_.Prepare(
      "SELECT period FROM leaderboard_periods WHERE board_id = ?1 AND archived = 1 ORDER BY period DESC LIMIT ?2");
  list.Bind(1, boardId);
  list.Bind(2, int64_t(limit));
  const int64_t length = int64_t(board->days) * kSecondsPerDay;
  while (list.Step()) {
    // The table stores only period numbers; the moments come from the board's present start and
    // length. Changing either for a board that has entries would therefore shift the dates and ids
    // of its finished periods. Each end is the next period's start and belongs to that next
    // period.
    const int64_t start = board->start + list.ColumnInt(0) * length;
    out.push_back({FormatUtcMoment(start), start, start + length});
  }
  if (list.failed() || !list.valid()) {
    out.clear();
    return BoardStoreFailed();
  }
  return {};
}

// Turns the id back into a period number: with 7-day periods from 2024-01-01,
// "2024-01-15T00:00:00Z" is 14 days in, so period 2. A moment one day later falls on no boundary
// and answers NotFound.
ServiceResult LeaderboardStore::VersionPage(const std::string& boardId, const std::string& versionId, int64_t offset,
                                            int limit, bool withMetadata, int64_t now, LeaderboardPage& out) {
  out = {};
  const LeaderboardBoard* board = nullptr;
  int64_t current = 0;
  if (ServiceResult r = Board(boardId, now, board, current); !r.ok()) return r;
  int64_t start = 0;
  const int64_t length = int64_t(board->days) * kSecondsPerDay;
  // The periodic test comes first because the length, the divisor at the end of the line, has a
  // meaning only for periodic boards.
  if (!board->periodic || !ParseUtcMoment(versionId, start) || start < board->start || (start - board->start) % length)
    return BoardFail(ServiceError::NotFound, "no such version");
  const int64_t period = (start - board->start) / length;
  SqlStatement archived = store_.Prepare(
      "SELECT 1 FROM leaderboard_periods WHERE board_id = ?1 AND period = ?2 AND archived = 1");
  archived.Bind(1, boardId);
  archived.Bind(2, period);
  // The running period is not archived, so its start is answered with NotFound too; its entries
  // are read through Page.
  if (!archived.Step()) return archived.failed() ? BoardStoreFailed() : BoardFail(ServiceError::NotFound, "no such version");
  return ReadPage(boardId, period, offset, limit, withMetadata, out);
}

// Inserts only when the player has no entry in the period. An existing entry is left untouched and
// is still a success: the result is true and `added` is false.
bool LeaderboardStore::AddEntry(const std::string& boardId, int64_t period, const std::string& playerId, double score,
                                int64_t achievedAt, const std::string& metadata, bool& added) {
  SqlStatement add = store_.Prepare(
      "INSERT INTO leaderboard_entries (board_id, period, player_id, score, achieved_at, metadata)"
      " VALUES (?1, ?2, ?3, ?4, ?5, ?6) ON CONFLICT(board_id, period, player_id) DO NOTHING RETURNING 1");
  add.Bind(1, boardId);
  add.Bind(2, period);
  add.Bind(3, playerId);
  add.Bind(4, score);
  add.Bind(5, achievedAt);
  add.Bind(6, metadata);
  // RETURNING gives a row only for a real insert; a conflict skipped by DO NOTHING gives none,
  // which is how the two are told apart.
  added = add.Step();
  if (added) add.Run();
  if (add.failed() || !add.valid()) return false;
  if (!added) return true;
  // The period's kept count, so totals never count rows.
  SqlStatement count = store_.Prepare(
      "INSERT INTO leaderboard_periods (board_id, period, entry_count) VALUES (?1, ?2, 1)"
      " ON CONFLICT(board_id, period) DO UPDATE SET entry_count = entry_count + 1");
  // The first entry creates the period's row with a count of 1 and, by the column default, not
  // archived; later ones add 1. Entry and count are separate statements, so they form one unit
  // only within a transaction such as the one in Submit.
  count.Bind(1, boardId);
  count.Bind(2, period);
  return count.Run();
}

// Stores the name exactly as given and replaces an earlier one; the checks and the suffix are
// SetName's work.
bool LeaderboardStore::StoreName(const std::string& playerId, const std::string& name) {
  SqlStatement n = store_.Prepare(
      "INSERT INTO leaderboard_names (player_id, name) VALUES (?1, ?2) "
      "ON CONFLICT(player_id) DO UPDATE SET name = excluded.name");
  n.Bind(1, playerId);
  n.Bind(2, name);
  return n.Run();
}

// Writes given values without the checks of Submit and SetName, and opens no transaction of its
// own. An existing entry is kept, yet a name that is not empty still replaces the stored one. The
// period number matters: on a periodic board, a row in period 5 makes CurrentPeriod answer at
// least 5 and archive the ones before it.
bool LeaderboardStore::PutRaw(const std::string& boardId, int64_t period, const std::string& playerId,
                              const std::string& name, double score, int64_t achievedAt, const std::string& metadata) {
  bool added = false;
  if (!AddEntry(boardId, period, playerId, score, achievedAt, metadata, added)) return false;
  return name.empty() || StoreName(playerId, name);
}

}  // namespace platform
