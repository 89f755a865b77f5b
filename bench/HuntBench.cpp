// One match-5 in a level as the hunt's in-level widget answers it: the diamond into the level's
// cache (a stored variable), the counter's count-up and the diamond's flight request, once the
// counter's tween, the flight's pool and its routine slots are warm. Time per match-5 and heap
// allocations per match-5 (counted by the benchmark binary's operator new); the frames that fly
// the diamond run between iterations, untimed.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "BenchAllocations.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/Files.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "events/hunt/DiamondHuntData.h"
#include "events/hunt/DiamondHuntScreens.h"
#include "app/GameTypes.h"
#include "framework/data/Data.h"
#include "framework/data/FileDataService.h"
#include "framework/runner/App.h"

namespace {

// The box is sized and placed through its RectTransform, which is added here so that callers can
// fetch it again with GetComponent.
engine::GameObject* HuntBox(engine::GameObject* parent, const char* name, engine::Vec2 pos, engine::Vec2 size) {
  engine::GameObject* o = parent->CreateChild(name);
  auto* rt = o->AddComponent<engine::RectTransform>();
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return o;
}

void BM_DiamondMatch5(benchmark::State& state) {
  game::RegisterGameTypes();
  // The process id keeps two benchmark processes out of each other's folder, and clearing it first
  // means the stored diamond count does not carry over from an earlier run.
  const auto dir = std::filesystem::temp_directory_path() / ("hunt_bench_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  engine::DataFolder::SetOverride(dir.string());
  game::LocalStorageSettings settings;
  settings.aesKey = "bench_key";
  settings.aesIV = "bench_iv";
  // Installed before the block below, because the cache variable is marked persistent and is read
  // and written through this store.
  game::Data::Initialize(std::make_shared<game::FileDataService>(settings));
  {
    // The variables, data and events of this block are owned here and handed to the components as
    // raw pointers. They are declared before the engine, so they are destroyed after it and no
    // component outlives what it points to.
    auto cache = std::make_unique<game::IntVariable>();
    cache->_persistWithGameData = true;
    cache->_dataKey = "diamond_amount_cache";
    auto show = std::make_unique<game::BoolVariable>();
    show->_value = true;
    auto gate = std::make_unique<game::IntVariable>();
    gate->_value = 1;
    auto levelNow = std::make_unique<game::IntVariable>();
    levelNow->_value = 5;
    auto level = std::make_unique<game::DiamondHuntLevelData>();
    level->id = "bench_hunt_level";
    // Far above the 203 matches one case plays: 3 to warm up and 200 timed.
    level->point = 1'000'000;
    auto hunt = std::make_unique<game::DiamondHuntData>();
    hunt->id = "bench_hunt";
    hunt->pointCache = cache.get();
    hunt->isShow = show.get();
    hunt->levelUnlock = gate.get();
    hunt->levelCurrent = levelNow.get();
    hunt->listLevelData.emplace_back(level.get());
    auto fly = std::make_unique<game::GenerationEvent>();
    auto moveTo = std::make_unique<game::GameObjectGameEvent>();

    engine::Engine eng;
    game::App::Create(eng.world());
    engine::Scene* scene = eng.world().CreateScene("bench");
    engine::GameObject* canvas = scene->CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* icon = HuntBox(canvas, "Diamond", {0, 0}, {64, 74});
    icon->AddComponent<engine::Image>();
    // The icon serves only as the flight's template, so the original is kept inactive.
    icon->SetActive(false);
    engine::GameObject* fxObj = HuntBox(canvas, "Flight", {0, 0}, {1080, 1920});
    auto* fx = fxObj->AddComponent<game::DiamondGeneration>();
    fx->template_ = icon;
    // The same event object is given to the widget when the argument is 0, which is what links a
    // match to this flight. The move-to event links the flight to the counter in the same way.
    fx->generationEvent = fly.get();
    fx->onSetMoveToEvent = moveTo.get();
    fx->defaultCount = 1;
    fx->delay = 0;
    engine::GameObject* counterObj = HuntBox(canvas, "Counter", {300, 850}, {200, 80});
    engine::GameObject* counterIcon = HuntBox(counterObj, "Icon", {-60, 0}, {64, 74});
    engine::GameObject* value = HuntBox(counterObj, "Value", {30, 0}, {120, 80});
    auto* text = value->AddComponent<engine::Text>();
    auto* display = counterObj->AddComponent<game::DiamondDisplay>();
    display->text = text;
    // This is also the hunt's pointCache, so the counter shows the very variable that the match
    // changes.
    display->amount = cache.get();
    display->icon = counterIcon;
    display->onSetCoinMoveTo = moveTo.get();
    engine::GameObject* widgetObj = HuntBox(canvas, "DiamondHunt", {0, 0}, {1080, 1920});
    engine::GameObject* from = HuntBox(widgetObj, "From", {0, 0}, {10, 10});
    auto* widget = widgetObj->AddComponent<game::DiamondGamePlayUI>();
    widget->diamondHuntData = hunt.get();
    // Arg 1 leaves the flight out: the cache and the counter alone.
    if (state.range(0) == 0) widget->onDiamondGenerationEvent = fly.get();
    widget->fromTarget = from->GetComponent<engine::RectTransform>();
    widget->display = display;
    engine::GameObject* piece = scene->CreateObject("Piece");
    // One frame runs before the first match so that the new components have started.
    eng.Frame(1 / 60.f);
    // 90 frames of 1/60 s give 1.5 simulated seconds for the flight and the count-up to finish.
    auto settle = [&] {
      for (int i = 0; i < 90; ++i) eng.Frame(1 / 60.f);
    };
    for (int w = 0; w < 3; ++w) {
      widget->OnMatch5(piece);
      settle();
    }
    uint64_t allocs = 0, count = 0;
    for (auto _ : state) {
      // The two readings enclose the call alone, so allocations made by the settling frames are
      // left out of the count, just as the pause leaves their time out.
      const uint64_t before = BenchAllocationCount();
      widget->OnMatch5(piece);
      allocs += BenchAllocationCount() - before;
      ++count;
      state.PauseTiming();
      settle();
      state.ResumeTiming();
    }
    state.counters["allocs_per_match5"] = count ? double(allocs) / double(count) : 0;
    // Read while the store is still installed; the total includes the warm-up matches.
    state.counters["diamonds"] = double(cache->GetValue());
  }
  // The store is uninstalled only after the block has destroyed the engine and the persistent
  // variable, and before its folder is deleted.
  game::Data::Initialize(nullptr);
  std::filesystem::remove_all(dir);
}
// The count is fixed because every timed call drags 90 untimed frames behind it: 200 iterations
// already run 18,000 of them.
BENCHMARK(BM_DiamondMatch5)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace
