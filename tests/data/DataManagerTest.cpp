// The store manager and the save triggers: scene switches, focus loss, one instance, end-of-frame
// auto-save.
#include <spdlog/sinks/ringbuffer_sink.h>

#include "DataTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "framework/data/AESStringEncryptor.h"
#include "framework/data/DataManager.h"
#include "support/LogCheck.h"

using namespace game;
namespace fs = std::filesystem;

namespace {

// Drives a store manager inside a running engine and checks when the progress file is written and
// when it is not. SetUp prepares settings, two events and a scene; AddManager and AddGame then
// create components that share the same save event. The tests raise events, report focus loss or
// quitting, or run frames, and read the result from a counting writer and a captured log.
// CountWrites needs a file store already installed, so it follows AddManager, and each call
// installs a new writer with a count starting at zero.
class DataManagerTest : public datatest::DataEngineTest {
 protected:
  void SetUp() override {
    DataEngineTest::SetUp();
    storage_ = assets().Create<LocalStorageSettings>("settings/storage");
    // Takes the key and IV of settings_, because Start() later builds a service from settings_
    // that must read the file the manager's store wrote.
    storage_->aesKey = settings_.aesKey;
    storage_->aesIV = settings_.aesIV;
    saveEvent_ = assets().Create<GameEvent>("events/save_game");
    sceneEvent_ = assets().Create<StringGameEvent>("events/load_scene");
    scene_ = engine_->world().CreateScene("services");
    // Holds the latest 64 messages, so Logged() can only find text that has not been pushed out by
    // newer lines.
    log_ = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64);
    spdlog::default_logger()->sinks().push_back(log_);
  }
  void TearDown() override {
    // The default logger is shared by the whole process; without this removal every test would
    // leave one more sink on it.
    auto& sinks = spdlog::default_logger()->sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), log_), sinks.end());
    DataEngineTest::TearDown();
  }
  /// A store manager wired to the settings and the save event, created the way a scene creates it.
  DataManager* AddManager() {
    engine::GameObject* obj = scene_->CreateObject("DataManager");
    // The object stays inactive until its fields are set, so whatever activation starts already
    // sees the settings and the save event.
    obj->SetActive(false);
    auto* m = obj->AddComponent<DataManager>();
    m->settings = storage_;
    m->saveGameEvent = saveEvent_;
    obj->SetActive(true);
    return m;
  }
  Game* AddGame() {
    engine::GameObject* obj = scene_->CreateObject("Game");
    obj->SetActive(false);
    auto* g = obj->AddComponent<Game>();
    g->onLoadSceneEvent = sceneEvent_;
    g->onSaveDataEvent = saveEvent_;
    obj->SetActive(true);
    return g;
  }
  /// Counts the file writes of the installed store.
  int* CountWrites(bool fail = false) {
    // The cast gives null when no file store is installed, and the next line dereferences it.
    auto* service = dynamic_cast<FileDataService*>(Data::Service());
    auto count = std::make_shared<int>(0);
    service->SetWriter([count, fail](const std::string& path, const std::string& data) {
      // Counts attempts rather than successes: with fail set, the count still rises although no
      // file is touched.
      ++*count;
      return !fail && engine::WriteFileAtomic(path, data);
    });
    // The fixture shares ownership of the counter, so the returned pointer stays valid after a
    // later call replaces the writer that also held it.
    counts_.push_back(count);
    return count.get();
  }
  bool Logged(const std::string& text) const {
    for (auto& line : log_->last_formatted())
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  LocalStorageSettings* storage_ = nullptr;
  GameEvent* saveEvent_ = nullptr;
  StringGameEvent* sceneEvent_ = nullptr;
  engine::Scene* scene_ = nullptr;
  std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> log_;
  std::vector<std::shared_ptr<int>> counts_;
};

}  // namespace

