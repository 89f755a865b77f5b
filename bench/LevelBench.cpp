// BM_Level60s/N: a whole minute of shipped level N as the headless game plays it, not drawn. Each
// iteration starts the game as the program does (a fresh data folder, the platform stand-ins
// answering through the main-thread queue, the start-up chain from "present" to the home screen, so
// the store is installed and the loading screen has run), untimed; then, timed, the switch to
// "gameplay" with the level loaded through the level window, and 60 s of frames of 1/60 s with the
// board on autoplay. The progress file puts the player at level N, having met the in-level guides, so no lesson holds the level, and the
// level's target is out of reach, so the whole minute is played. An error logged while timed fails
// the case ("Data has not been initialized!" among them).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
// Under valgrind --tool=callgrind --collect-atstart=no, only the timed minute is counted.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define BENCH_COUNT_TOGGLE() CALLGRIND_TOGGLE_COLLECT
#else
#define BENCH_COUNT_TOGGLE()
#endif
#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>

#include "board/BoardAutoplay.h"
#include "level/kinds/LevelNormal.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics2D.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "engine/scene/SceneLoader.h"
#include "app/GameTypes.h"
#include "framework/data/AESStringEncryptor.h"
#include "framework/data/Data.h"
#include "framework/data/FileDataService.h"
#include "framework/data/LocalStorageSettings.h"
#include "framework/events/GameEvents.h"
#include "framework/runner/App.h"
#include "level/config/GamePlayConfigs.h"
#include "platform/core/Dispatch.h"
#include "shell/assets/AssetCatalogue.h"
#include "shell/assets/AssetPackManager.h"
#include "shell/startup/GameSettings.h"
#include "shell/startup/OnlineServices.h"

namespace {
namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60;
constexpr int kShippedLevels = 10;

// What the physics world holds, summed over the sampled frames (once a simulated second, so the
// sampling costs nothing measurable): bodies in the simulation, awake ones, fixtures, broad-phase
// proxies, contacts (pairs whose boxes overlap) and touching ones (pairs the narrow phase found in
// contact).
struct WorldCounts {
  double bodies = 0, awake = 0, fixtures = 0, proxies = 0, contacts = 0, touching = 0;
  int samples = 0;
  void Sample(b2World& w) {
    for (b2Body* b = w.GetBodyList(); b; b = b->GetNext()) {
      if (!b->IsEnabled()) continue;
      bodies += 1;
      awake += b->IsAwake() && b->GetType() != b2_staticBody ? 1 : 0;
      for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) fixtures += 1;
    }
    proxies += w.GetProxyCount();
    for (b2Contact* c = w.GetContactList(); c; c = c->GetNext()) {
      contacts += 1;
      touching += c->IsTouching() ? 1 : 0;
    }
    ++samples;
  }
  void Report(benchmark::State& state) const {
    const double n = samples ? samples : 1;
    state.counters["bodies"] = bodies / n;
    state.counters["awake"] = awake / n;
    state.counters["fixtures"] = fixtures / n;
    state.counters["proxies"] = proxies / n;
    state.counters["contacts"] = contacts / n;
    state.counters["touching"] = touching / n;
  }
};

// Counts the error lines logged while a case is timed, keeping the first.
class ErrorCount : public spdlog::sinks::base_sink<std::mutex> {
 public:
  int count = 0;
  std::string first;

 protected:
  void sink_it_(const spdlog::details::log_msg& m) override {
    if (m.level < spdlog::level::err) return;
    if (count++ == 0) first.assign(m.payload.data(), m.payload.size());
  }
  void flush_() override {}
};

// The state the program leaves behind that a second game in the same process must not inherit.
void ResetProcessState() {
  game::Data::Initialize(nullptr);
  game::AssetCatalogue::Reset();
  game::AssetPackManager::ResetForTests();
  game::GameSettingsStatic::Reset();
  game::AppExit::Reset();
  game::FrameRate::SetTarget(0);
  game::GamePlayRuntimeData::Reset();
  game::OnlineServices::Install(nullptr);
  game::BoardAutoplay::Enable(false);
  platform::Dispatch::SetPoster(nullptr);
  platform::Dispatch::Reset();
  engine::Preferences::Reload();
}

// The progress of a player at `level` who has met the in-level guides, as the progress file the game
// reads at start, encrypted with the benchmark's own key and IV (handed to the store through the
// environment, as a developer would).
void PlantProgress(const fs::path& dataDir, int level) {
  static constexpr const char* kKey = "level_bench_key";
  static constexpr const char* kIv = "level_bench_iv";
  ::setenv(game::LocalStorageSettings::kKeyEnvironment, kKey, 1);
  ::setenv(game::LocalStorageSettings::kIvEnvironment, kIv, 1);
  game::FileDataService::Map progress;
  progress["main_level_current"] = int64_t(level);
  for (const char* k : {"bomb", "time", "swap"}) {
    progress[std::string("booster_") + k + "_is_first_show"] = true;
    progress[std::string("booster_") + k + "_lesson_done"] = true;
  }
  for (const char* t : {"level_1_tutorial", "level_6_tutorial"}) progress[std::string(t) + "_is_showed"] = true;
  std::ofstream(dataDir / "data.dat", std::ios::binary)
      << *game::AESStringEncryptor(kKey, kIv).Encrypt(game::FileDataService::Serialize(progress));
}

