// The data folder as an attacker leaves it: each row plants one attack in a fresh folder, runs the
// shipped game headless over it, and checks the exit code, what is left in the folder, whether the
// player's progress survived, and that nothing outside the folder was written.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "framework/data/AESStringEncryptor.h"
#include "framework/data/FileDataService.h"

namespace fs = std::filesystem;

namespace {

// The game runs with its own key so that the test can write and read its progress file.
constexpr const char* kKey = "hostile_test_key";
// Run places the key in its shell command without quotes and this value between single quotes, so
// the key must hold no character special to the shell and this one no single quote.
constexpr const char* kIv = "hostile_test_iv!";
// Probe() looks up this key and the parameterised test expects 4321, so the three must change
// together. The value is a whole number because Probe() accepts only an int64_t.
constexpr const char* kProbe = R"({"data":{"hostile_probe":4321}})";

// A file that cannot be opened reads as an empty string. Links are followed, and a FIFO or
// /dev/zero would never finish, so a caller that may meet one must check the kind of the file
// first.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
void WriteAll(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
// Takes it that encryption succeeds, since an empty result is dereferenced here; Decrypt passes
// its empty result on to the caller instead.
std::string Encrypt(const std::string& plain) { return *game::AESStringEncryptor(kKey, kIv).Encrypt(plain); }
std::optional<std::string> Decrypt(const std::string& cipher) { return game::AESStringEncryptor(kKey, kIv).Decrypt(cipher); }

struct RunResult {
  int exitCode = -1;
  std::string out, err;
};

// One row's private tree: "data" is the folder under test, "outside" holds what must stay
// unchanged, and the captured output lies beside both so that it shows up in neither.
class Fixture {
 public:
  fs::path root, dir, outside;

  // The process id keeps test processes running at the same time apart, and the name keeps rows
  // apart. The tree is removed first because an earlier process may have had the same id and left
  // files there.
  explicit Fixture(const std::string& name) {
    root = fs::temp_directory_path() / ("io_hostile_" + std::to_string(::getpid()) + "_" + name);
    fs::remove_all(root);
    dir = root / "data";
    outside = root / "outside";
    fs::create_directories(dir);
    fs::create_directories(outside);
    WriteAll(outside / "victim", "outside the data folder\n");
  }
  // Uses the overload with an error code so that a failed removal cannot throw out of a
  // destructor. Removal takes links away without following them, so planted links to /dev/zero or
  // the victim file do no harm here.
  ~Fixture() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }

  fs::path operator/(const std::string& name) const { return dir / name; }
  void Write(const std::string& name, const std::string& text) const { WriteAll(dir / name, text); }
  // The argument order is the reverse of create_symlink's: here the name in the data folder comes
  // first, then what it points to. The target need not exist.
  void Link(const std::string& name, const fs::path& target) const { fs::create_symlink(target, dir / name); }
  // A failed assertion returns from this helper only; the row's plant function carries on and the
  // test is marked as failed.
  void Fifo(const std::string& name) const { ASSERT_EQ(::mkfifo((dir / name).c_str(), 0600), 0); }
  // Writes an encrypted store that Probe() can read back. Rows that set progressKept need the
  // default text; the rows about malformed documents pass their own.
  void Progress(const std::string& plain = kProbe) const { Write("data.dat", Encrypt(plain)); }

  /// The probe key of the progress file, when the file holds a valid store.
  std::optional<int64_t> Probe() const {
    // symlink_status looks at the name itself, so a link, a FIFO or a missing file gives no value
    // here, before ReadAll could block on it.
    if (!fs::is_regular_file(fs::symlink_status(dir / "data.dat"))) return std::nullopt;
    auto plain = Decrypt(ReadAll(dir / "data.dat"));
    game::FileDataService::Map map;
    bool isNull = false;
    std::string error;
    // The order matters: the text is dereferenced only after decryption is known to have given
    // one.
    if (!plain || !game::FileDataService::Parse(*plain, map, isNull, error)) return std::nullopt;
    auto it = map.find("hostile_probe");
    // The type is tested before std::get, which would throw on a value of another kind.
    if (it == map.end() || !std::holds_alternative<int64_t>(it->second)) return std::nullopt;
    return std::get<int64_t>(it->second);
  }
  // Finds names that begin with the file's name and ".corrupt", such as
  // prefs.json.corrupt-20200101T000000Z. Rows index the result and count on the earliest backup
  // coming first.
  std::vector<std::string> Backups(const std::string& name) const {
    return engine::ListBackups((dir / (name + ".corrupt")).string(), "");
  }
  /// Names and contents of everything outside the data folder.
  std::map<std::string, std::string> OutsideSnapshot() const {
    // Keyed by full path, so comparing two snapshots shows a file that was added, removed or
    // changed, including a journal that SQLite might leave beside a database.
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(outside))
      out[e.path().string()] = e.is_regular_file() ? ReadAll(e.path()) : std::string("<not a file>");
    return out;
  }

