// The global runner's per-frame pass with 1,000 ticking entities and an empty main-thread queue:
// time per pass and heap allocations per pass (which must be zero), counted by replacing the global
// operator new for this benchmark binary.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "BenchAllocations.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "app/GameTypes.h"
#include "framework/entity/SceneEntity.h"
#include "framework/runner/App.h"

namespace {
std::atomic<uint64_t> gAllocations{0};

void* CountedAlloc(std::size_t n) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
}  // namespace

uint64_t BenchAllocationCount() { return gAllocations.load(std::memory_order_relaxed); }

void* operator new(std::size_t n) { return CountedAlloc(n); }
void* operator new[](std::size_t n) { return CountedAlloc(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {
class BenchTicker : public game::SceneEntity {
 public:
  uint64_t ticks = 0;
  void Tick() override { ++ticks; }
};

void BM_RunnerPass1000TickingEntities(benchmark::State& state) {
  constexpr int kEntities = 1000;
  game::RegisterGameTypes();
  engine::Engine eng;
  game::GlobalRunner* runner = game::App::Create(eng.world());
  runner->ReserveTicks(kEntities);
  engine::Scene* scene = eng.world().CreateScene("bench");
  std::vector<BenchTicker*> tickers;
  for (int i = 0; i < kEntities; ++i) {
    engine::GameObject* obj = scene->CreateObject("ticker");
    obj->SetActive(false);
    auto* t = obj->AddComponent<BenchTicker>();
    t->tick = true;
    obj->SetActive(true);
    tickers.push_back(t);
  }
  for (int i = 0; i < 3; ++i) eng.Frame(1 / 60.f);  // warm-up: starts, first passes

  // The counter must see allocations at all, or a zero below would prove nothing.
  const uint64_t probe = gAllocations.load();
  benchmark::DoNotOptimize(std::make_unique<int>(1));
  if (gAllocations.load() == probe) state.SkipWithError("operator new is not counted");

  const uint64_t before = gAllocations.load();
  for (auto _ : state) runner->Update();
  const uint64_t allocations = gAllocations.load() - before;

  if (runner->TickCount() != size_t(kEntities) || tickers.front()->ticks < uint64_t(state.iterations()))
    state.SkipWithError("entities did not tick");
  state.counters["allocs_per_pass"] = benchmark::Counter(double(allocations) / double(state.iterations()));
  state.counters["allocs_total"] = benchmark::Counter(double(allocations));
  state.counters["ns_per_tick"] =
      benchmark::Counter(double(kEntities) * double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RunnerPass1000TickingEntities)->Unit(benchmark::kMicrosecond);
}  // namespace
