// A move on the 9x9 match board: the search for a swap, the swap's clears, the fill with its
// slides and refills until the board settles, and the breaks; animation time is not spent.
#include <benchmark/benchmark.h>

#include <array>

#include "bench/BenchAllocations.h"
#include "board/BoardModel.h"

namespace {

game::BoardLayout Board9x9() {
  game::BoardLayout l;
  l.xDim = l.yDim = 9;
  l.colorTypes = {0, 1, 2, 3, 4};
  l.fillTime = 0.1f;
  // A deal without lines, with two blocks that make the pieces beside them slide.
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x) l.colors.push_back((x + 2 * y + (y / 2)) % 5);
  l.colors[size_t(3 * 9 + 2)] = -2;
  l.colors[size_t(5 * 9 + 6)] = -2;
  return l;
}

std::array<game::PieceKindTraits, game::kPieceTypeSlots> Traits() {
  std::array<game::PieceKindTraits, game::kPieceTypeSlots> t{};
  t[size_t(game::PieceType::Normal)] = {true, true, true, true, 0.5f, 0.8f};
  t[size_t(game::PieceType::Empty)].present = true;
  t[size_t(game::PieceType::Block)].present = true;
  return t;
}

void BM_BoardMove9x9(benchmark::State& state) {
  game::BoardModel m;
  m.Init(Board9x9(), Traits(), 42);
  m.Settle();
  int x1, y1, x2, y2;
  auto move = [&] {
    if (!m.FindFirstValidSwap(x1, y1, x2, y2)) {
      m.ShufflePieces(0);
      return false;
    }
    m.TrySwap(x1, y1, x2, y2);
    m.Settle();
    m.Tick(1.0f);  // the cleared pieces break and go
    return true;
  };
  // Warm-up: the piece slots and every list reach their working size.
  for (int i = 0; i < 200; ++i) move();
  uint64_t allocs = 0, moves = 0, steps = 0;
  for (auto _ : state) {
    const uint64_t before = BenchAllocationCount();
    if (move()) ++moves;
    steps += uint64_t(m.fillSteps());
    allocs += BenchAllocationCount() - before;
  }
  state.counters["allocs_per_move"] = benchmark::Counter(double(allocs) / double(state.iterations()));
  state.counters["fill_steps_per_move"] = benchmark::Counter(moves ? double(steps) / double(moves) : 0);
  state.counters["match_total"] = benchmark::Counter(double(m.matchTotal()));
}
BENCHMARK(BM_BoardMove9x9)->Unit(benchmark::kMicrosecond);

}  // namespace
