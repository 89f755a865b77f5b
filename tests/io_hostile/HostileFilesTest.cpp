// The reader, the writer and the file owners over hostile files, in process: what the game run cannot
// show from outside (a notice that throws, a backup that cannot be made, the size of a full store).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "framework/data/AESStringEncryptor.h"
#include "framework/data/Data.h"
#include "framework/data/FileDataService.h"
#include "framework/data/LocalStorageSettings.h"
#include "platform/analytics/LocalAnalyticsBackend.h"
#include "platform/device/Device.h"
#include "platform/notifications/LocalNotifications.h"
#include "support/LogCheck.h"

namespace fs = std::filesystem;
using engine::FileRead;

namespace {

// Gives each test its own data folder with a sibling folder outside it. The folder override, the
// preferences and the data service are shared by the whole process, so SetUp and TearDown must put
// them in order around each test.
class HostileFilesTest : public ::testing::Test {
 protected:
  // The override comes before the reload so that the preferences are taken from this test's folder
  // and not from the one used before.
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = fs::temp_directory_path() / ("io_files_" + std::to_string(::getpid()) + "_" + info->name());
    fs::remove_all(root_);
    dir_ = root_ / "data";
    fs::create_directories(dir_);
    fs::create_directories(root_ / "outside");
    std::ofstream(root_ / "outside" / "victim") << "outside";
    engine::DataFolder::SetOverride(dir_.string());
    engine::Preferences::Reload();
  }
  // The data service is dropped while its folder still exists, and the tree is removed last, once
  // nothing is pointed at it.
  void TearDown() override {
    game::Data::Initialize(nullptr);
    engine::Preferences::Reload();
    engine::DataFolder::SetOverride("");
    fs::remove_all(root_);
  }
  std::string In(const std::string& name) const { return (dir_ / name).string(); }
  void Write(const std::string& name, const std::string& text) const { std::ofstream(dir_ / name) << text; }

  fs::path root_, dir_;
};

