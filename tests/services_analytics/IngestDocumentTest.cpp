// The realtime ingest document (golden texts), the sink's document with user properties and
// repeated keys, and a stalled ingest server that must never hold up a frame.
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <stdlib.h>
#include <time.h>

#include <chrono>
#include <future>
#include <limits>
#include <thread>

#include "AnalyticsTestSupport.h"
#include "platform/ingest/HttpIngestClient.h"
#include "services/analytics/RealtimeIngest.h"
#include "services/analytics/TrackingAnalyticsAssets.h"
#include "services/analytics/TrackingSystem.h"
#include "support/AnalyticsSink.h"
#include "support/LogCheck.h"

using namespace game;
using analyticstest::AnalyticsTest;
using analyticstest::LogCapture;

namespace {

constexpr int64_t kTs = 1766745000123;
// The object is left open on purpose: each expected text continues with a comma and brings the
// closing brace. The number must stay equal to kTs.
const std::string kHead = R"({"_ts":1766745000123,"app_name":"fennowick","event_name":"e")";

// The local zone is UTC for the golden texts.
struct UtcZone {
  UtcZone() {
    // had_ tells an unset TZ from an empty one, so the destructor can put back either state. The
    // text is copied because setenv may invalidate the pointer that getenv returned.
    const char* tz = ::getenv("TZ");
    had_ = tz != nullptr;
    if (tz) old_ = tz;
    ::setenv("TZ", "UTC", 1);
    ::tzset();
  }
  ~UtcZone() {
    if (had_) ::setenv("TZ", old_.c_str(), 1); else ::unsetenv("TZ");
    ::tzset();
  }
  bool had_ = false;
  std::string old_;
};

struct DocCase {
  const char* what;
  std::vector<std::pair<std::string, IngestValue>> members;
  std::string expected;  // after the three leading members
};

TEST(IngestDocument, GoldenTexts) {
  // Local date-times are written with the zone's offset, so without this the +00:00 in the texts
  // would depend on the machine.
  UtcZone utc;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // The less obvious rows: -9007199254740993 is one beyond 2^53 in size, which a double cannot
  // hold, so it proves that integers are not routed through floating point. The last time field
  // counts ten-millionths of a second: 5000000 gives .5, and 120 gives 0.0000120, written as
  // .000012 once the trailing zero is dropped. In the last row each broken byte turns into one
  // U+FFFD.
  const std::vector<DocCase> cases = {
      {"no parameters, the tail members only",
       {{"debug", false}, {"device_id", std::string("d1")}, {"date_time", DateTime::FromFields(2026, 12, 26, 10, 30, 0, 0, DateTimeKind::Local)}},
       R"(,"debug":false,"device_id":"d1","date_time":"2026-12-26T10:30:00+00:00"})"},
      {"float zero keeps its point, integer zero does not", {{"f", 0.0}, {"i", int64_t{0}}}, R"(,"f":0.0,"i":0})"},
      {"floats in their shortest form",
       {{"a", 1.5}, {"b", 100.0}, {"c", 0.1}, {"d", -0.0}, {"e", 1e21}, {"g", 123456789012.0}, {"h", 2.5e-8}},
       R"(,"a":1.5,"b":100.0,"c":0.1,"d":-0.0,"e":1e+21,"g":123456789012.0,"h":2.5e-08})"},
      {"not-finite floats are null", {{"n", nan}, {"p", inf}, {"m", -inf}}, R"(,"n":null,"p":null,"m":null})"},
      {"a text without value is JSON null, the text null is a string",
       {{"placement", std::monostate{}}, {"prop", std::string("null")}}, R"(,"placement":null,"prop":"null"})"},
      {"integers and bools", {{"big", int64_t{-9007199254740993}}, {"t", true}}, R"(,"big":-9007199254740993,"t":true})"},
      {"fraction of seven digits",
       {{"dt", DateTime::FromFields(2026, 1, 2, 3, 4, 5, 1234567, DateTimeKind::Local)}},
       R"(,"dt":"2026-01-02T03:04:05.1234567+00:00"})"},
      {"trailing zeros of the fraction dropped",
       {{"dt", DateTime::FromFields(2026, 1, 2, 3, 4, 5, 5000000, DateTimeKind::Local)},
        {"dt2", DateTime::FromFields(2026, 1, 2, 3, 4, 5, 120, DateTimeKind::Local)}},
       R"(,"dt":"2026-01-02T03:04:05.5+00:00","dt2":"2026-01-02T03:04:05.000012+00:00"})"},
      {"texts escaped",
       {{"q\"k", std::string("a\"b\\c\n\t\r\x01\x7f/")}},
       R"(,"q\"k":"a\"b\\c\n\t\r\u0001\u007f/"})"},
      {"UTF-8 kept, broken bytes replaced",
       {{"u", std::string("caf\xC3\xA9 \xE2\x82\xAC")}, {"bad", std::string("x\xFFy\xC3")}},
       "," R"("u":"café €","bad":"x)" "\xEF\xBF\xBD" "y" "\xEF\xBF\xBD" R"("})"},
  };
  for (const auto& c : cases) {
    IngestDocument doc(kTs, "fennowick", "e");
    // Add reports false for a key that is already present, so a row with a repeated key stops the
    // test here instead of giving a confusing text difference.
    for (const auto& [k, v] : c.members) ASSERT_TRUE(doc.Add(k, v)) << c.what;
    std::string json = doc.ToJson();
    EXPECT_EQ(json, kHead + c.expected) << c.what;
    // Checked apart from the golden text, so a mistake copied into an expected text still fails if
    // it is not valid JSON.
    EXPECT_TRUE(nlohmann::json::accept(json)) << c.what << ": " << json;
  }
}

