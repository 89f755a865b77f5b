// BM_Level60s: a whole 60 s level as the game runs it headless, not drawn: the gameplay scene with
// the first shipped level (its board on autoplay, its level scene streaming the objects the board's
// clears ask for into the goal), 3600 frames of 1/60 s.
#include <benchmark/benchmark.h>

#include "board/BoardAutoplay.h"
#include "board/LevelNormal.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/scene/SceneLoader.h"
#include "framework/GameTypes.h"
#include "framework/runner/App.h"

namespace {

void BM_Level60s(benchmark::State& state) {
  game::RegisterGameTypes();
  for (auto _ : state) {
    state.PauseTiming();
    engine::Random::Seed(1);
    engine::Engine engine;
    engine.drawFrames = false;
    game::App::Create(engine.world());
    engine::LoadResult r = engine::SceneLoader::Load(engine.world(), "gameplay");
    engine::GameObject* level = r ? engine::SceneLoader::Instantiate("levels/Level_1", r.scene) : nullptr;
    if (!level) {
      state.SkipWithError("the gameplay scene or Level_1 did not load");
      return;
    }
    auto* normal = level->GetComponent<game::LevelNormal>();
    normal->levelTime = 60;
    normal->targetPoint = 1 << 30;  // the whole minute is played
    normal->Initialize();
    game::BoardAutoplay::Enable(true);
    state.ResumeTiming();
    for (int i = 0; i < 60 * 60; ++i) {
      game::BoardAutoplay::Pump(engine);
      engine.Frame(1 / 60.f);
    }
    state.PauseTiming();
    game::BoardAutoplay::Enable(false);
    state.counters["swaps"] = game::BoardAutoplay::Swaps();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Level60s)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
