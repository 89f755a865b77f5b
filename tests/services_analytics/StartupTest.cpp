// A headless start-up with the shipped analytics and remote-configuration objects: the backend
// becomes ready, remote configuration completes, and the JSON-lines file of what was sent reads
// back correctly.
#include "engine/core/ContentDir.h"
#include <nlohmann/json.hpp>

#include <fstream>

#include "AnalyticsTestSupport.h"
#include "engine/scene/SceneLoader.h"
#include "services/analytics/TrackingAnalyticsAssets.h"
#include "services/analytics/TrackingSystem.h"

using namespace game;

namespace {

// Start-up and reporting are checked here as one run over the shipped prefab. Frames first have to
// turn the ready and completion flags on; then two typed assets each raise one record. The outcome
// is read back in two independent places: the JSON-lines file that the backend writes, and the
// bodies posted by the realtime road.
class StartupTest : public analyticstest::AnalyticsTest {
 protected:
  engine::EngineConfig MakeConfig() override { return {.contentRoot = engine::ShippedContentDir()}; }
  std::string BackendFile() override { return "analytics.jsonl"; }
  std::string RemoteFile() override { return ""; }  // the shipped values
};

TEST_F(StartupTest, TheShippedServicesReportReadableLines) {
  engine::GameObject* root = engine::SceneLoader::Instantiate("prefabs/services/analytics", scene_);
  ASSERT_NE(root, nullptr);
  auto* ready = assets().Load<BoolVariable>("analytics/is_firebase_initialized");
  auto* done = assets().Load<BoolVariable>("remoteconfig/is_fetch_data_complete");
  ASSERT_TRUE(ready && done);
  // Checked before the frames run, so that a true value later proves start-up set the flag.
  EXPECT_FALSE(ready->GetValue());
  // These frames must come before the TrackEvent calls, because a record raised while the backend
  // is not ready is not logged.
  Frames(120);  // two seconds
  EXPECT_TRUE(ready->GetValue()) << "the backend-ready flag the loading screen waits for";
  EXPECT_TRUE(done->GetValue()) << "the remote-configuration completion flag";
  EXPECT_EQ(assets().Load<IntVariable>("remoteconfig/variables/level_show_inter")->GetValue(), 3);

  assets().Load<TrackingLoadingStartAnalytics>("analytics/events/loading_start")->TrackEvent(TrackName(EPlacement::menu));
  assets().Load<TrackingResourceEarnAnalytics>("analytics/events/resource_earn")
      ->TrackEvent(TrackName(EResourceType::currency), TrackName(EResourceName::coin), 40,
                   TrackName(EResourceReason::reward), TrackName(EPlacement::win_popup));
  Frames(2);

  ASSERT_FALSE(backend_->FilePath().empty());
  // The backend still exists while its file is read, so the lines must already be on disk and
  // cannot wait for shutdown.
  std::ifstream in(backend_->FilePath());
  ASSERT_TRUE(in) << backend_->FilePath();
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(in, line);) {
    // accept() tests the syntax without throwing, so a malformed line fails with its text shown;
    // parse() alone would throw.
    ASSERT_TRUE(nlohmann::json::accept(line)) << line;
    lines.push_back(nlohmann::json::parse(line));
  }
  std::vector<nlohmann::json> events;
  std::map<std::string, std::string> props;
  for (const auto& l : lines) {
    if (l["kind"] == "event") events.push_back(l);
    // A later line for the same name overwrites the earlier one, so props ends with the last value
    // sent. "?" marks a property line whose params hold no "value".
    if (l["kind"] == "user_property") props[l["name"]] = l["params"].value("value", "?");
  }
  // Exactly two, so start-up itself must not write any event lines.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["name"], "loading_start");
  EXPECT_EQ(events[0]["params"]["placement"], "menu");
  EXPECT_EQ(events[1]["name"], "resource_earn");
  EXPECT_EQ(events[1]["params"]["resource_amount"], 40);
  EXPECT_EQ(events[1]["params"]["placement"], "win_popup");
  EXPECT_EQ(props["areas_name"], "room1_0") << "the room progress of a new player";
  EXPECT_EQ(props["lava_quest_level"], "-1");
  EXPECT_EQ(props["debug"], "False");

  // The realtime road posts too (off by the installation's settings in a real run).
  ASSERT_EQ(ingest_->posted().size(), 2u);
  // Index 1 is the later record, resource_earn. In the posted body the context values are
  // top-level fields, whereas the file holds them as separate user_property lines.
  auto doc = nlohmann::json::parse(ingest_->posted()[1].body);
  EXPECT_EQ(doc["lava_quest_level"], "-1");
  EXPECT_EQ(doc["areas_name"], "room1_0");
}

}  // namespace
