#define SDL_MAIN_HANDLED
// The game program: parses the flags, builds the engine and runs the first scene in a window, or
// headless on a virtual clock.
#include <SDL.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/ClockOption.h"
#include "app/InputScript.h"
#include "app/Options.h"
#include "app/WindowInput.h"
#include "board/BoardAutoplay.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Report.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SurfaceRenderer.h"
#include "engine/scene/SceneLoader.h"
#include "app/GameTypes.h"
#include "framework/data/DataManager.h"
#include "framework/runner/App.h"
#include "jigsaw/JigsawAutoplay.h"
#include "platform/core/Dispatch.h"
#include "services/consent/ConsentDialogScreen.h"
#include "shell/startup/GameSettings.h"
#include "framework/time/TimeUtils.h"

namespace {

struct AppConfig {
  std::string title = "Brick Puzzle";
  std::string firstScene = "title";
};

AppConfig ReadAppConfig(const engine::AssetDatabase& assets) {
  AppConfig c;
  auto text = engine::ReadFileText(assets.PathOf("app.json"));
  if (!text) {
    spdlog::warn("[App] content/app.json is missing; starting \"{}\"", c.firstScene);
    return c;
  }
  auto j = nlohmann::json::parse(*text, nullptr, false);
  if (!j.is_object()) {
    spdlog::warn("[App] content/app.json is not a JSON object; starting \"{}\"", c.firstScene);
    return c;
  }
  if (j.contains("title") && j["title"].is_string()) c.title = j["title"].get<std::string>();
  if (j.contains("firstScene") && j["firstScene"].is_string()) c.firstScene = j["firstScene"].get<std::string>();
  return c;
}

// One simulated frame of the headless clock.
constexpr float kHeadlessStep = 1.0f / 60.0f;

// The device clock: from --clock it starts at that local moment and runs with game time; the
// default clock comes back when the run ends.
struct DeviceClock {
  DeviceClock(const app::Options& opt, const engine::TimeState& time) {
    if (auto start = app::ParseClock(opt.clock)) {
      const engine::TimeState* t = &time;
      game::TimeUtils::SetClock([start = *start, t] {
        game::DateTime now = start;
        now.ticks += int64_t(t->unscaledTime * double(game::DateTime::kTicksPerSecond));
        return now;
      });
    }
  }
  ~DeviceClock() { game::TimeUtils::SetClock(nullptr); }
};

// Headless, an off-screen surface drawn only for the frame kept; in a window, SDL's renderer.
std::unique_ptr<engine::Renderer> MakeRenderer(const app::Options& opt, const AppConfig& app, engine::Engine& engine) {
  if (opt.headless) {
    engine.drawFrames = false;  // headless runs draw only the frame they keep
    return std::make_unique<engine::SurfaceRenderer>(540, 960);
  }
  auto w = std::make_unique<engine::SdlRenderer>(app.title, 540, 960);
  if (!w->ok()) {
    std::fprintf(stderr, "cannot open a window (%s); try --headless\n", SDL_GetError());
    return nullptr;
  }
  if (!opt.screenshot.empty()) w->keepFrames = true;
  return w;
}

// One frame as both loops run it, once the window's events (if any) are in: the stand-ins'
// clock, the script (first: autoplay leaves the pointer to it, as it does to a player), the two
// autoplays, the recorder of what a headless run fed, then the engine.
void StepFrame(engine::Engine& engine, app::InputScript& script, float dt, app::InputRecorder* fedRecorder) {
  platform::Dispatch::Tick(dt);
  script.Feed(engine.time().unscaledTime, engine.input());
  game::BoardAutoplay::Pump(engine);
  game::JigsawAutoplay::Pump(engine);
  if (fedRecorder && fedRecorder->IsOpen()) {
    const double t = engine.time().unscaledTime;
    for (const engine::PointerInputEvent& ev : engine.input().pointerEvents()) {
      if (ev.type == engine::PointerEventType::Down) fedRecorder->Down(t, ev.position);
      else if (ev.type == engine::PointerEventType::Move) fedRecorder->Move(t, ev.position);
      else fedRecorder->Up(t, ev.position);
    }
    for (const engine::TextInputEvent& ev : engine.input().textEvents())
      if (ev.kind == engine::TextInputEvent::Kind::Text) fedRecorder->Text(t, ev.text);
  }
  engine.Frame(dt);
}

// Headless, --record writes the input the run fed (script and autoplay) in the same form as the
// window's, so a run can be replayed from its file.
int RunHeadless(engine::Engine& engine, app::InputScript& script, const app::Options& opt, double limit) {
  app::InputRecorder recorder;
  if (!opt.record.empty() && !recorder.Open(opt.record)) {
    std::fprintf(stderr, "cannot write %s\n", opt.record.c_str());
    return 1;
  }
  while (!game::AppExit::Requested() && (limit < 0 || engine.time().unscaledTime + 1e-9 < limit))
    StepFrame(engine, script, kHeadlessStep, &recorder);
  return 0;
}

int RunWindow(engine::Engine& engine, app::InputScript& script, const app::Options& opt, double limit) {
  app::WindowInput input(engine.input());
  app::InputRecorder recorder;
  if (!opt.record.empty()) {
    if (!recorder.Open(opt.record)) {
      std::fprintf(stderr, "cannot write %s\n", opt.record.c_str());
      return 1;
    }
    input.Record(&recorder, [&engine] { return engine.time().unscaledTime; });
  }
  uint64_t last = SDL_GetPerformanceCounter();
  const double freq = double(SDL_GetPerformanceFrequency());
  bool running = true;
  while (running && !game::AppExit::Requested() && (limit < 0 || engine.time().unscaledTime < limit)) {
    running = input.Pump();
    const uint64_t now = SDL_GetPerformanceCounter();
    const float dt = float(double(now - last) / freq);
    last = now;
    StepFrame(engine, script, std::min(dt, 0.25f), nullptr);
    // Pace the window to the game's target frame rate (set by the loading screen).
    if (const int fps = game::FrameRate::Target(); fps > 0) {
      const double budget = 1.0 / fps;
      const double spent = double(SDL_GetPerformanceCounter() - now) / freq;
      if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
    }
  }
  return 0;
}

// The end of a run: the quit announced (the store saves), the kept frame, the preferences; the
// exit code says what failed.
int Finish(const app::Options& opt, engine::Engine& engine, engine::Renderer& renderer, int rc) {
  game::App::NotifyApplicationQuit();
  if (game::AppExit::Requested()) {
    std::fprintf(stderr, "%s\n", game::AppExit::Message().c_str());
    rc = game::AppExit::Code() != 0 ? game::AppExit::Code() : 1;
  }
  if (!opt.screenshot.empty()) {
    engine.Render();
    if (!renderer.SavePNG(opt.screenshot)) {
      std::fprintf(stderr, "could not save %s\n", opt.screenshot.c_str());
      rc = 1;
    }
  }
  // The store was written when the quit was announced; a failed final save is an error of the run.
  const bool prefsSaved = engine::Preferences::Save();
  if (game::DataManager::QuitSaveFailed() || !prefsSaved) {
    std::fprintf(stderr, "the game could not save the player's %s in %s (see the log above)\n",
                 game::DataManager::QuitSaveFailed() ? "progress" : "preferences", engine::DataFolder::Path().c_str());
    rc = 3;
  }
  platform::Dispatch::SetPoster(nullptr);
  if (opt.headless)
    std::printf("ran %.2f s of game time in %lld frames\n", engine.time().unscaledTime,
                static_cast<long long>(engine.time().frameCount));
  return rc;
}

int Run(const app::Options& opt) {
  app::InputScript script;
  if (!opt.input.empty()) {
    std::string error;
    if (!script.Load(opt.input, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 2;
    }
  }
  if (opt.seed) engine::Random::Seed(*opt.seed);
  if (!opt.dataDir.empty()) engine::DataFolder::SetOverride(opt.dataDir);
  engine::Report::Enable(opt.headless);
  game::BoardAutoplay::Enable(opt.autoplay);
  game::JigsawAutoplay::Enable(opt.autoplay);
  if (!opt.consent.empty()) game::ConsentDialogScreen::SetAutomaticAnswer(opt.consent == "accept");

  engine::EngineConfig config;
  config.headless = opt.headless;
  engine::Engine engine(config);
  game::RegisterGameTypes();
  const AppConfig app = ReadAppConfig(engine.assets());
  std::unique_ptr<engine::Renderer> renderer = MakeRenderer(opt, app, engine);
  if (!renderer) return 1;
  engine.SetRenderer(renderer.get());
  DeviceClock clock(opt, engine.time());

  // The global runner exists before the first scene and lives across scenes; platform answers
  // arrive through its main-thread queue.
  game::App::Create(engine.world());
  platform::Dispatch::SetPoster([](platform::Dispatch::Task t) { game::App::ExecuteOnMainThread(std::move(t)); });

  engine.world().onSceneActivated = [](engine::Scene& s) { engine::Report::Line("scene", s.name()); };
  if (!engine::SceneLoader::Load(engine.world(), app.firstScene)) {
    std::fprintf(stderr, "the first scene \"%s\" could not be loaded (see the log)\n", app.firstScene.c_str());
    return 1;
  }
  const double limit = opt.seconds > 0 ? opt.seconds : -1;
  const int rc = opt.headless ? RunHeadless(engine, script, opt, limit) : RunWindow(engine, script, opt, limit);
  if (rc != 0) return rc;
  return Finish(opt, engine, *renderer, 0);
}

}  // namespace

int main(int argc, char** argv) {
  // Logs go to stderr: headless, stdout carries only the lines scripts read.
  spdlog::set_default_logger(
      std::make_shared<spdlog::logger>("", std::make_shared<spdlog::sinks::stderr_color_sink_mt>()));
  app::Options opt;
  std::string error;
  if (!app::ParseOptions(argc, argv, opt, error)) {
    std::fprintf(stderr, "%s\n\n%s", error.c_str(), app::Usage());
    return 2;
  }
  if (opt.help) {
    std::printf("%s", app::Usage());
    return 0;
  }
  return Run(opt);
}
