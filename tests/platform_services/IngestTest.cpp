// Realtime ingest over HTTP against a local server: request shape, failures, time-out, the
// bounded queue, settings, and that neither the address nor the key reaches the log.
#include <httplib.h>
#include <stdlib.h>

#include <atomic>
#include <condition_variable>
#include <future>
#include <sstream>

#include "ServiceTestSupport.h"
#include "platform/ingest/HttpIngestClient.h"
#include "platform/ingest/RecordingIngestClient.h"
#include "support/LogCapture.h"

using namespace platform;

namespace {
constexpr double kBound = 20;  // generous wait for the worker; never a timing assertion
const std::string kKey = "K3yK3yK3y0123456789abcdefABCDEF";

// A local ingest server on an ephemeral port. "/push" answers 200, "/fail" 500, "/stall" holds
// the request until released.
class LocalServer {
 public:
  LocalServer() {
    auto record = [this](const httplib::Request& req) {
      std::lock_guard<std::mutex> g(m_);
      keys_.push_back(req.get_header_value("X-API-KEY"));
      types_.push_back(req.get_header_value("Content-Type"));
      bodies_.push_back(req.body);
    };
    server_.Post("/push", [record](const httplib::Request& req, httplib::Response& res) {
      record(req);
      res.set_content("{\"ok\":true}", "application/json");
    });
    server_.Post("/fail", [record](const httplib::Request& req, httplib::Response& res) {
      record(req);
      res.status = 500;
      res.set_content("down", "text/plain");
    });
    server_.Post("/stall", [this](const httplib::Request&, httplib::Response& res) {
      {
        std::lock_guard<std::mutex> g(m_);
        ++stalled_;
      }
      cv_.notify_all();
      released_.wait_for(std::chrono::seconds(30));
      res.set_content("late", "text/plain");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() before the accept loop runs would be lost, so wait for it to start.
    while (!server_.is_running()) std::this_thread::yield();
  }
  ~LocalServer() {
    Release();
    server_.stop();
    thread_.join();
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  void Release() {
    if (!releasedSet_.exchange(true)) release_.set_value();
  }
  bool WaitStalled(int count) {
    std::unique_lock<std::mutex> g(m_);
    return cv_.wait_for(g, std::chrono::duration<double>(kBound), [&] { return stalled_ >= count; });
  }
  std::vector<std::string> keys() {
    std::lock_guard<std::mutex> g(m_);
    return keys_;
  }
  std::vector<std::string> types() {
    std::lock_guard<std::mutex> g(m_);
    return types_;
  }
  std::vector<std::string> bodies() {
    std::lock_guard<std::mutex> g(m_);
    return bodies_;
  }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex m_;
  std::condition_variable cv_;
  int stalled_ = 0;
  std::vector<std::string> keys_, types_, bodies_;
  std::promise<void> release_;
  std::shared_future<void> released_{release_.get_future().share()};
  std::atomic<bool> releasedSet_{false};
};

IngestSettings Settings(const std::string& url, double timeout = 5, size_t capacity = 8) {
  IngestSettings s;
  s.enabled = true;
  s.url = url;
  s.apiKey = kKey;
  s.timeoutSeconds = timeout;
  s.queueCapacity = capacity;
  return s;
}

using testsupport::LogCapture;

class IngestTest : public ServiceTest {};
}  // namespace

TEST_F(IngestTest, PostsTheBodyWithTheKeyHeaderAndReportsStatusThroughTheMainThread) {
  LocalServer server;
  struct Case {
    const char* path;
    bool ok;
    long status;
    const char* error;
  };
  for (Case c : {Case{"/push", true, 200, ""}, Case{"/fail", false, 500, "HTTP 500"}}) {
    LogCapture log;
    HttpIngestClient client(Settings(server.Url(c.path)));
    ASSERT_TRUE(client.IsEnabled());
    std::optional<IngestResult> result;
    std::string body = R"({"_ts":1,"app_name":"fennowick","event_name":"level_start","level":3,"debug":false})";
    EXPECT_TRUE(client.Post("level_start", body, [&](const IngestResult& r) { result = r; }));
    ASSERT_TRUE(client.WaitIdle(kBound));
    EXPECT_FALSE(result) << "results arrive only through the main-thread queue";
    Dispatch::Tick(0);
    ASSERT_TRUE(result) << c.path;
    EXPECT_EQ(result->ok, c.ok) << c.path;
    EXPECT_EQ(result->status, c.status) << c.path;
    EXPECT_EQ(result->error, c.error) << c.path;
    ASSERT_FALSE(server.bodies().empty());
    EXPECT_EQ(server.bodies().back(), body);
    EXPECT_EQ(server.keys().back(), kKey);
    EXPECT_EQ(server.types().back(), "application/json");
    EXPECT_NE(log.text().find("level_start"), std::string::npos) << "the event name is logged";
    EXPECT_EQ(log.text().find(kKey), std::string::npos) << "the key must never be logged";
    EXPECT_EQ(log.text().find("127.0.0.1"), std::string::npos) << "the address must never be logged";
    EXPECT_EQ(log.text().find("fennowick"), std::string::npos) << "the payload must never be logged";
  }
}

TEST_F(IngestTest, AStalledServerNeverBlocksTheCallerAndTheWorkerGivesUpAtItsTimeOut) {
  LocalServer server;
  HttpIngestClient client(Settings(server.Url("/stall"), /*timeout*/ 1, /*capacity*/ 1));
  std::vector<IngestResult> results;
  auto keep = [&](const IngestResult& r) { results.push_back(r); };

  EXPECT_TRUE(client.Post("first", "{}", keep));
  ASSERT_TRUE(server.WaitStalled(1));
  // The worker is inside the first transfer: one more fits the queue, the next is refused.
  EXPECT_TRUE(client.Post("second", "{}", keep));
  EXPECT_FALSE(client.Post("third", "{}", keep));

  // Frames go on while the server holds the request.
  int frames = 0;
  Dispatch::After(0.05, [&] { ++frames; });
  for (int i = 0; i < 10; ++i) Dispatch::Tick(0.016);
  EXPECT_EQ(frames, 1);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].error, "queue full");