  // Takes the folder as an argument because a row may run the game on something other than dir. It
  // blocks until the game ends, then reads the output files, which the shell has created by then.
  RunResult Run(const fs::path& dataDir) const {
    RunResult r;
    const fs::path out = root / "stdout", err = root / "stderr";
    // A hang (a FIFO read, a blocking open) ends at the watchdog and shows as exit code 124.
    // HOSTILE_GAME_BINARY runs the table against another build of the game (the sanitizer build).
    const char* other = std::getenv("HOSTILE_GAME_BINARY");
    // A variable that is set but empty counts as not set, and the built-in path is used.
    const std::string game = other && *other ? other : GAME_BINARY;
    // The paths stand between single quotes, so spaces in the temporary folder are fine but a
    // single quote would end the argument early.
    const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy GAME_DATA_AES_KEY=" + std::string(kKey) +
                            " GAME_DATA_AES_IV='" + kIv + "' timeout 60 '" + game +
                            "' --headless --seconds 3 --seed 7 --data-dir '" + dataDir.string() + "' > '" +
                            out.string() + "' 2> '" + err.string() + "'";
    int status = std::system(cmd.c_str());
    // std::system returns a wait status, not an exit code. An end by signal is turned into the
    // number a shell would report: signal 9 becomes 128 + 9 = 137, which no row expects.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.out = ReadAll(out);
    r.err = ReadAll(err);
    return r;
  }
};

// Rows are filled in by position, so the order of the fields is part of the table. dataDir stands
// last with a default so that a row can leave it out.
struct Attack {
  // Shown in the trace and also turned into the test's name, so it must differ from other rows in
  // its first 60 letters and digits.
  const char* name;
  std::function<void(Fixture&)> plant;
  int exitCode;
  /// The progress planted before the run is still in data.dat after it.
  bool progressKept;
  // Runs last, after the checks shared by the whole table; a row with nothing of its own to check
  // gives an empty function.
  std::function<void(const Fixture&, const RunResult&)> check;
  /// The data folder to run on, when it is not the fixture's folder.
  std::function<fs::path(const Fixture&)> dataDir = nullptr;
};

// Nested(2) gives {"a":[[]]}. The enclosing object adds one level to the given depth, and
// Nested(30000) is 5 + 60,000 + 1 = 60,006 bytes long.
std::string Nested(int depth) { return "{\"a\":" + std::string(depth, '[') + std::string(depth, ']') + "}"; }

// Statements run in the given order, so a table must come before a trigger on it. A failed
// assertion leaves only this function, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE to
// stop as well.
void MakeDatabase(const fs::path& path, const std::vector<const char*>& statements) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  for (const char* sql : statements) ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  sqlite3_close(db);
}

// Lists entries as type and name, for example "table junk" or "trigger wipe", in sorted order.
// Opening read-only keeps the check from creating a database; one that cannot be opened gives an
// empty list.
std::vector<std::string> SchemaOf(const fs::path& path) {
  std::vector<std::string> names;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT type || ' ' || name FROM sqlite_schema ORDER BY 1", -1, &st, nullptr);
    while (st && sqlite3_step(st) == SQLITE_ROW) names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    // The statement has to be finalized before the close, which otherwise refuses with a busy
    // error. Finalizing null, after a failed prepare, does nothing.
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return names;
}

// lstat does not follow links, so a link to a regular file is not S_IFREG here. A missing name is
// no kind at all and gives false.
bool IsKind(const std::string& path, mode_t kind) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && (st.st_mode & S_IFMT) == kind;
}

