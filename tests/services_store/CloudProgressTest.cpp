// The cloud copy of progress through the store services prefab: devices sharing one game-services
// store, hostile cloud documents, sign-in failures and overlapping requests.
#include <optional>

#include "engine/io/Files.h"
#include "services/cloud/SaveGameProgress.h"
#include "tests/services_store/StoreServicesSupport.h"
#include "support/LogCheck.h"

namespace storetest {
namespace {

using game::Data;
using game::GameStatusInfo;

// Raises the events that the store services prefab answers, on one or two devices sharing a
// game-services store, and checks the answer together with what became of the local store. A
// request is only raised by the test; the frames run afterwards carry it to its callback. Data and
// the store backends are global and follow the latest Boot, so a device is killed before the other
// boots: killing it afterwards would clear what the second Boot installed.
class CloudProgressTest : public StoreServicesTest {
 protected:
  /// Raises the save or load request and runs until it is answered; nullopt when it never was.
  std::optional<bool> Progress(Device& d, const char* event, double seconds = 5) {
    std::optional<bool> status;
    d.Asset<game::GameStatusEvent>(event)->Raise(GameStatusInfo{[&](bool ok) {
      // A second answer within the run fails the test, so Save and Load also check that a request
      // is answered no more than once.
      EXPECT_FALSE(status.has_value()) << "answered twice";
      status = ok;
    }});
    d.Run(seconds);
    return status;
  }
  std::optional<bool> Save(Device& d) { return Progress(d, "iap/save_progress"); }
  std::optional<bool> Load(Device& d) { return Progress(d, "iap/load_progress"); }
  /// Puts a raw document in the cloud under the progress key, as device `d`'s player.
  void PutCloud(Device& d, const std::string& text) {
    // Starts false, so a request that is refused and one that is never answered both fail the
    // assertion below.
    bool saved = false;
    d.Asset<game::SaveKeyProgressEvent>("iap/save_key")->Raise(game::SaveKeyProgressInfo{"game_progress", text, [&](bool ok) {
                                                                 saved = ok;
                                                               }});
    d.Run();
    // A fatal assertion here leaves only this helper, so the caller wraps the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_TRUE(saved);
  }
};

TEST_F(CloudProgressTest, ASaveOnOneDeviceLoadsAsTheSameStoreOnAnother) {
  a.Boot(SharedStore());
  Data::Set("coins", int64_t{1234});
  // Quotes, a two-byte UTF-8 letter and a newline have to survive a store that travels as a JSON
  // string inside another JSON document. The literal is split after \xa9 because the c of "clair"
  // is a hex digit and would be read as part of the escape.
  Data::Set("name", std::string("Ana \"the\" \xc3\xa9" "clair\n"));
  Data::Set("ratio", 0.25);
  ASSERT_EQ(Save(a), true);
  std::string saved = Data::Get();
  a.Kill();

  b.Boot(SharedStore());
  Data::Set("coins", int64_t{7});
  // A key the cloud copy lacks: it must be gone after the load, which shows that the copy replaces
  // the local store and is not merged into it.
  Data::Set("only_on_b", true);
  ASSERT_EQ(Load(b), true);  // the same Facebook account signs in on device B
  EXPECT_EQ(Data::Get(), saved);
  EXPECT_EQ(Data::Get<int64_t>("coins", 0), 1234);
  EXPECT_FALSE(Data::Contains("only_on_b"));
  // Device B had its own store before the load, and that one store is what was backed up.
  EXPECT_EQ(game::SaveGameProgressHandle::BackupPaths().size(), 1u);
  EXPECT_TRUE(fs::exists(game::SaveGameProgressHandle::BackupPath()));
}

TEST_F(CloudProgressTest, AHostileCloudDocumentIsRefusedAndTheLocalStoreKept) {
  testsupport::ExpectLoggedError("[SaveGameProgress]");
  // The filler alone is as long as the limit, so the JSON wrapped around it puts the document
  // over.
  const std::string big(game::SaveGameProgressHandle::kMaxDocumentBytes, 'x');
  struct Case {
    const char* name;
    std::string document;
  } cases[] = {
      {"null document", "null"},
      {"null progress", R"({"fileData": null})"},
      {"not JSON", R"({"fileData": "{\"data\": {)"},
      {"progress not JSON", R"({"fileData": "not a store"})"},
      {"progress of the wrong type", R"({"fileData": 42})"},
      {"progress an array", R"({"fileData": "[1, 2]"})"},
      {"extra fields", R"({"fileData": "{\"data\": {}}", "admin": true})"},
      {"store of the wrong shape", R"({"fileData": "{\"data\": [1]}"})"},
      {"a document that is not a store", R"({"fileData": "{\"x\":1}"})"},
      {"a store of nothing", R"({"fileData": "{\"data\": null}"})"},
      {"oversized", R"({"fileData": ")" + big + R"("})"},
  };
  a.Boot(SharedStore());
  Data::Set("coins", int64_t{99});
  // Taken once for all cases: since no case may change the store, the last one is still compared
  // with the text from before the first.
  const std::string local = Data::Get();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Documents below the service's value limit take the whole path through the cloud. A larger
    // one is handed straight to ApplyDocument, so its refusal is tested without storing it first.
    if (c.document.size() < a.services->config().maxValueBytes) {
      ASSERT_NO_FATAL_FAILURE(PutCloud(a, c.document));
      EXPECT_EQ(Load(a), false);
    } else {
      EXPECT_FALSE(game::SaveGameProgressHandle::ApplyDocument(c.document));
    }
    EXPECT_EQ(Data::Get(), local);
    // A refused copy changes nothing on the device: no backup is made, none is overwritten.
    EXPECT_TRUE(game::SaveGameProgressHandle::BackupPaths().empty());
  }
}

TEST_F(CloudProgressTest, EachAppliedCopyKeepsANewBackupAndTheThreeNewestStay) {
  a.Boot(SharedStore());
  std::vector<std::string> stores;
  for (int i = 1; i <= 5; ++i) {
    Data::Set("coins", int64_t{i});
    ASSERT_TRUE(Data::Save());
    // The bytes on disk just before the copy is applied, which the backup has to match. Without
    // the Save above, the file would not hold this round's coins.
    stores.push_back(engine::ReadFileText(a.data->path()).value_or(""));
    ASSERT_TRUE(game::SaveGameProgressHandle::ApplyDocument(R"({"fileData": "{\"data\": {\"coins\": 100}}"})"));
    EXPECT_EQ(Data::Get<int64_t>("coins", 0), 100);
  }
  auto kept = game::SaveGameProgressHandle::BackupPaths();
  ASSERT_EQ(kept.size(), 3u);
  // Five rounds leave three backups, oldest first: kept[0] is stores[2], with 3 coins, and kept[2]
  // is stores[4], with 5. Hence the offset of 2.
  for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(engine::ReadFileText(kept[i]), stores[i + 2]) << kept[i];
}

TEST_F(CloudProgressTest, AFailedSignInDoesNotEndCloudUseForTheRun) {
  testsupport::ExpectLoggedError("[Cloud Save] SignIn returned false");
  testsupport::ExpectLoggedError("[Facebook]");
  testsupport::ExpectLoggedError("[SaveGameProgress]");
  a.Boot(SharedStore());
  a.facebook->Script().FailNext();
  EXPECT_EQ(Save(a), false);  // answered, and false
  a.facebook->Script().CancelNext();
  EXPECT_EQ(Load(a), false);
  Data::Set("coins", int64_t{5});
  EXPECT_EQ(Save(a), true);  // the next request signs in again and goes through
  // The local value moves on to 6, so reading 5 after the load proves that the save before it
  // really reached the cloud.
  Data::Set("coins", int64_t{6});
  EXPECT_EQ(Load(a), true);
  EXPECT_EQ(Data::Get<int64_t>("coins", 0), 5);
}

TEST_F(CloudProgressTest, MissingCopiesAndBackendFailuresAnswerFalse) {
  testsupport::ExpectLoggedError("[SaveGameProgress]");
  a.Boot(SharedStore());
  Data::Set("coins", int64_t{3});
  const std::string local = Data::Get();
  std::optional<bool> found;
  game::CloudMetadataPtr meta;
  a.Asset<game::FindKeyProgressEvent>("iap/find_key")->Raise(game::FindKeyProgressInfo{"game_progress", [&](bool ok, game::CloudMetadataPtr m) {
                                                               found = ok;
                                                               meta = m;
                                                             }});
  a.Run();
  // A missing key is not an error for the lookup: it answers true with null metadata, while a load
  // of the same missing copy answers false.
  EXPECT_EQ(found, true);
  EXPECT_EQ(meta, nullptr);          // nothing saved yet
  EXPECT_EQ(Load(a), false);         // no copy: answered, store untouched
  EXPECT_EQ(Data::Get(), local);

  // Offline, both requests must still be answered. The save after the switch back shows that the
  // failures do not linger in the same run.
  a.services->Script().offline = true;
  EXPECT_EQ(Save(a), false);
  EXPECT_EQ(Load(a), false);
  a.services->Script().offline = false;
  ASSERT_EQ(Save(a), true);
  found.reset();
  a.Asset<game::FindKeyProgressEvent>("iap/find_key")->Raise(game::FindKeyProgressInfo{"game_progress", [&](bool ok, game::CloudMetadataPtr m) {
                                                               found = ok;
                                                               meta = m;
                                                             }});
  a.Run();
  ASSERT_TRUE(meta);  // the key list follows the provider's own save
  EXPECT_EQ(meta->Name(), "game_progress");
}

TEST_F(CloudProgressTest, ALoadOvertakenByANewerSaveIsNotApplied) {
  a.Boot(SharedStore());
  Data::Set("coins", int64_t{1});
  ASSERT_EQ(Save(a), true);
  // The cloud now holds 1 and the device 2. The load is raised first and the save follows with no
  // frame between them, so both are open together. Applying the load would put the coins back to
  // 1.
  Data::Set("coins", int64_t{2});
  std::vector<std::string> order;
  a.Asset<game::GameStatusEvent>("iap/load_progress")->Raise(GameStatusInfo{[&](bool ok) { order.push_back(ok ? "load ok" : "load refused"); }});
  a.Asset<game::GameStatusEvent>("iap/save_progress")->Raise(GameStatusInfo{[&](bool ok) { order.push_back(ok ? "save ok" : "save failed"); }});
  a.Run();
  EXPECT_EQ(order, (std::vector<std::string>{"load refused", "save ok"}));
  EXPECT_EQ(Data::Get<int64_t>("coins", 0), 2);
  // A load with nothing newer behind it is applied again. Had the save sent the old value, the
  // coins would drop to 1 here.
  ASSERT_EQ(Load(a), true);
  EXPECT_EQ(Data::Get<int64_t>("coins", 0), 2);  // the newer save is what the cloud holds
}

}  // namespace
}  // namespace storetest