  ASSERT_TRUE(client.WaitIdle(kBound)) << "the worker must give up on its time-out";
  Dispatch::Tick(0);
  ASSERT_EQ(results.size(), 3u);
  for (size_t i = 1; i < 3; ++i) {
    EXPECT_FALSE(results[i].ok);
    EXPECT_EQ(results[i].error, "timeout");
  }
  server.Release();
}

TEST_F(IngestTest, AnUnreachableServerFailsWithConnect) {
  std::string url;
  {
    LocalServer gone;
    url = gone.Url("/push");
  }
  HttpIngestClient client(Settings(url, 2));
  std::optional<IngestResult> result;
  client.Post("e", "{}", [&](const IngestResult& r) { result = r; });
  ASSERT_TRUE(client.WaitIdle(kBound));
  Dispatch::Tick(0);
  ASSERT_TRUE(result);
  EXPECT_FALSE(result->ok);
  EXPECT_EQ(result->error, "connect");
}

TEST_F(IngestTest, DestroyingTheClientMidTransferDropsItsCallbacks) {
  LocalServer server;
  bool called = false;
  {
    HttpIngestClient client(Settings(server.Url("/stall"), 20));
    client.Post("e", "{}", [&](const IngestResult&) { called = true; });
    client.Post("queued", "{}", [&](const IngestResult&) { called = true; });
    ASSERT_TRUE(server.WaitStalled(1));
  }
  Dispatch::Tick(0);
  EXPECT_FALSE(called);
  server.Release();
}

TEST_F(IngestTest, UnusableSettingsLeaveIngestOffAndAnswerDisabled) {
  IngestSettings off = Settings("http://127.0.0.1:9/push");
  off.enabled = false;
  IngestSettings ftp = Settings("ftp://127.0.0.1/push");
  IngestSettings noKey = Settings("http://127.0.0.1:9/push");
  noKey.apiKey.clear();
  IngestSettings injected = Settings("http://127.0.0.1:9/push");
  injected.apiKey = "abc\r\nX-Other: 1";
  for (const IngestSettings& s : {IngestSettings{}, off, ftp, noKey, injected}) {
    HttpIngestClient client(s);
    EXPECT_FALSE(client.IsEnabled());
    std::optional<IngestResult> result;
    EXPECT_FALSE(client.Post("e", "{}", [&](const IngestResult& r) { result = r; }));
    Dispatch::Tick(0);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->error, "disabled");
  }
}