// Built once on the first call and shared by the test's registration and its body, so an index
// means the same row in both.
const std::vector<Attack>& Attacks() {
  static const std::vector<Attack> attacks = {
      {"a small prefs.json nested 30,000 levels deep", [](Fixture& f) {
         f.Progress();
         f.Write("prefs.json", Nested(30000));
       },
       0, true,
       [](const Fixture& f, const RunResult&) {
         auto kept = f.Backups("prefs.json");
         ASSERT_EQ(kept.size(), 1u);
         EXPECT_EQ(ReadAll(kept[0]), Nested(30000)) << "the original is kept unchanged";
         // The planted text is 60,006 bytes, so a file under 4,096 cannot be the old content
         // written back.
         EXPECT_LT(fs::file_size(f / "prefs.json"), 4096u) << "the new file is written compactly";
       }},
      {"links planted at the old temporary names data.dat.tmp and prefs.json.tmp", [](Fixture& f) {
         f.Progress();
         // Both links lead to the victim file, so a write through either would change the outside
         // snapshot that the shared test compares.
         f.Link("data.dat.tmp", f.outside / "victim");
         f.Link("prefs.json.tmp", f.outside / "victim");
       },
       0, true,
       [](const Fixture& f, const RunResult&) {
         // symlink_status asks about the name itself; plain exists would follow the link and
         // answer for its target.
         EXPECT_FALSE(fs::exists(fs::symlink_status(f / "data.dat.tmp"))) << "a stale temporary name is removed";
         EXPECT_FALSE(fs::exists(fs::symlink_status(f / "prefs.json.tmp")));
       }},
      {"a FIFO in place of data.dat", [](Fixture& f) { f.Fifo("data.dat"); }, 0, false,
       [](const Fixture& f, const RunResult&) {
         auto kept = f.Backups("data.dat");
         ASSERT_EQ(kept.size(), 1u);
         EXPECT_TRUE(IsKind(kept[0], S_IFIFO)) << "the FIFO is moved aside, never read";
         EXPECT_TRUE(IsKind((f / "data.dat").string(), S_IFREG));
       }},
      {"a FIFO in place of prefs.json", [](Fixture& f) {
         f.Progress();
         f.Fifo("prefs.json");
       },
       0, true,
       [](const Fixture& f, const RunResult&) {
         ASSERT_EQ(f.Backups("prefs.json").size(), 1u);
         EXPECT_TRUE(IsKind((f / "prefs.json").string(), S_IFREG));
       }},
      {"/dev/zero as data.dat", [](Fixture& f) { f.Link("data.dat", "/dev/zero"); }, 0, false,
       [](const Fixture& f, const RunResult&) {
         auto kept = f.Backups("data.dat");
         ASSERT_EQ(kept.size(), 1u);
         EXPECT_EQ(fs::read_symlink(kept[0]), "/dev/zero") << "the link itself is kept aside";
         EXPECT_TRUE(IsKind((f / "data.dat").string(), S_IFREG));
       }},
      {"a progress file past its size cap", [](Fixture& f) {
         // One byte past the cap is the smallest size that has to be refused.
         f.Write("data.dat", std::string(engine::file_caps::kProgress + 1, 'A'));
       },
       0, false,
       [](const Fixture& f, const RunResult&) {
         auto kept = f.Backups("data.dat");
         ASSERT_EQ(kept.size(), 1u);
         EXPECT_EQ(fs::file_size(kept[0]), engine::file_caps::kProgress + 1);
       }},
      {"a FIFO as the orders file and /dev/zero as the game-services session", [](Fixture& f) {
         f.Progress();
         f.Fifo("billing_pending.json");
         f.Link("game_services_session.json", "/dev/zero");
       },
       0, true, [](const Fixture&, const RunResult&) {}},
      {"a second corrupt prefs.json beside an earlier backup", [](Fixture& f) {
         f.Progress();
         // The date in the name is older than that of any backup the run can make, which puts this
         // one first in the list.
         f.Write("prefs.json.corrupt-20200101T000000Z", "the first backup");
         // The text stops after a comma with no closing brace, so it cannot be parsed.
         f.Write("prefs.json", "{\"volume\": 7,");
       },
       0, true,
       [](const Fixture& f, const RunResult&) {
         auto kept = f.Backups("prefs.json");
         ASSERT_EQ(kept.size(), 2u);
         EXPECT_EQ(ReadAll(kept[0]), "the first backup") << "an earlier backup is never overwritten";
         EXPECT_EQ(ReadAll(kept[1]), "{\"volume\": 7,");
       }},
      {"a progress document without \"data\"", [](Fixture& f) { f.Progress(R"({"foo": 1})"); }, 0, false,
       [](const Fixture& f, const RunResult&) {
         auto kept = f.Backups("data.dat");
         ASSERT_EQ(kept.size(), 1u);
         // Compares an optional with a text, so a backup that no longer decrypts fails the check
         // too.
         EXPECT_EQ(Decrypt(ReadAll(kept[0])), R"({"foo": 1})") << "kept aside, not taken as an empty store";
       }},
      {"a progress document {\"data\": null}", [](Fixture& f) { f.Progress(R"({"data": null})"); }, 0, false,
       [](const Fixture& f, const RunResult&) { EXPECT_EQ(f.Backups("data.dat").size(), 1u); }},
      {"a data folder that is a file", [](Fixture& f) { WriteAll(f.root / "plain_file", "not a folder"); }, 3, false,
       [](const Fixture& f, const RunResult& r) {
         // This file lies in root, not in "outside", so the snapshot does not cover it and the row
         // has to check it by itself.
         EXPECT_EQ(ReadAll(f.root / "plain_file"), "not a folder");
         EXPECT_NE(r.err.find("could not save"), std::string::npos) << r.err;
       },
       [](const Fixture& f) { return f.root / "plain_file"; }},
      {"temporary files of a run killed mid-save", [](Fixture& f) {
         f.Progress();
         // The two leftovers differ in form: one has a random ending after ".tmp.", the other is
         // the plain ".tmp" name. Both have to be gone after the run.
         f.Write("data.dat.tmp.Ab12Cd", "{\"data\":{\"half");
         f.Write("prefs.json.tmp", "{");
       },
       0, true,
       [](const Fixture& f, const RunResult&) {
         EXPECT_FALSE(fs::exists(f / "data.dat.tmp.Ab12Cd"));
         EXPECT_FALSE(fs::exists(f / "prefs.json.tmp"));
       }},
      {"/dev/zero as ingest.json, device_id and remote_config.json", [](Fixture& f) {
         f.Progress();
         for (const char* name : {"ingest.json", "device_id", "remote_config.json"}) f.Link(name, "/dev/zero");
       },
       0, true,
       [](const Fixture& f, const RunResult&) {
         // When the run asked for the identifier, a new one replaced the link.
         if (IsKind((f / "device_id").string(), S_IFREG)) {
           // An identifier has 32 characters, as the in-process tests check, and the file holds
           // one byte more.
           EXPECT_EQ(fs::file_size(f / "device_id"), 33u);
         }
       }},
      {"FIFOs as ingest.json, device_id, remote_config.json and analytics.jsonl", [](Fixture& f) {
         f.Progress();
         for (const char* name : {"ingest.json", "device_id", "remote_config.json", "analytics.jsonl"}) f.Fifo(name);
       },
       0, true, [](const Fixture&, const RunResult&) {}},
      {"analytics.jsonl linking out of the folder", [](Fixture& f) {
         f.Progress();
         f.Link("analytics.jsonl", f.outside / "victim");
       },
       0, true, [](const Fixture&, const RunResult&) {}},
      {"temporary names that are a folder, a FIFO and /dev/full", [](Fixture& f) {
         f.Progress();
         fs::create_directories(f / "data.dat.tmp");
         f.Fifo("prefs.json.tmp");
         // Every write to /dev/full fails with "no space left", so a save that went through this
         // link could not succeed.
         f.Link("device_id.tmp", "/dev/full");
       },
       0, true,
       [](const Fixture& f, const RunResult&) {
         EXPECT_TRUE(fs::is_directory(f / "data.dat.tmp")) << "a folder is not the game's to remove";
         EXPECT_FALSE(fs::exists(fs::symlink_status(f / "prefs.json.tmp")));
         EXPECT_FALSE(fs::exists(fs::symlink_status(f / "device_id.tmp")));
       }},
      {"the game-services database as a link out of the folder", [](Fixture& f) {
         f.Progress();
         // The database is made before the shared test takes its snapshot, so its bytes belong to
         // the state that must not change.
         ASSERT_NO_FATAL_FAILURE(MakeDatabase(f.outside / "victim.db", {"CREATE TABLE cloud_data (x)"}));
         f.Link("game_services.db", f.outside / "victim.db");
       },
       0, true,
       [](const Fixture& f, const RunResult&) {
         EXPECT_TRUE(IsKind((f / "game_services.db").string(), S_IFREG)) << "a fresh store in the folder";
         EXPECT_EQ(f.Backups("game_services.db").size(), 1u);
       }},
      {"the game-services database with planted triggers", [](Fixture& f) {
         f.Progress();
         ASSERT_NO_FATAL_FAILURE(MakeDatabase(f / "game_services.db",
                      {"CREATE TABLE schema_versions (concern TEXT PRIMARY KEY, version INTEGER NOT NULL)",
                       "CREATE TABLE cloud_data (player_id TEXT NOT NULL, key TEXT NOT NULL, value BLOB NOT NULL,"
                       " revision INTEGER NOT NULL, modified_at INTEGER NOT NULL, PRIMARY KEY (player_id, key))",
                       "CREATE TABLE junk (x)",
                       "CREATE TRIGGER wipe AFTER INSERT ON schema_versions BEGIN DELETE FROM cloud_data; END",
                       "CREATE TRIGGER grow AFTER INSERT ON schema_versions BEGIN"
                       " INSERT INTO junk SELECT zeroblob(1000000) FROM cloud_data; END"}));
       },
       0, true,
       [](const Fixture& f, const RunResult&) {
         ASSERT_EQ(f.Backups("game_services.db").size(), 1u);
         // Entries start with their type, so a surviving trigger would appear as "trigger wipe" or
         // "trigger grow".
         for (const std::string& name : SchemaOf(f / "game_services.db"))
           EXPECT_EQ(name.find("trigger"), std::string::npos) << name;
       }},
  };
  return attacks;
}

