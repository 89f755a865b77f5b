/*
 * Runs analytics and remote configuration code against a temporary folder and recording services,
 * with time moved only by frames. SetUp builds the engine first, routes platform callbacks to the
 * runner's main-thread queue, then installs the backend, ingest client and remote configuration in
 * AnalyticsPlatform. Tests add wired components with Add, let time pass with Frames, and read the
 * results from the fixture's members or a LogCapture. The virtual functions let a derived fixture
 * choose the configuration and files; SetUp calls them after dir_ is set.
 */
#pragma once
// A headless engine with the game's types, the runner, a fresh data folder and store, and the
// analytics platform replaced by in-memory stand-ins. Frames advance the stand-ins' clock too.
#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/io/Files.h"
#include "app/GameTypes.h"
#include "framework/data/Data.h"
#include "framework/data/FileDataService.h"
#include "framework/data/LocalStorageSettings.h"
#include "framework/runner/App.h"
#include "platform/analytics/LocalAnalyticsBackend.h"
#include "platform/core/Dispatch.h"
#include "platform/ingest/RecordingIngestClient.h"
#include "platform/remoteconfig/LocalRemoteConfig.h"
#include "services/analytics/AnalyticsPlatform.h"

namespace analyticstest {
namespace fs = std::filesystem;

/// Collects log lines while alive.
class LogCapture {
 public:
  LogCapture() : sink_(std::make_shared<spdlog::sinks::ostream_sink_mt>(text_)) {
    // Each line is the level, a space and the message, with no time stamp, so searches see stable
    // text.
    sink_->set_pattern("%l %v");
    spdlog::default_logger()->sinks().push_back(sink_);
  }
  ~LogCapture() {
    auto& sinks = spdlog::default_logger()->sinks();
    // Removes only its own sink, so captures may nest; a sink left behind would write into a
    // destroyed stream.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
  }
  std::string text() const { return text_.str(); }
  bool Has(const std::string& s) const { return text().find(s) != std::string::npos; }
  size_t Count(const std::string& s) const {
    std::string t = text();
    size_t n = 0;
    // The search resumes one character after each hit, so overlapping matches count too: "aa" is
    // found twice in "aaa".
    for (size_t p = t.find(s); p != std::string::npos; p = t.find(s, p + 1)) ++n;
    return n;
  }

 private:
  // Declared before sink_, because the sink is built on this stream and keeps a reference to it.
  std::ostringstream text_;
  std::shared_ptr<spdlog::sinks::ostream_sink_mt> sink_;
};

class AnalyticsTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 60;

  void SetUp() override {
    platform::Dispatch::Reset();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() /
           ("services_analytics_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
    fs::remove_all(dir_);
    // Only the folder is made here; the remote configuration file in it exists once a test writes
    // it.
    fs::create_directories(dir_ / "content" / "platform");
    engine::DataFolder::SetOverride((dir_ / "data").string());
    game::RegisterGameTypes();
    engine_ = std::make_unique<engine::Engine>(MakeConfig());
    game::App::Create(engine_->world());
    // Platform callbacks are queued for the main thread instead of running inside Tick, so their
    // effects show when the engine frame runs the queue.
    platform::Dispatch::SetPoster([](platform::Dispatch::Task t) { game::App::ExecuteOnMainThread(std::move(t)); });
    game::LocalStorageSettings storage;
    storage.aesKey = "analytics_test_key";
    storage.aesIV = "analytics_iv";
    game::Data::Initialize(std::make_shared<game::FileDataService>(storage));

    game::AnalyticsPlatform::Reset();
    backend_ = std::make_shared<platform::LocalAnalyticsBackend>(BackendFile());
    game::AnalyticsPlatform::SetBackend(backend_);
    ingest_ = std::make_shared<platform::RecordingIngestClient>();
    game::AnalyticsPlatform::SetIngest(ingest_);
    remote_ = std::make_shared<platform::LocalRemoteConfig>(RemoteFile(), (dir_ / "data" / "remote_config.json").string());
    game::AnalyticsPlatform::SetRemoteConfig(remote_);
    scene_ = engine_->world().CreateScene("services");
  }
  void TearDown() override {
    // Components are destroyed while the platform services still exist; the poster and the data
    // service, which serve the engine, are dropped after it.
    engine_.reset();
    game::AnalyticsPlatform::Reset();
    platform::Dispatch::SetPoster(nullptr);
    platform::Dispatch::Reset();
    game::Data::Initialize(nullptr);
    fs::remove_all(dir_);
  }
  virtual engine::EngineConfig MakeConfig() { return {.contentRoot = (dir_ / "content").string()}; }
  virtual std::string BackendFile() { return ""; }
  virtual std::string RemoteFile() { return (dir_ / "content" / "platform" / "remote_config.json").string(); }

  /// Runs `n` frames: the stand-ins' clock, then the engine (which runs the main-thread queue).
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) {
      // Tick comes before Frame so that a callback falling due now is queued in time for the same
      // step's engine frame.
      platform::Dispatch::Tick(kDt);
      engine_->Frame(kDt);
    }
  }
  /// Lets the backend answer its start-up check (as the backend start-up would).
  void StartBackend() {
    backend_->CheckAndFixDependencies([](platform::DependencyStatus) {});
    // 30 frames are half a second of simulated time for the answer to arrive; no real waiting is
    // involved.
    Frames(30);
  }
  engine::AssetDatabase& assets() { return *engine::AssetDatabase::Current(); }

  /// Adds an inactive object with component C; `wire` sets its fields before it starts.
  template <class C, class F>
  C* Add(const std::string& name, F&& wire) {
    engine::GameObject* obj = scene_->CreateObject(name);
    // The object stays inactive while the component is added and wired, so that its start-up code
    // meets complete fields. Activating it before wire would start it with unset references.
    obj->SetActive(false);
    C* c = obj->AddComponent<C>();
    wire(*c);
    obj->SetActive(true);
    return c;
  }

  fs::path dir_;
  std::unique_ptr<engine::Engine> engine_;
  engine::Scene* scene_ = nullptr;
  std::shared_ptr<platform::LocalAnalyticsBackend> backend_;
  std::shared_ptr<platform::RecordingIngestClient> ingest_;
  std::shared_ptr<platform::LocalRemoteConfig> remote_;
};

}  // namespace analyticstest