// Plants one file of each kind, reads them all with a cap of 1,000 bytes and compares the status
// and part of the error text. Appending is then tried on three of the refused kinds.
TEST_F(HostileFilesTest, TheReaderTakesOnlyRegularFilesWithinTheirCapAndLinksThatStayInside) {
  Write("small", "12345");
  Write("big", std::string(2000, 'x'));
  ASSERT_EQ(::mkfifo(In("fifo").c_str(), 0600), 0);
  fs::create_directories(dir_ / "folder");
  fs::create_symlink(dir_ / "small", dir_ / "inside_link");
  fs::create_symlink(root_ / "outside" / "victim", dir_ / "outside_link");
  fs::create_symlink("/dev/zero", dir_ / "zero");
  // The target lies inside the folder but does not exist. The reader must refuse it and not report
  // Missing, which is kept for a name that is absent itself.
  fs::create_symlink(dir_ / "gone", dir_ / "dangling");
  struct Case {
    const char* name;
    FileRead::Status status;
    const char* error;  // a part of the error text
  } cases[] = {
      {"small", FileRead::Status::Ok, ""},
      {"absent", FileRead::Status::Missing, ""},
      {"big", FileRead::Status::Refused, "2000 bytes, more than the 1000 allowed"},
      {"fifo", FileRead::Status::Refused, "a FIFO"},
      {"folder", FileRead::Status::Refused, "a folder"},
      {"inside_link", FileRead::Status::Ok, ""},
      {"outside_link", FileRead::Status::Refused, "a link out of the data folder"},
      {"zero", FileRead::Status::Refused, "a link out of the data folder"},
      {"dangling", FileRead::Status::Refused, "a link to nothing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FileRead r = engine::ReadFileSafe(In(c.name), 1000);
    EXPECT_EQ(r.status, c.status);
    // An empty text in the table means that only the status is compared.
    if (*c.error) {
      EXPECT_EQ(r.error.rfind(In(c.name) + ": ", 0), 0u) << "errors read \"file: what was wrong\": " << r.error;
      EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
    }
  }
  // Status Ok alone would not show that the link's target was read, so the text is compared as
  // well.
  EXPECT_EQ(engine::ReadFileSafe(In("inside_link"), 1000).text, "12345");
  std::string error;
  EXPECT_FALSE(engine::AppendFileSafe(In("outside_link"), "x", &error));
  EXPECT_FALSE(engine::AppendFileSafe(In("fifo"), "x", &error)) << "refused at once, not blocked on";
  EXPECT_FALSE(engine::AppendFileSafe(In("folder"), "x", &error));
}

TEST_F(HostileFilesTest, OneJsonParseWithADepthLimit) {
  nlohmann::json doc;
  std::string error;
  // The limit is inclusive: 64 open brackets are accepted and 65, on the next line, are refused.
  EXPECT_TRUE(engine::ParseJson(std::string(64, '[') + std::string(64, ']'), doc, error));
  EXPECT_FALSE(engine::ParseJson(std::string(65, '[') + std::string(65, ']'), doc, error));
  EXPECT_NE(error.find("nested more than 64"), std::string::npos);
  // The escaped quote near the end does not close the text. A depth count that took it for the end
  // would see the bracket after it as structure.
  EXPECT_TRUE(engine::ParseJson(R"({"text": "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[\"]]"})", doc, error))
      << "brackets inside a text do not count";
  EXPECT_FALSE(engine::ParseJson("{\"a\": 1,", doc, error));
  EXPECT_NE(error.find("malformed JSON"), std::string::npos);
}

TEST_F(HostileFilesTest, AProgressFileThatCannotBeKeptAsideIsNotOverwrittenInThisRun) {
  // Both messages are announced before the steps that log them: the first belongs to loading the
  // file, the second to the refused save.
  testsupport::ExpectLoggedError("and keeping it aside failed");
  testsupport::ExpectLoggedError("[GameDataService] save refused: the unreadable progress file could not be kept aside");
  // A file name so long that no backup name fits beside it.
  game::LocalStorageSettings settings;
  settings.useEncryption = false;
  // A suffix such as .corrupt-20200101T000000Z adds 25 characters, and 240 + 25 = 265 is past the
  // 255 that common Linux file systems allow for a name.
  settings.fileName = std::string(240, 'p');
  // The JSON is well formed, but "data" is a number where a store needs an object, so the file is
  // treated as unreadable.
  Write(settings.fileName, "{\"data\": 5}");
  auto service = std::make_shared<game::FileDataService>(settings);
  game::Data::Initialize(service);
  EXPECT_FALSE(service->canSave());
  // Changing a value in memory still works; it is the save that has to fail, leaving the bytes on
  // disk as they were.
  game::Data::Set("coins", 3);
  EXPECT_FALSE(game::Data::Save());
  std::ifstream in(dir_ / settings.fileName);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "{\"data\": 5}");
}

TEST_F(HostileFilesTest, StoredNoticesOfTheWrongTypesAreSkippedNotThrown) {
  // Of the five entries, the text id, the id 1e300 that no integer can hold and the bare 3 are
  // dropped. Id 5 stays, with its wrongly typed title and time replaced by defaults, and so does
  // id 6.
  engine::Preferences::SetString(
      "platform_local_notifications",
      R"([{"id": "hearts", "title": "t"}, {"id": 5, "title": 7, "fire": "soon"}, {"id": 1e300}, 3, {"id": 6, "title": "ok"}])");
  std::vector<platform::LocalNotice> pending;
  ASSERT_NO_THROW(pending = platform::LocalNotifications::Pending());
  ASSERT_EQ(pending.size(), 2u);
  EXPECT_EQ(pending[0].id, 5);
  EXPECT_EQ(pending[0].title, "");
  EXPECT_EQ(pending[0].fireUnixSeconds, 0);
  EXPECT_EQ(pending[1].title, "ok");
  // Cancelling has to cope with the same stored list, bad entries included; of ids 5 and 6 only 6
  // is left.
  ASSERT_NO_THROW(platform::LocalNotifications::Cancel(5));
  EXPECT_EQ(platform::LocalNotifications::Pending().size(), 1u);
}

TEST_F(HostileFilesTest, OneDeviceIdentifierMadeAgainWhenTheFileIsHostile) {
  // A reader that followed this link would never reach an end, so getting an identifier at all
  // shows that it was refused.
  fs::create_symlink("/dev/zero", dir_ / "device_id");
  const std::string id = platform::DeviceId::Get();
  EXPECT_EQ(id.size(), 32u);
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir_ / "device_id")));
  fs::create_directories(root_ / "second");
  // The folder is switched in the middle of the test, so an identifier remembered without regard
  // to the folder would come back unchanged and fail the comparison below.
  engine::DataFolder::SetOverride((root_ / "second").string());
  ASSERT_EQ(::mkfifo((root_ / "second" / "device_id").c_str(), 0600), 0);
  EXPECT_NE(platform::DeviceId::Get(), id) << "another folder is another device; the FIFO is not read";
  engine::DataFolder::SetOverride(dir_.string());
  EXPECT_EQ(platform::DeviceId::Get(), id) << "kept in the folder";
}

TEST_F(HostileFilesTest, TheAnalyticsFileRotatesAtItsCapKeepingOnePreviousFile) {
  platform::LocalAnalyticsBackend backend;
  backend.SetRotateBytes(1000);
  // The values alone, "value 0" to "value 199", come to 70 + 720 + 900 = 1,690 characters, so one
  // file of 1,000 bytes cannot hold them all.
  for (int i = 0; i < 200; ++i) backend.SetUserProperty("p", "value " + std::to_string(i));
  ASSERT_TRUE(fs::exists(dir_ / "analytics.jsonl"));
  EXPECT_LE(fs::file_size(dir_ / "analytics.jsonl"), 1000u);
  // file_size throws when the file is missing, so this line also checks that a previous file
  // exists.
  EXPECT_LE(fs::file_size(dir_ / "analytics.jsonl.1"), 1000u);
  EXPECT_FALSE(fs::exists(dir_ / "analytics.jsonl.2"));
}

TEST_F(HostileFilesTest, BackupsNeverReplaceAnEarlierOneAndTheNewestAreKept) {
  Write("f", "one");
  // The two calls can fall within the same second, so a time in seconds is not enough to tell the
  // backup names apart.
  auto first = engine::KeepAside(In("f"), "corrupt");
  Write("f", "two");
  auto second = engine::KeepAside(In("f"), "corrupt");
  ASSERT_TRUE(first && second);
  EXPECT_NE(*first, *second);
  std::ifstream a(*first), b(*second);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(a), {}), "one");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(b), {}), "two");
  // Twelve backups holding "0" to "11" are written with a limit of three, so 9, 10 and 11 must
  // remain.
  for (int i = 0; i < 12; ++i) ASSERT_TRUE(engine::WriteBackup(In("copy"), ".bak", std::to_string(i), 3));
  auto kept = engine::ListBackups(In("copy"), ".bak");
  ASSERT_EQ(kept.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    // The list runs from oldest to newest: kept[0] holds "9" and kept[2] holds "11".
    std::ifstream k(kept[i]);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(k), {}), std::to_string(9 + i)) << kept[i];
  }
}

// Every key kind the game writes, at the counts a store reaches with every feature in use: the size
// the progress file's cap is set from.
TEST_F(HostileFilesTest, AFullProgressStoreFitsATenthOfTheCap) {
  // The store is built and encrypted in memory only. Its 1,486 keys stand for a player with every
  // feature in use, and a new kind of key in the game belongs here too.
  game::FileDataService::Map store;
  // emplace ignores a key that is already there, so a repeated name would quietly make the store
  // smaller than intended.
  const auto put = [&store](const std::string& key, game::DataValue v) { store.emplace(key, std::move(v)); };
  // A fixed date keeps the measured size the same from run to run.
  const game::DateTime when = game::DateTime::FromFields(2026, 12, 29, 10, 30, 0, 0, game::DateTimeKind::Local);
  put("com.brickpuzzle.game_coin", int64_t{123456789});
  put("com.brickpuzzle.game_star", int64_t{98765});
  for (const char* s : {"_count", "_max", "_count_start_time_increase", "_count_initialized", "_immortal",
                        "_immortal_start_time", "_immortal_duration"})
    put(std::string("energy_data_hearts") + s, when);
  for (const char* mode : {"normal_mode", "hard_mode", "jigsaw_mode", "boss_mode", "event_mode"})
    for (const char* s : {"_level_current", "_level_showed_current", "_level_loop_by_current"})
      put(std::string(mode) + s, int64_t{1500});
  for (int i = 0; i < 60; ++i) put("feature_button_" + std::to_string(i) + "_is_first_showed", true);
  // Reward steps: daily login, passes of 100 tiers on two tracks, chests, event milestones.
  for (int i = 0; i < 800; ++i) put("reward_step_season_pass_tier_" + std::to_string(i) + "_is_claimed", true);
  for (int i = 0; i < 200; ++i) put("mission_counter_daily_task_" + std::to_string(i) + "_count", int64_t{i * 37});
  for (int i = 0; i < 60; ++i) put("reset_rule_daily_" + std::to_string(i) + "_last_reset_time", when);
  for (int i = 0; i < 40; ++i) put("booster_item_" + std::to_string(i) + "_count", int64_t{99});
  for (int i = 0; i < 300; ++i) put("skin_item_" + std::to_string(i) + "_owned", true);
  game::StringList owned;
  for (int i = 0; i < 300; ++i) owned.push_back("skin_item_" + std::to_string(i));
  put("skins_owned_list", owned);
  // A stored jigsaw board: a record of its pieces.
  nlohmann::json board = nlohmann::json::array();
  // Lays 400 pieces out on a 20 by 20 board: piece 45 gets x 5 and y 2, and is placed because 45
  // divides by 3.
  for (int i = 0; i < 400; ++i) board.push_back({{"piece", i}, {"x", i % 20}, {"y", i / 20}, {"placed", i % 3 == 0}});
  put("jigsaw_board_current", nlohmann::json{{"pieces", board}, {"image", "jigsaw/landscape_042"}});
  const std::string plain = game::FileDataService::Serialize(store);
  // The size is taken after encryption, because the cap applies to the file as it is stored.
  const std::string cipher = *game::AESStringEncryptor("brick_k", "brk_iv").Encrypt(plain);
  // Recorded as properties so that the figures reach the test report even when the test passes.
  RecordProperty("full_store_keys", static_cast<int>(store.size()));
  RecordProperty("full_store_bytes", static_cast<int>(cipher.size()));
  std::printf("a full progress store: %zu keys, %zu bytes plain, %zu bytes in the file\n", store.size(), plain.size(),
              cipher.size());
  // With the next check this holds the cap between about ten and twenty times the full store: for
  // a store of 100 bytes, from 1,000 to about 2,000.
  EXPECT_LE(cipher.size() * 10, engine::file_caps::kProgress);
  EXPECT_GE(cipher.size() * 10, engine::file_caps::kProgress / 2) << "the cap stays near ten times a real store";
}

}  // namespace