TEST_F(DataManagerTest, ASceneSwitchRequestWritesTheFile) {
  AddGame();
  sceneEvent_->Raise(std::string("menu"));
  EXPECT_FALSE(Data::IsInitialized()) << "no store manager yet: nothing subscribed, nothing saved";
  AddManager();
  ASSERT_TRUE(Data::IsInitialized());
  Data::Set("game_coin", 40);
  sceneEvent_->Raise(std::string("gameplay"));
  EXPECT_TRUE(fs::exists(FilePath()));
  EXPECT_TRUE(Logged("<color=green>[GameDataService]</color> Save successful."));
  // Dropping the installed store and starting a new service makes sure the 40 comes from the file
  // and not from memory.
  Data::Initialize(nullptr);
  Start();
  EXPECT_EQ(Data::Get("game_coin", 0), 40);
}

TEST_F(DataManagerTest, EveryFocusLossWritesTheChangedStoreAndAFailureKeepsTheStore) {
  testsupport::ExpectLoggedError("[GameDataService]");
  AddManager();
  int* writes = CountWrites();
  // This loss writes although no value has been set yet; the later ones write only after a real
  // change, so the count runs 1, 1, 1, 2, 2.
  App::NotifyApplicationFocus(false);
  EXPECT_EQ(*writes, 1) << "the first save of a run writes the file";
  App::NotifyApplicationFocus(false);
  EXPECT_EQ(*writes, 1) << "nothing changed: the file already holds the store";
  Data::Set("game_coin", 3);
  App::NotifyApplicationFocus(true);
  EXPECT_EQ(*writes, 1) << "gaining focus saves nothing";
  App::NotifyApplicationFocus(false);
  EXPECT_EQ(*writes, 2);
  Data::Set("game_coin", 3);
  App::NotifyApplicationFocus(false);
  EXPECT_EQ(*writes, 2) << "storing an equal value is no change";
  EXPECT_TRUE(Logged("<color=green>[GameDataService]</color> Save successful."));

  // A separate counter starts at 0 here, so 1 means a single failed attempt after the two good
  // writes above.
  int* failing = CountWrites(/*fail=*/true);
  Data::Set("game_coin", 5);
  App::NotifyApplicationFocus(false);
  EXPECT_EQ(*failing, 1);
  EXPECT_TRUE(Logged("<color=red>[GameDataService]</color> Save failed."));
  // The failed write must not roll the value back: 5 stays in memory.
  EXPECT_EQ(Data::Get("game_coin", 0), 5);
}

TEST_F(DataManagerTest, ASecondManagerLeavesTheInstalledStoreAndItsUnsavedChanges) {
  testsupport::ExpectLoggedError("[GameDataService]");
  DataManager* first = AddManager();
  // Kept to compare identity: a second manager that installed its own store would change this
  // address and lose the unsaved 99.
  IDataService* installed = Data::Service();
  Data::Set("game_coin", 99);  // not saved yet
  DataManager* second = AddManager();
  EXPECT_EQ(Data::Service(), installed);
  EXPECT_EQ(Data::Get("game_coin", 0), 99);
  EXPECT_TRUE(first->IsInstalled());
  EXPECT_FALSE(second->IsInstalled());
  int* writes = CountWrites();
  saveEvent_->Raise();
  EXPECT_EQ(*writes, 1) << "only the installed manager saves";
}

TEST_F(DataManagerTest, AutoSaveWritesOnceAtTheEndOfAFrame) {
  // Set before the manager is created, so the store is installed with auto-save already on.
  storage_->autoSaveOnSet = true;
  DataManager* manager = AddManager();
  int* writes = CountWrites();
  // A frame without a change writes nothing, unlike the first focus loss of a run.
  Frames(1);
  EXPECT_EQ(*writes, 0);
  // One hundred changes leave a single pending write, which the next frame carries out with the
  // last value, 99.
  for (int i = 0; i < 100; ++i) Data::Set("score", i);
  EXPECT_EQ(*writes, 0);
  Frames(1);
  EXPECT_EQ(*writes, 1);
  Frames(3);
  EXPECT_EQ(*writes, 1);
  Data::Set("score", 999);
  // No frame runs between the change and the quit, so the second write can only come from the
  // quit.
  App::NotifyApplicationQuit();
  EXPECT_EQ(*writes, 2) << "quitting writes what the frame has not written yet";
  Data::Set("score", 1000);
  // The count is checked after one more frame, so the test does not fix whether the write happens
  // in Destroy or during that frame.
  engine::Destroy(manager->gameObject());
  Frames(1);
  EXPECT_EQ(*writes, 3) << "a write still pending when the manager goes is written";
  Data::Initialize(nullptr);
  Start();
  EXPECT_EQ(Data::Get("score", 0), 1000);
}