TEST_F(IngestTest, SettingsComeFromTheDataFolderFileThenTheEnvironment) {
  for (const char* name : {"BRICK_INGEST_ENABLED", "BRICK_INGEST_URL", "BRICK_INGEST_API_KEY", "BRICK_INGEST_TIMEOUT_SECONDS"})
    unsetenv(name);
  EXPECT_FALSE(IngestSettings::Load().enabled) << "off without settings";

  WriteFile("ingest.json", R"({"enabled": true, "url": "https://ingest.example/push", "api_key": "filekey",
                               "timeout_seconds": 3, "queue_capacity": 5})");
  IngestSettings s = IngestSettings::Load();
  EXPECT_TRUE(s.IsUsable());
  EXPECT_EQ(s.url, "https://ingest.example/push");
  EXPECT_EQ(s.apiKey, "filekey");
  EXPECT_DOUBLE_EQ(s.timeoutSeconds, 3);
  EXPECT_EQ(s.queueCapacity, 5u);

  setenv("BRICK_INGEST_API_KEY", "envkey", 1);
  setenv("BRICK_INGEST_TIMEOUT_SECONDS", "-4", 1);
  s = IngestSettings::Load();
  unsetenv("BRICK_INGEST_API_KEY");
  unsetenv("BRICK_INGEST_TIMEOUT_SECONDS");
  EXPECT_EQ(s.apiKey, "envkey");
  EXPECT_DOUBLE_EQ(s.timeoutSeconds, 3) << "a bad environment value is ignored";

  for (const char* bad : {"{", "[]", R"({"enabled": "yes", "url": 5, "timeout_seconds": 0, "queue_capacity": -1})"}) {
    WriteFile("ingest.json", bad);
    IngestSettings b = IngestSettings::Load();
    EXPECT_FALSE(b.enabled) << bad;
    EXPECT_DOUBLE_EQ(b.timeoutSeconds, 10) << bad;
    EXPECT_EQ(b.queueCapacity, 64u) << bad;
  }
}

TEST_F(IngestTest, TheRecordingIngestKeepsDocumentsAndAnswersWithTheScriptedResult) {
  RecordingIngestClient rec;
  std::vector<IngestResult> results;
  auto keep = [&](const IngestResult& r) { results.push_back(r); };
  EXPECT_TRUE(rec.Post("a", "{\"x\":1}", keep));
  rec.SetResult({false, 503, "HTTP 503", ""});
  EXPECT_TRUE(rec.Post("b", "{}", keep));
  rec.SetEnabled(false);
  EXPECT_FALSE(rec.Post("c", "{}", keep));
  EXPECT_TRUE(results.empty()) << "answers come later";
  Dispatch::Tick(0);
  ASSERT_EQ(results.size(), 3u);
  EXPECT_TRUE(results[0].ok);
  EXPECT_EQ(results[1].status, 503);
  EXPECT_EQ(results[2].error, "disabled");
  ASSERT_EQ(rec.posted().size(), 2u);
  EXPECT_EQ(rec.posted()[0].body, "{\"x\":1}");
}