TEST(IngestDocument, ARepeatedKeyIsRefusedAndTheFirstValueStays) {
  IngestDocument doc(kTs, "fennowick", "e");
  // The leading members written by the constructor count as taken keys, so a parameter cannot
  // replace the event name.
  EXPECT_FALSE(doc.Add("event_name", std::string("other")));
  EXPECT_TRUE(doc.Add("level", int64_t{3}));
  EXPECT_FALSE(doc.Add("level", int64_t{4}));
  EXPECT_EQ(doc.ToJson(), kHead + R"(,"level":3})");
}

// ---- through the sink ----

class SinkDocumentTest : public testsupport::AnalyticsSinkTest {
 protected:
  void SetUp() override {
    AnalyticsTest::SetUp();
    // Must run before earn_ is wired, since the event_ and ready_ used below belong to the sink's
    // assets.
    CreateSinkAssets();
    earn_ = assets().Create<TrackingResourceEarnAnalytics>("analytics/events/resource_earn");
    earn_->eventName = "resource_earn";
    earn_->trackingEvent = event_;
    ready_->SetValue(true);
    StartBackend();
  }
  // Kept out of SetUp so that a test can first install another ingest client, as the stalled
  // server test does.
  TrackingSystem* AddSink() {
    return Add<TrackingSystem>("TrackingSystem", [&](TrackingSystem& s) { WireSink(s, true); });
  }
  TrackingResourceEarnAnalytics* earn_ = nullptr;
};