class Game {
 public:
  Game(const fs::path& dataDir, int level) {
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    PlantProgress(dataDir, level);
    engine::DataFolder::SetOverride(dataDir.string());
    ResetProcessState();
    engine::Random::Seed(5);
    game::RegisterGameTypes();
    engine::EngineConfig config;
    config.headless = true;
    engine_ = std::make_unique<engine::Engine>(config);
    engine_->drawFrames = false;
    game::App::Create(engine_->world());
    platform::Dispatch::SetPoster([](platform::Dispatch::Task t) { game::App::ExecuteOnMainThread(std::move(t)); });
  }
  ~Game() {
    engine_.reset();
    ResetProcessState();
  }

  /// The start-up chain to the home screen; false when it did not get there.
  bool ToMenu() {
    if (!engine::SceneLoader::Load(engine_->world(), "present")) return false;
    for (int i = 0; i < 60 * 20 && !AtHome(); ++i) Frame();
    return AtHome() && game::Data::IsInitialized();
  }
  /// The home screen shows and the loading screen has gone.
  bool AtHome() {
    engine::Scene* menu = engine_->world().GetScene("menu");
    engine::Scene* loading = engine_->world().GetScene("loading");
    return menu && menu->activated() && (!loading || loading->unloading());
  }
  /// The home screen's switch to the level screen.
  bool Play() {
    auto* load = engine_->assets().Load<game::StringGameEvent>("events/load_scene");
    if (!load) return false;
    load->Raise(std::string("gameplay"));
    return true;
  }
  void Frame() {
    platform::Dispatch::Tick(kFrame);
    game::BoardAutoplay::Pump(*engine_);
    engine_->Frame(kFrame);
  }
  /// Puts the level's target out of reach once the level is there; true once done. `name` is set to
  /// the level object's name.
  bool HoldTarget(std::string& name) {
    engine::Scene* s = engine_->world().GetScene("gameplay");
    engine::GameObject* holder = s ? s->Find("LevelInstance") : nullptr;
    if (!holder) return false;
    for (auto& child : holder->children())
      if (auto* level = child->IsDestroyed() ? nullptr : child->GetComponent<game::LevelNormal>()) {
        level->targetPoint = 1 << 30;
        name = child->Name();
        return true;
      }
    return false;
  }

 private:
  std::unique_ptr<engine::Engine> engine_;
};

void BM_Level60s(benchmark::State& state) {
  const int level = int(state.range(0));
  const fs::path dir = fs::temp_directory_path() / ("level_bench_" + std::to_string(::getpid()));
  auto errors = std::make_shared<ErrorCount>();
  auto& sinks = spdlog::default_logger()->sinks();
  const auto level0 = spdlog::default_logger()->level();
  spdlog::default_logger()->set_level(spdlog::level::err);  // the informational lines would only fill the output
  int swaps = 0, errorLines = 0;
  std::string firstError;
  WorldCounts counts;
  for (auto _ : state) {
    state.PauseTiming();
    {
      Game game(dir / "data", level);
      if (!game.ToMenu()) {
        state.SkipWithError("the start-up chain did not reach the home screen");
        break;
      }
      const int swapsBefore = game::BoardAutoplay::Swaps();
      game::BoardAutoplay::Enable(true);
      errors->count = 0;
      sinks.push_back(errors);
      state.ResumeTiming();
      BENCH_COUNT_TOGGLE();
      bool held = false;
      std::string name;
      game.Play();
      counts = {};
      for (int i = 0; i < 60 * 60; ++i) {
        if (!held) held = game.HoldTarget(name);
        game.Frame();
        if (i % 60 == 59)
          if (engine::Physics2D* p = engine::Physics2D::Current()) counts.Sample(p->box2d());
      }
      BENCH_COUNT_TOGGLE();
      state.PauseTiming();
      sinks.erase(std::remove(sinks.begin(), sinks.end(), errors), sinks.end());
      swaps = game::BoardAutoplay::Swaps() - swapsBefore;
      errorLines = errors->count;
      if (errors->count && firstError.empty()) firstError = errors->first;
      if (!held || name != "Level_" + std::to_string(level)) {
        state.SkipWithError(("the level did not start (" + name + ")").c_str());
        break;
      }
    }
    state.ResumeTiming();
  }
  spdlog::default_logger()->set_level(level0);
  fs::remove_all(dir);
  if (!firstError.empty()) state.SkipWithError(("an error was logged: " + firstError).c_str());
  state.counters["swaps"] = swaps;  // of the last iteration: every iteration plays the same minute
  state.counters["errors"] = errorLines;
  counts.Report(state);  // of the last iteration, averaged over its seconds
}
BENCHMARK(BM_Level60s)->DenseRange(1, kShippedLevels)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
