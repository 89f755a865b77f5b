#pragma once
// A headless engine over a content folder of the test's own (empty, or a copy of the game's), a
// fresh data folder, a scripted online-services stand-in and a log capture; frames advance a
// virtual clock of 1/60 s like the headless program.
#include "engine/core/ContentDir.h"
#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "app/GameTypes.h"
#include "framework/data/Data.h"
#include "framework/runner/App.h"
#include "shell/assets/AssetCatalogue.h"
#include "shell/assets/AssetPackManager.h"
#include "shell/localization/Localization.h"
#include "shell/startup/GameSettings.h"
#include "shell/startup/OnlineServices.h"
#include "services/consent/ConsentDialogScreen.h"

namespace startuptest {
namespace fs = std::filesystem;

/// A backend ready time that never comes.
inline constexpr double kNever = -1;

/// Online services that answer Initialize on the main thread with a scripted result.
class ScriptedServices : public platform::IGameServices {
 public:
  platform::ServiceError initError = platform::ServiceError::None;
  int initCalls = 0;
  void Initialize(ResultCallback done) override {
    ++initCalls;
    auto error = initError;
    game::App::ExecuteOnMainThread([done, error] {
      platform::ServiceResult r;
      r.error = error;
      if (error != platform::ServiceError::None) r.message = "no connection";
      if (done) done(r);
    });
  }
  bool IsInitialized() const override { return initCalls > 0 && initError == platform::ServiceError::None; }
  bool IsSignedIn() const override { return false; }
  const std::string& PlayerId() const override { return empty_; }
  const std::string& SignedInWith() const override { return empty_; }
  void SignInAnonymously(AuthCallback) override {}
  void SignInWithProvider(const std::string&, const std::string&, AuthCallback) override {}
  void LinkWithProvider(const std::string&, const std::string&, ResultCallback) override {}
  void SignOut(bool) override {}
  void ListKeys(ListCallback) override {}
  void LoadBytes(const std::string&, LoadCallback) override {}
  void SaveBytes(const std::string&, const platform::Bytes&, SaveCallback) override {}
  void DeleteKey(const std::string&, ResultCallback) override {}
  // The start-up tests never reach the leaderboards: those calls never answer.
  const std::string& PlayerName() const override { return empty_; }
  platform::RequestId UpdatePlayerName(const std::string&, NameCallback) override { return 0; }
  platform::RequestId SubmitScore(const std::string&, double, const Metadata&, EntryCallback) override { return 0; }
  platform::RequestId GetPlayerEntry(const std::string&, bool, EntryCallback) override { return 0; }
  platform::RequestId GetScores(const std::string&, int64_t, int, bool, PageCallback) override { return 0; }
  platform::RequestId GetVersions(const std::string&, int, VersionsCallback) override { return 0; }
  platform::RequestId GetVersionScores(const std::string&, const std::string&, int64_t, int, bool,
                                       PageCallback) override {
    return 0;
  }
  void Cancel(platform::RequestId) override {}

 private:
  std::string empty_;
};

inline void ResetShellState() {
  // Tests start as a player who accepts the consent form as soon as it shows; a test of the form
  // itself answers it by hand.
  game::ConsentDialogScreen::SetAutomaticAnswer(true);
  game::AssetCatalogue::Reset();
  game::AssetPackManager::ResetForTests();
  game::GameSettingsStatic::Reset();
  game::AppExit::Reset();
  game::FrameRate::SetTarget(0);
  // The preferences and the language read from them live as long as the process: a test's choices
  // (a settings test picks French, the consent form's answer) must not reach the next test, which
  // reads its own folder's file again.
  engine::Preferences::Reload();
  game::LocalizationTables::Reset();
}

class StartupTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;

  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() / ("shell_startup_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "data");
    content_ = dir_ / "content";
    fs::create_directories(content_);
    engine::DataFolder::SetOverride((dir_ / "data").string());
    ResetShellState();
    services_ = std::make_shared<ScriptedServices>();
    game::OnlineServices::Install(services_);
    log_ = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(256);
    spdlog::default_logger()->sinks().push_back(log_);
  }
  void TearDown() override {
    engine_.reset();
    game::Data::Initialize(nullptr);
    auto& sinks = spdlog::default_logger()->sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), log_), sinks.end());
    game::OnlineServices::Install(nullptr);
    ResetShellState();
    fs::remove_all(dir_);
  }

  /// Copies the game's own content into the test's folder (so a test may spoil files).
  void UseGameContent() { fs::copy(engine::ShippedContentDir(), content_, fs::copy_options::recursive | fs::copy_options::overwrite_existing); }
  void Write(const std::string& relative, const std::string& text) {
    fs::path p = content_ / relative;
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
  }
  void WriteJson(const std::string& relative, const nlohmann::json& j) { Write(relative, j.dump(1)); }

  /// Starts the engine over the test's content folder.
  void StartEngine() {
    game::RegisterGameTypes();
    engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{.contentRoot = content_.string()});
    game::App::Create(engine_->world());
    engine_->world().onSceneActivated = [this](engine::Scene& s) { activations.push_back({Now(), s.name()}); };
  }

  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine_->Frame(kDt);
  }
  /// Runs frames until the game clock reaches `seconds`.
  void RunUntil(double seconds) {
    while (Now() + 1e-9 < seconds) engine_->Frame(kDt);
  }
  double Now() const { return engine_->time().unscaledTime; }
  engine::World& world() { return engine_->world(); }
  engine::AssetDatabase& assets() { return engine_->assets(); }

  /// Scenes loaded now, activated or not (the keep-across-scenes one left out).
  std::vector<std::string> LiveScenes() {
    std::vector<std::string> out;
    for (auto& s : world().scenes())
      if (!s->unloading() && s.get() != world().persistentScene()) out.push_back(s->name());
    return out;
  }
  /// When `scene` was first activated (-1: never).
  double ActivatedAt(const std::string& scene) const {
    for (auto& [t, n] : activations)
      if (n == scene) return t;
    return -1;
  }
  int Activations(const std::string& scene) const {
    return int(std::count_if(activations.begin(), activations.end(), [&](auto& a) { return a.second == scene; }));
  }
  /// Captured log lines containing `text`.
  int LogCount(const std::string& text) const {
    int n = 0;
    for (auto& line : log_->last_formatted())
      if (line.find(text) != std::string::npos) ++n;
    return n;
  }

  fs::path dir_, content_;
  std::unique_ptr<engine::Engine> engine_;
  std::shared_ptr<ScriptedServices> services_;
  std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> log_;
  std::vector<std::pair<double, std::string>> activations;
};

}  // namespace startuptest
