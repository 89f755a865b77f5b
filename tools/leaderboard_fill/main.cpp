// Fills a leaderboard of the game-services stand-in with made-up players, for trying the rank
// screens and measuring them:
//   leaderboard_fill --data-dir DIR --board RANK_TABLE --count 1000 [--hostile] [--seed 7]
// The entries go into DIR/game_services.db (made when missing) in the board's current period.
// With --hostile every tenth player has a name or metadata no honest client sends: control and
// escape characters, 10 KB texts, deep nesting, "{0}", non-text members, a country that is no code.
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <iterator>
#include <random>
#include <string>

#include "engine/io/Files.h"
#include "platform/core/Dispatch.h"
#include "platform/gameservices/LocalGameServices.h"

namespace {

const char* kCountries[] = {"US", "FR", "DE", "VN", "BR", "JP", "KR", "ES", "IT", "GB", "IN", "TH"};
// The looks the profile ships (home/profile/avatars and frames): a row shows what its ids name.
const char* kAvatars[] = {"avatar_sunny", "avatar_berry", "avatar_mint", "avatar_snow", "avatar_royal", "avatar_king_frost"};
const char* kFrames[] = {"frame_wood", "frame_silver", "frame_gold", "frame_ruby", "frame_winter"};

std::string Nested(int depth) {
  std::string s;
  for (int i = 0; i < depth; ++i) s += "{\"a\":";
  s += "\"x\"";
  for (int i = 0; i < depth; ++i) s += "}";
  return s;
}

// The name and metadata of hostile player `k` (they cycle through the kinds).
std::pair<std::string, std::string> Hostile(int k, const std::string& honestMeta) {
  switch (k % 8) {
    case 0: return {"\x1b[31mRED\x07\r\nname#0001", honestMeta};
    case 1: return {std::string(10 * 1024, 'W') + "#0002", honestMeta};
    case 2: return {"{0}#0003", "{0}"};
    case 3: return {"Deep#0004", Nested(200)};
    case 4: return {"Long#0005", R"({"COUNTRY_CODE":")" + std::string(10 * 1024, 'Z') + "\"}"};
    case 5: return {"Numbers#0006", R"({"COUNTRY_CODE":5,"AVATAR_ID":["a"],"FRAME_ID":null})"};
    case 6: return {"Path#0007", R"({"COUNTRY_CODE":"../../etc","AVATAR_ID":"..\\x","FRAME_ID":"usa"})"};
    default: return {"", "not json at all"};
  }
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Fills a leaderboard of the game-services stand-in"};
  std::string dataDir, board = "RANK_TABLE", boards;
  int count = 1000;
  unsigned seed = 7;
  bool hostile = false;
  cli.add_option("--data-dir", dataDir, "the game's data folder (its game_services.db)")->required();
  cli.add_option("--board", board, "the board id");
  cli.add_option("--boards", boards, "the boards file (default: the shipped content's)");
  cli.add_option("--count", count, "players to add")->check(CLI::Range(1, 1000000));
  cli.add_option("--seed", seed, "seed of the made-up scores and looks");
  cli.add_flag("--hostile", hostile, "every tenth player is hostile");
  CLI11_PARSE(cli, argc, argv);

  engine::DataFolder::SetOverride(dataDir);
  platform::LocalGameServicesConfig config;
  config.boardsPath = boards;
  config.latency = 0;
  platform::LocalGameServices services(config);
  bool ready = false;
  services.Initialize([&](const platform::ServiceResult& r) { ready = r.ok(); });
  platform::Dispatch::Tick(0);
  if (!ready) {
    std::fprintf(stderr, "the store in %s cannot be opened\n", dataDir.c_str());
    return 1;
  }
  const platform::LeaderboardBoards boardList = platform::LeaderboardBoards::Load(
      boards.empty() ? services.config().boardsPath : boards);
  const platform::LeaderboardBoard* target = boardList.Find(board);
  if (!target) {
    std::fprintf(stderr, "no board \"%s\" in the boards file\n", board.c_str());
    return 2;
  }
  const int64_t now =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  int64_t period = 0;
  platform::LeaderboardStore& lb = services.Leaderboards();
  if (!lb.CurrentPeriod(*target, now, period)) return 1;

  std::mt19937 rng(seed);
  platform::SqliteStore& db = services.Store();
  db.Exec("BEGIN");
  int added = 0;
  for (int i = 0; i < count; ++i) {
    char id[32], name[48], meta[128];
    std::snprintf(id, sizeof id, "FILL%04u%06d", seed % 10000, i);
    std::snprintf(name, sizeof name, "Player%u#%04u", unsigned(rng() % 100000), unsigned(rng() % 10000));
    const char* country = kCountries[rng() % std::size(kCountries)];
    const char* avatar = kAvatars[rng() % std::size(kAvatars)];
    std::snprintf(meta, sizeof meta, R"({"COUNTRY_CODE":"%s","AVATAR_ID":"%s","FRAME_ID":"%s"})", country, avatar,
                  kFrames[rng() % std::size(kFrames)]);
    std::string n = name, m = meta;
    if (hostile && i % 10 == 9) std::tie(n, m) = Hostile(i / 10, m);
    const double score = double(rng() % 5000);
    if (lb.PutRaw(board, period, id, n, score, now - int64_t(rng() % 86400), m)) ++added;
  }
  if (!db.Exec("COMMIT")) return 1;
  std::printf("%d players on %s (period %lld) in %s\n", added, board.c_str(), (long long)period,
              services.config().storePath.c_str());
  return 0;
}
