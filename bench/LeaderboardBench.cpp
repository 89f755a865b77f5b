// A page of the game-services stand-in's leaderboard: 100 entries with their metadata from a
// board of 100,000 players, at the first page and at offset 900 (where a player scrolls to).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "platform/gameservices/LeaderboardStore.h"
#include "platform/gameservices/SqliteStore.h"

namespace {

// A temporary database filled once with 100,000 players. The member order matters: lb is
// constructed from db and boards, so both must be declared before it.
struct FilledBoard {
  std::filesystem::path dir;
  platform::LeaderboardBoards boards = platform::LeaderboardBoards::Parse(R"({"boards": [{"id": "RANK_TABLE"}]})", "bench");
  platform::SqliteStore db;
  platform::LeaderboardStore lb{db, boards};

  FilledBoard() {
    dir = std::filesystem::temp_directory_path() / ("leaderboard_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    db.Open((dir / "board.db").string(), platform::LeaderboardStore::SchemaObjects());
    lb.EnsureSchema();
    // One transaction holds all the inserts; otherwise SQLite would commit each row by itself.
    db.Exec("BEGIN");
    char id[32], name[32], meta[96];
    for (int i = 0; i < 100000; ++i) {
      std::snprintf(id, sizeof id, "P%08d", i);
      std::snprintf(name, sizeof name, "Player%d#%04d", i, i % 10000);
      std::snprintf(meta, sizeof meta, R"({"AVATAR_ID":"avatar_%d","COUNTRY_CODE":"FR","FRAME_ID":"frame_%d"})", i % 12,
                    i % 7);
      // 7919 shares no factor with 50,000, so each score from 0 to 49,999 occurs exactly twice,
      // for i and i + 50,000. For example, i = 7 gives 55,433 % 50,000 = 5,433.
      lb.PutRaw("RANK_TABLE", 0, id, name, double((i * 7919) % 50000), 1760000000 + i, meta);
    }
    db.Exec("COMMIT");
  }
  ~FilledBoard() {
    // The database is closed before its folder is removed, and the error code keeps a failed
    // removal from throwing out of the destructor.
    db.Close();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

void BM_LeaderboardPage(benchmark::State& state) {
  // Static, so both offsets share one filling.
  static FilledBoard board;
  const int64_t offset = state.range(0);
  platform::LeaderboardPage page;
  for (auto _ : state) {
    board.lb.Page("RANK_TABLE", offset, 100, true, 1760000000, page);
    benchmark::DoNotOptimize(page.entries.data());
  }
  // Offset 900 ends at entry 1,000, so both pages must hold 100 entries.
  if (page.entries.size() != 100 || page.total != 100000) state.SkipWithError("the page is not full");
}
BENCHMARK(BM_LeaderboardPage)->Arg(0)->Arg(900)->Unit(benchmark::kMicrosecond);

}  // namespace
