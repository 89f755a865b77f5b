// A burst of 20 coins flying from a claim button to the coin counter, frame after frame, once the
// shared pool, the tween pool and the routine slots are warm: time per frame and heap allocations
// per flight frame (which must be zero), counted by the benchmark binary's operator new. The
// frames in which copies are rented and started are counted apart (each copy's flight routine is
// made then).
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchAllocations.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "app/GameTypes.h"
#include "framework/runner/App.h"
#include "ui/effects/GenerationBase.h"
#include "ui/effects/ObjectPool.h"

namespace {

engine::GameObject* UiBox(engine::GameObject* parent, const char* name, engine::Vec2 pos, engine::Vec2 size) {
  engine::GameObject* o = parent->CreateChild(name);
  auto* rt = o->AddComponent<engine::RectTransform>();
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return o;
}

void BM_CoinBurstOf20FlyingCopies(benchmark::State& state) {
  game::RegisterGameTypes();
  engine::Random::Seed(5);
  auto event = std::make_unique<game::GenerationEvent>();
  {
    engine::Engine eng;
    game::App::Create(eng.world());
    engine::Scene* scene = eng.world().CreateScene("bench");
    engine::GameObject* canvas = scene->CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* coin = UiBox(canvas, "Coin", {0, 0}, {64, 64});
    coin->AddComponent<engine::Image>();
    coin->SetActive(false);
    engine::GameObject* button = UiBox(canvas, "ClaimButton", {0, -500}, {400, 140});
    engine::GameObject* counter = UiBox(canvas, "CoinCounter", {300, 850}, {200, 80});
    engine::GameObject* fxObj = UiBox(canvas, "CoinEffect", {0, 0}, {1080, 1920});
    auto* fx = fxObj->AddComponent<game::CoinGeneration>();
    fx->template_ = coin;
    fx->to = counter;
    fx->generationEvent = event.get();
    fx->delay = 0;  // all twenty in the air together
    eng.Frame(1 / 60.f);

    int landed = 0, bursts = 0;
    game::GenerationData request;
    request.from = button;
    request.onOneMoved = [&landed] { ++landed; };
    auto burst = [&] {
      landed = 0;
      ++bursts;
      event->Raise(request);
    };
    auto allStarted = [&] { return landed + int(fx->InFlight().size()) >= fx->defaultCount; };
    // Warm-up: two whole bursts fill the pool and grow the tween and routine slots.
    for (int w = 0; w < 2; ++w) {
      burst();
      for (int i = 0; i < 120; ++i) eng.Frame(1 / 60.f);
    }

    uint64_t flightAllocs = 0, startAllocs = 0, flightFrames = 0, startFrames = 0, peakFlying = 0;
    for (auto _ : state) {
      uint64_t before = BenchAllocationCount();
      if (landed >= fx->defaultCount && fx->InFlight().empty()) {
        burst();  // the request, its run and one flight routine per copy
        startAllocs += BenchAllocationCount() - before;
        before = BenchAllocationCount();
      }
      bool starting = !allStarted();
      eng.Frame(1 / 60.f);
      uint64_t made = BenchAllocationCount() - before;
      if (starting) startAllocs += made, ++startFrames;
      else flightAllocs += made, ++flightFrames;
      peakFlying = std::max<uint64_t>(peakFlying, fx->InFlight().size());
    }
    if (peakFlying < 20) state.SkipWithError("the burst never had 20 copies in flight");
    state.counters["allocs_per_flight_frame"] = benchmark::Counter(flightFrames ? double(flightAllocs) / double(flightFrames) : 0);
    state.counters["flight_frames"] = benchmark::Counter(double(flightFrames));
    state.counters["allocs_per_burst_start"] = benchmark::Counter(bursts > 2 ? double(startAllocs) / double(bursts - 2) : 0);
    state.counters["start_frames"] = benchmark::Counter(double(startFrames));
    state.counters["peak_in_flight"] = benchmark::Counter(double(peakFlying));
    game::ObjectPool::Shared().Clear();
  }
}
BENCHMARK(BM_CoinBurstOf20FlyingCopies)->Unit(benchmark::kMicrosecond);

}  // namespace