TEST_F(DataManagerTest, SaveMomentsInOneFrameWriteTheFileOnce) {
  storage_->autoSaveOnSet = true;
  AddManager();
  AddGame();
  int* writes = CountWrites();
  Frames(1);
  // A frame that changes the store, requests a scene switch and loses focus.
  Data::Set("score", 7);
  sceneEvent_->Raise(std::string("gameplay"));
  EXPECT_EQ(*writes, 1) << "the switch request writes at once";
  // The switch request already wrote 7, so the focus loss and the end of the frame both find
  // nothing new and the count stays at 1.
  App::NotifyApplicationFocus(false);
  Frames(1);
  EXPECT_EQ(*writes, 1) << "neither the focus loss nor the frame's auto-save writes the same store again";
  Data::Set("score", 8);
  Frames(1);
  EXPECT_EQ(*writes, 2) << "the next frame's change is written as that frame ends";
  App::NotifyApplicationQuit();
  EXPECT_EQ(*writes, 2) << "the quit finds the file up to date";
  Data::Initialize(nullptr);
  Start();
  EXPECT_EQ(Data::Get("score", 0), 8);
}

TEST_F(DataManagerTest, QuittingSavesTheStoreOnceAndAFailedQuitSaveIsReported) {
  testsupport::ExpectLoggedError("[GameDataService]");
  AddManager();
  Data::Set("game_coin", 12);  // no auto-save: only the quit writes it
  int* writes = CountWrites();
  App::NotifyApplicationQuit();
  EXPECT_EQ(*writes, 1);
  EXPECT_FALSE(DataManager::QuitSaveFailed());
  Frames(2);
  EXPECT_EQ(*writes, 1) << "nothing is left pending after the quit save";

  int* failing = CountWrites(/*fail=*/true);
  Data::Set("game_coin", 13);
  // QuitSaveFailed() follows the latest quit: false after the good save, true here, and false
  // again once the retry succeeds.
  App::NotifyApplicationQuit();
  EXPECT_EQ(*failing, 1);
  EXPECT_TRUE(DataManager::QuitSaveFailed()) << "the program exits with code 3";
  // Nothing is set before the next quit, so its write shows that the failed 13 still counted as
  // unsaved.
  int* again = CountWrites();
  App::NotifyApplicationQuit();
  EXPECT_EQ(*again, 1) << "what a failed write left unsaved is written by the next save";
  EXPECT_FALSE(DataManager::QuitSaveFailed());
  Data::Initialize(nullptr);
  Start();
  EXPECT_EQ(Data::Get("game_coin", 0), 13);
}

TEST_F(DataManagerTest, PlayerDataConvertEncodesAndDecodes) {
  testsupport::ExpectLoggedError("[PlayerDataConvert]");
  PlayerDataConvert convert;
  // Three bytes make exactly four Base64 characters without padding, and Encode adds the
  // surrounding quotes.
  convert.text = "abc";
  EXPECT_EQ(convert.Encode(), "\"YWJj\"");
  // Decode accepts the quoted form that Encode produces and returns the JSON indented by two
  // spaces.
  convert.text = "\"" + AESStringEncryptor::Base64Encode(R"({"data":{"a":1}})") + "\"";
  EXPECT_EQ(convert.Decode(), "{\n  \"data\": {\n    \"a\": 1\n  }\n}");
  // Text that cannot be decoded gives an empty string instead of an exception.
  convert.text = "not base64!";
  EXPECT_EQ(convert.Decode(), "");
}