TEST_F(SinkDocumentTest, TheDocumentCarriesParametersPropertiesAndDeviceFieldsInOrder) {
  AddSink();
  LogCapture log;
  earn_->TrackEvent(TrackName(EResourceType::currency), TrackName(EResourceName::coin), 25,
                    TrackName(EResourceReason::reward), std::nullopt);
  // No frame has run since TrackEvent, so the document is built and posted inside the call itself.
  ASSERT_EQ(ingest_->posted().size(), 1u);
  const auto& posted = ingest_->posted()[0];
  EXPECT_EQ(posted.tag, "resource_earn");
  // The ordered variant keeps members as they stand in the text; plain nlohmann::json would sort
  // the keys and hide a wrong order.
  auto doc = nlohmann::ordered_json::parse(posted.body);
  std::vector<std::string> keys;
  for (auto& [k, v] : doc.items()) keys.push_back(k);
  // Three leading members, then the event's parameters, the user properties, and the tail with
  // debug, device_id and date_time.
  EXPECT_EQ(keys, (std::vector<std::string>{"_ts", "app_name", "event_name", "resource_type", "resource_name",
                                            "resource_amount", "reason", "placement", "areas_name", "lava_quest_level",
                                            "debug", "device_id", "date_time"}));
  EXPECT_EQ(doc["app_name"], "fennowick");
  EXPECT_EQ(doc["resource_amount"], 25);
  // The nullopt passed to TrackEvent stays in the document as JSON null, unlike the empty property
  // below, which becomes a string.
  EXPECT_TRUE(doc["placement"].is_null()) << "a placement that is nothing";
  EXPECT_EQ(doc["areas_name"], "null") << "an empty property is sent as the text null";
  EXPECT_EQ(doc["lava_quest_level"], "-1") << "no race: -1, as a decimal text";
  EXPECT_EQ(doc["debug"], false);
  const std::string device = AnalyticsPlatform::DeviceUniqueIdentifier();
  EXPECT_EQ(doc["device_id"], device);
  EXPECT_TRUE(DateTime::ParseIso(doc["date_time"].get<std::string>())) << doc["date_time"];
  // Read after the post, so the stamp cannot be later; the lower bound of a minute leaves room for
  // a slow machine while still catching a wrong unit or epoch.
  int64_t now = CurrentTimeMillis();
  EXPECT_LE(doc["_ts"].get<int64_t>(), now);
  EXPECT_GT(doc["_ts"].get<int64_t>(), now - 60'000);

  // The outcome is logged by event name and status only: never the payload or the device id.
  Frames(2);
  EXPECT_TRUE(log.Has("[Ostrel] Successfully: 'resource_earn'")) << log.text();
  EXPECT_FALSE(log.Has(device)) << log.text();
  EXPECT_FALSE(log.Has("resource_amount")) << log.text();
}

TEST_F(SinkDocumentTest, ARepeatedKeyIsWarnedAndTheRecordStillGoesOut) {
  AddSink();
  LogCapture log;
  TrackingData d;
  d.eventName = "clash";
  // Three keys are refused: the second level, event_name, which the head already holds, and the
  // sink's own debug, which comes in the tail after this parameter has taken the key. That gives
  // the three warnings counted below, while the backend keeps all four parameters.
  d.parameters = {TrackingParameter("debug", "mine"), TrackingParameter("level", int64_t{2}),
                  TrackingParameter("level", int64_t{3}), TrackingParameter("event_name", "x")};
  EXPECT_NO_THROW(event_->Raise(d));
  ASSERT_EQ(ingest_->posted().size(), 1u);
  auto doc = nlohmann::ordered_json::parse(ingest_->posted()[0].body);
  EXPECT_EQ(doc["event_name"], "clash");
  EXPECT_EQ(doc["level"], 2);
  EXPECT_EQ(doc["debug"], "mine") << "the first value of a key wins";
  EXPECT_EQ(log.Count("is already in the realtime document"), 3u) << log.text();
  ASSERT_EQ(backend_->events().size(), 1u) << "the backend still receives the record";
  EXPECT_EQ(backend_->events()[0].parameters.size(), 4u);
}

// ---- a stalled ingest server ----

class StalledServer {
 public:
  StalledServer() {
    server_.Post("/push", [this](const httplib::Request&, httplib::Response& res) {
      {
        std::lock_guard<std::mutex> g(m_);
        ++stalled_;
      }
      cv_.notify_all();
      // Waits on a future instead of sleeping, so the destructor can end the hold early.
      released_.wait_for(std::chrono::seconds(30));  // a server that holds the request for 30 s
      res.set_content("late", "text/plain");
    });
    // The port is bound before the thread starts, so Url is valid as soon as the constructor
    // returns.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }
  ~StalledServer() {
    // The handler is released first; otherwise stopping and joining could last until its 30 s wait
    // runs out.
    release_.set_value();
    server_.stop();
    thread_.join();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/push"; }
  bool WaitStalled(double seconds) {
    std::unique_lock<std::mutex> g(m_);
    // The predicate also covers a request that came in before this call, whose notification nobody
    // was waiting for.
    return cv_.wait_for(g, std::chrono::duration<double>(seconds), [&] { return stalled_ > 0; });
  }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex m_;
  std::condition_variable cv_;
  int stalled_ = 0;
  std::promise<void> release_;
  // Declared after release_, from which it is initialized; swapping the two would use a promise
  // that is not yet constructed.
  std::shared_future<void> released_ = release_.get_future().share();
};

TEST_F(SinkDocumentTest, AStalledIngestNeverHoldsAFrameAndTheBackendStillGetsTheEvent) {
  testsupport::ExpectLoggedError("[Ostrel]");
  constexpr double kBound = 20;  // generous wait for the worker; no timing is asserted
  StalledServer server;
  platform::IngestSettings settings;
  settings.enabled = true;
  settings.url = server.Url();
  settings.apiKey = "StalledServerKey0123456789";
  settings.timeoutSeconds = 1;  // short, so the test need not wait out a real 10 s
  auto http = std::make_shared<platform::HttpIngestClient>(settings);
  AnalyticsPlatform::SetIngest(http);
  AddSink();
  LogCapture log;

  earn_->TrackEvent(TrackName(EResourceType::currency), TrackName(EResourceName::coin), 5,
                    TrackName(EResourceReason::reward), TrackName(EPlacement::win_popup));
  // Checked before any frame and before the server has answered, so the backend's delivery cannot
  // depend on the ingest.
  ASSERT_EQ(backend_->events().size(), 1u) << "the backend gets the event inside the raise";
  EXPECT_EQ(backend_->events()[0].name, "resource_earn");

  // Waits in real time until the worker's request has reached the handler; only then do the frames
  // below really run against a stalled transfer.
  ASSERT_TRUE(server.WaitStalled(kBound));
  int frames = 0;
  // Due after 0.05 s of simulated time, well inside the 0.5 s that the 30 frames cover, and it
  // fires once.
  platform::Dispatch::After(0.05, [&] { ++frames; });
  Frames(30);  // the server still holds the request
  EXPECT_EQ(frames, 1) << "frames and timed work go on";

  ASSERT_TRUE(http->WaitIdle(kBound)) << "the transfer gives up at its time-out";
  // The worker's result is reported on the main thread, so one frame is needed before the log line
  // can be looked for.
  Frames(1);
  EXPECT_TRUE(log.Has("[Ostrel] Failed: 'resource_earn' info: timeout")) << log.text();
  // The failure line must reveal neither the key nor the server's address.
  EXPECT_FALSE(log.Has(settings.apiKey));
  EXPECT_FALSE(log.Has("127.0.0.1"));
}

}  // namespace