// The parameter is a row's index in Attacks(), not the row itself.
class HostileDataFolderTest : public ::testing::TestWithParam<size_t> {};

TEST_P(HostileDataFolderTest, TheGameExitsAsExpectedKeepsTheDataAndWritesNothingOutside) {
  const Attack& attack = Attacks()[GetParam()];
  SCOPED_TRACE(attack.name);
  Fixture f("row" + std::to_string(GetParam()));
  attack.plant(f);
  // Taken after planting, because a row may put files of its own outside the folder, and before
  // the run, so that any difference comes from the game.
  const auto before = f.OutsideSnapshot();
  const RunResult r = f.Run(attack.dataDir ? attack.dataDir(f) : f.dir);
  // On failure only the last 4,000 characters of stderr are shown: with 5,000 the text starts at
  // 1,000, and a shorter one is shown whole.
  EXPECT_EQ(r.exitCode, attack.exitCode) << r.err.substr(r.err.size() > 4000 ? r.err.size() - 4000 : 0);
  EXPECT_EQ(f.OutsideSnapshot(), before) << "nothing outside the data folder is written";
  // A false value only skips this check; it does not demand that the progress be gone.
  if (attack.progressKept) {
    EXPECT_EQ(f.Probe(), 4321) << "the player's progress survives";
  }
  // Covers dir even when the game ran on another path. Folders are passed over because one row
  // plants a folder under a temporary name and expects it to stay.
  for (const auto& e : fs::directory_iterator(f.dir)) {
    const std::string name = e.path().filename().string();
    if (!e.is_directory()) {
      EXPECT_FALSE(engine::IsTemporaryName(name)) << name << " is left behind";
    }
  }
  // Stdout carries only the lines scripts read.
  std::istringstream lines(r.out);
  // rfind with position 0 tests whether the line starts with the prefix. An empty line matches
  // none of them and fails.
  for (std::string line; std::getline(lines, line);)
    EXPECT_TRUE(line.rfind("scene ", 0) == 0 || line.rfind("popup ", 0) == 0 || line.rfind("level ", 0) == 0 ||
                line.rfind("ran ", 0) == 0)
        << line;
  attack.check(f, r);
}

// The range ends before Attacks().size(), so a new row is picked up without a change here.
INSTANTIATE_TEST_SUITE_P(Attacks, HostileDataFolderTest, ::testing::Range<size_t>(0, Attacks().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           std::string n;
                           // GoogleTest accepts only letters, digits and underscores in a name and
                           // wants each to be unique: "a FIFO in place of data.dat" becomes
                           // aFIFOinplaceofdatadat.
                           for (char c : std::string(Attacks()[info.param].name))
                             if (std::isalnum(static_cast<unsigned char>(c))) n += c;
                           return n.substr(0, 60);
                         });

}  // namespace
